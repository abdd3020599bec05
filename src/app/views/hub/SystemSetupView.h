#pragma once
// The player's profile and settings: name, portrait, level and experience, role id, realm,
// action points with the time to the next one and to a full bar, the music and sound
// switches, the language, gift codes, invitations, the version, and signing out. It sends no
// command of its own; it opens the screens and calls the services that do.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class RoleProxy;
enum class SoundKind;

class SystemSetupView : public ViewBase {
 public:
  static constexpr const char* kClass = "SystemSetupView";

  void onCreate() override;
  // {proxy}: the hub's role service, whose profile changes this screen shows too.
  void update(const Value& data) override;
  void useRoleProxy(std::shared_ptr<RoleProxy> roles);

  // The wait for the next action point and for a full bar; empty at or above the cap.
  std::string refillText() const;

 private:
  void showProfile();
  void showVersion();
  void showActionPoints();
  void showSwitch(const char* name, bool on);
  void toggleSound(const char* name, SoundKind kind);
  void signOut();

  std::shared_ptr<RoleProxy> roles_;
};

}  // namespace hm
