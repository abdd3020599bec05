#pragma once
// The loading screen: an opaque full screen with a progress bar, its moving flash, a running
// hero and a hint drawn from the loading hints. It covers the initial loads after sign-in,
// the building of a battle or a region map, and (filling itself) the hub's reopening of its
// dialogs.
#include <cstdint>
#include <string>

#include "app/frame/ProgressScreen.h"
#include "app/frame/ViewBase.h"

namespace hm {

class SkeletonNode;

class LoadingLongView : public ViewBase, public ProgressScreen {
 public:
  static constexpr const char* kClass = "LoadingLongView";
  static constexpr float kFlashStart = -302;
  static constexpr float kBarWidth = 614;

  ~LoadingLongView() override;

  void onCreate() override;
  // With `autoClose` (seconds) the bar fills by itself over that time and the screen closes.
  void update(const Value& data) override;
  void setText(int percent, const std::string& text) override;

 private:
  void showHint();
  void setPercent(float percent);

  SkeletonNode* runner_ = nullptr;
  int64_t autoFrames_ = 0;
  int64_t frame_ = 0;
};

}  // namespace hm
