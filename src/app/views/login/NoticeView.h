#pragma once
// The notice board: the server's announcement in a scrolled text. Closing it leads on to
// the realm screen, whether or not the announcement arrived.
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class NoticeView : public ViewBase {
 public:
  static constexpr const char* kClass = "NoticeView";
  void onCreate() override;

 private:
  void showNotice(const std::string& content);
};

}  // namespace hm
