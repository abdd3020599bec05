#pragma once
// The castle hub, the home of a signed-in player: the scrolling panorama with its buildings,
// the player and currency panels, the feature buttons and the action-point clock. Every
// entry builds a new hub; its `update` refreshes everything and replays the dialogs a
// returning fight or map asks for (`window_list`).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ActivityProxy;
class ArenaProxy;
class ChargeProxy;
class EquipProxy;
class HubChatTicker;
class HubPanorama;
class NavHelpProxy;
class RoleProxy;
struct HubBuilding;

class mainView : public ViewBase {
 public:
  static constexpr const char* kClass = "mainView";

  void onCreate() override;
  void update(const Value& data) override;
  void onExit() override;
  ~mainView() override;

  HubPanorama& panorama() const { return *panorama_; }
  // The team level a lock key of the configuration asks for; 0 when none.
  int64_t lockLevel(const char* key) const;
  bool isLocked(const HubBuilding& building) const;
  // What the action-point label says while held: the wait for the next point, or "full".
  std::string actionPointCountdown() const;

 private:
  void buildPanorama();
  void coveredAreas(std::vector<Rect>& areas) const;
  void activateBuilding(int id);
  void setUpButtons();
  void button(const char* name, std::function<void()> action);
  void showUserInfo();
  void showCurrencies();
  void showLevel();
  void tickActionPoints();
  void limitBtnShow();
  void updateLock();
  bool startDueGuide();
  void replayWindows(const Value& list);
  void listenToServices();
  void openMail();
  void offerMonthSignIn();
  void showRobberies();
  void onTipsEvent(const Value& payload);
  void setBadge(int index, bool on);
  void onLevelUp();
  int64_t actionPointCap() const;
  int64_t now() const;

  HubPanorama* panorama_ = nullptr;
  std::shared_ptr<RoleProxy> roles_;
  std::shared_ptr<ArenaProxy> arena_;
  std::shared_ptr<ActivityProxy> activity_;
  std::shared_ptr<ChargeProxy> charge_;
  std::shared_ptr<EquipProxy> melting_;
  bool mailAsked_ = false;  // the hub's own mail list load is on its way
  std::weak_ptr<NavHelpProxy> guide_;
  std::unique_ptr<HubChatTicker> chat_;
  bool firstUpdate_ = true;
  bool hallLocked_ = false;  // the hall button still carries its level lock
};

}  // namespace hm
