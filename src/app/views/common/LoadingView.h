#pragma once
// The loading layer: an invisible cover over the screen while a call runs. Only when it has
// stayed open for a second does it show its turning spinner and its text, so a quick call
// never flickers.
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class LoadingView : public ViewBase {
 public:
  static constexpr const char* kClass = "LoadingView";
  static constexpr double kShowAfterSeconds = 1;

  void onCreate() override;
  void update(const Value& data) override;
  void setText(const std::string& text);

 private:
  void showSpinner();

  std::string text_;
};

}  // namespace hm
