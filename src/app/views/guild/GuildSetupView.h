#pragma once
// The guild settings: the join level on a stepper from 1 to 60, and the ways to the icon
// picker and the rename dialog, whose results it follows while they are open above it.
#include "app/views/guild/GuildDialog.h"

namespace hm {

class Stepper;

class GuildSetupView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildSetupView";
  static constexpr int kLowestLevel = 1;
  static constexpr int kHighestLevel = 60;

  void onCreate() override;

 protected:
  void onGuild() override;
  void refresh() override;

 private:
  void showLook();
  Stepper* stepper_ = nullptr;
};

}  // namespace hm
