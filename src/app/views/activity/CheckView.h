#pragma once
// The rating check: an hourglass runs for five seconds while the player confirms the rating;
// it answers once, true when it ran to its end and false when the player closed it first.
#include <functional>

#include "app/frame/ViewBase.h"

namespace hm {

class CheckView : public ViewBase {
 public:
  static constexpr const char* kClass = "CheckView";
  static constexpr double kSeconds = 5;

  struct Params {
    std::function<void(bool ran)> callback;
  };

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);

 private:
  void answer(bool ran);

  std::function<void(bool)> callback_;
};

}  // namespace hm
