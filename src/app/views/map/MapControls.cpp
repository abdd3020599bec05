/*
 * Wires the controls laid over a region map and keeps their locks, red dots and action points in
 * step with the player's role. wire() attaches the tap handlers and the listeners for log, tips,
 * action point and level events; built() then draws the locks and requests the badges for the
 * region. Locks are shared between updateLock(), which hangs the icons, and unlockNext(), which
 * takes the opened ones off the front of locks_ one animation at a time. Progress survives the
 * scene through one stored level per player. Badge events go through onTips() to setBadge(), which
 * changes the button itself.
 */
#include "app/views/map/MapControls.h"

#include <utility>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/battle/BattleLogView.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/hub/ActionPointClock.h"
#include "app/views/map/CastleButton.h"
#include "app/views/map/MapView.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/Widget.h"
#include "platform/Settings.h"

namespace hm {

namespace {

constexpr const char* kLockRig = "map/unlock";
constexpr const char* kCompassRig = "map/navigation";
constexpr float kCompassSize = 40;
constexpr const char* kBadgeDot = "images/ui/badge_dot.png";
constexpr float kBadgeInset = 15;
// The features whose buttons stay locked below their level, announced in this order.
constexpr MapControls::Lock kLocks[] = {
    {"btnCar", "l_car"}, {"btnAround", "l_society"}, {"btnTreasur", "l_xunbao"}};
// Badges with a button on this map.
struct BadgeButton {
  // The numeric value serves twice: less one it is the position in a tips list, and as it stands
  // it is the idx of a single tip.
  Badge badge;
  const char* widget;
};
constexpr BadgeButton kBadges[] = {
    {Badge::QuestDaily, "btnDaily"}, {Badge::Quest, "btnQuestion"}, {Badge::Car, "btnCar"}};

}  // namespace

// The player's id is part of the key, so players sharing a device each keep their own announced
// level.
std::string MapControls::lookLevelKey(int64_t guid) {
  return "map_lock_" + std::to_string(guid);
}

// The table is copied because unlockNext() erases entries as they open; kLocks itself stays whole
// for the next map.
MapControls::MapControls(MapView& scene)
    : scene_(scene), locks_(std::begin(kLocks), std::end(kLocks)) {}

void MapControls::wire() {
  MapView& scene = scene_;
  AppBase& app = scene.app();
  society_ = app.createProxy<AssociationProxy>(true);
  scene.onTap("btnClose", [&scene] { scene.leaveToOverview(); });
  scene.onTap("btnCloseToCastle", [&app] { app.enterScene("mainView"); });
  // Builds a tap handler that owns a copy of the data but keeps only the pointer to the view name,
  // so the name must outlive the handler, as a string literal does.
  const auto open = [&scene](const char* view, const Value& data = {}) {
    return [&scene, view, data] { scene.app().showModal(view, data, {.parent = &scene}); };
  };
  // The buttons of both sides spring back as the finger lifts; the quest buttons glow.
  const auto button = [&scene](const char* name, std::function<void()> action,
                               std::string_view animation = {}) {
    CastleButton::init(*scene.widget(name), animation, std::move(action));
  };
  button("btnMercenary", open("HerosView", Value{{"type", 1}}));
  button("btnStorage", [&scene] {
    scene.app().showModal("StorageView", {}, {.parent = &scene, .deferred = true});
  });
  // Nothing opens on the tap itself: the log view waits for the GetLogSuccess heard just below.
  button("btnLog", [this] { society_->getLog(scene_.widget("btnLog")); });
  scene.listen(society_, [this](const GetLogSuccess& got) {
    // The fight log has no parent: its replays leave the map and come back to it.
    scene_.app().showModal<BattleLogView>({.proxy = society_,
                                           .data = got.retval,
                                           .type = BattleType::Rob,
                                           .catalog = scene_.catalog()});
  });
  button("btnDaily", open("DailyActivityView"), "btn_quest_daily");
  button(
      "btnQuestion", [&app] { app.showModal("QuestView"); }, "btn_quest");
  scene.onTap("btn_add_stamina", open("buyStaminaView"));
  scene.onTap("btn_chatroom", open("ChatroomView"));
  button("btnStronghold", [&scene] { scene.openStageList(); });
  button("btnAround", [&scene] { scene.showAround(); });
  // The level is tested at each tap, so a level gained on the map counts at once without wiring
  // again. Only the team level matters here, not whether the unlocking has been announced.
  button("btnCar", [this] {
    if (unlocked("l_car")) scene_.openCar();
  });
  button("btnTreasur", [this] {
    if (unlocked("l_xunbao")) scene_.digForTreasure();
  });
  scene.onTap("NavigationPanel", [&scene] { scene.followNavigation(); });
  // The navigation's compass swings at the panel's left end.
  Widget* navigation = scene.widget("NavigationPanel");
  auto compass = std::make_unique<SkeletonNode>(kCompassRig);
  // Half of kCompassSize is taken off the panel's middle to centre the compass: a panel 60 high
  // puts it at y = 10.
  compass->setPosition({0, navigation->contentSize().height / 2 - kCompassSize / 2});
  compass->play("stand", true);
  navigation->addChild(std::move(compass), 2);
  Widget* explore = scene.widget("pnExplore");
  holdToShow(
      *explore,
      [this, explore] {
        FloatDetailView::show(scene_.app(),
                              {.sender = explore, .text = scene_.texts().msg("MAP_EXPLORE")});
      },
      [this] { FloatDetailView::closeCurrent(scene_.app()); });
  scene.listen(scene.role(), [this](const RoleActionPointChanged&) { showStamina(); });
  scene.listen(scene.role(), [this](const TipsEvent& tips) { onTips(tips.data); });
  scene.listen(scene.role(), [this](const RoleLevelUpOk&) { levelUp(); });
}

void MapControls::built(int catalog) {
  updateLock();
  ShowTips(scene_.app()).upTips(catalog);
}

// ---- Locks ----

int64_t MapControls::levelOf(const char* key) const {
  return scene_.config().data()["open_level_limit_new"][key].integer();
}

// Not a silent query: a refusal also shows the tip, so call it in answer to a tap rather than to
// poll.
bool MapControls::unlocked(const char* key) const {
  const int64_t level = levelOf(key);
  if (scene_.role().getLevel() >= level) return true;
  scene_.app().showTips(scene_.texts().tip("OPEN_REQ") + std::to_string(level));
  return false;
}

int64_t MapControls::lookLevel() const {
  // An empty setting reads as level 0, nothing announced yet. Other text must be a number, since
  // std::stoll throws on anything else.
  const std::string stored =
      scene_.app().settings().getString(lookLevelKey(scene_.role().getGUID()));
  return stored.empty() ? 0 : std::stoll(stored);
}

void MapControls::storeLookLevel(int64_t level) {
  scene_.app().settings().setString(lookLevelKey(scene_.role().getGUID()), std::to_string(level));
}

Widget* MapControls::buttonOf(const Lock& lock) const {
  return scene_.widget(lock.button);
}

// Every feature not yet announced, or above the team level, wears a lock.
void MapControls::updateLock() {
  const int64_t look = lookLevel();
  const int64_t level = scene_.role().getLevel();
  for (const Lock& lock : locks_) {
    Widget* button = buttonOf(lock);
    // Removing the tagged icon first lets this run again after each level-up without stacking
    // locks.
    if (Node* old = button->childByTag(kLockTag)) old->removeFromParent();
    // With a feature at level 12, an announced level of 10 and a team at 12, the lock is still
    // hung here; unlockNext() then swaps it for the opening animation.
    if (look >= levelOf(lock.key) && level >= levelOf(lock.key)) continue;
    auto icon = std::make_unique<SkeletonNode>(kLockRig);
    icon->setPosition({button->contentSize().width / 2, button->contentSize().height / 2});
    icon->play("stand", true);
    button->addChild(std::move(icon), 4)->setTag(kLockTag);
  }
  unlockNext();
}

// The locks open strictly in their order: one above the team level halts the rest. Each
// level is announced with its animation once; a level already announced opens quietly.
void MapControls::unlockNext() {
  // While an animation plays, further calls return here; its end handler resumes the queue.
  if (locks_.empty() || unlocking_) return;
  const Lock lock = locks_.front();
  const int64_t level = levelOf(lock.key);
  if (scene_.role().getLevel() < level) return;
  Widget* button = buttonOf(lock);
  if (Node* old = button->childByTag(kLockTag)) old->removeFromParent();
  // With levels 10, 15 and 20, an announced level of 10 and a team at 16, the first lock is
  // dropped here, the second plays its animation and the third stops the chain. The recursion ends
  // at the latest when locks_ is empty.
  if (lookLevel() >= level) {
    locks_.erase(locks_.begin());
    unlockNext();
    return;
  }
  unlocking_ = true;
  auto icon = std::make_unique<SkeletonNode>(kLockRig);
  icon->setPosition({button->contentSize().width / 2, button->contentSize().height / 2});
  // This icon goes without kLockTag, so updateLock() does not remove it in mid-animation.
  SkeletonNode* opening = button->addChild(std::move(icon), 4);
  opening->onEnd(scene_.lifetime(), [this, opening, level](const ClipNotice&) {
    // Removal waits a frame so that the node is not destroyed inside its own end notice.
    scene_.nextFrame([this, opening, level] {
      opening->removeFromParent();
      // Must precede unlockNext(): the front lock is still in the list, and only the stored level
      // makes that call drop it instead of playing it again. If the scene goes before this point,
      // nothing is stored and the animation plays on a later visit.
      storeLookLevel(level);
      unlocking_ = false;
      unlockNext();
    });
  });
  opening->play("open", false);
}

void MapControls::levelUp() {
  scene_.nextFrame([this] {
    updateLock();
    const int64_t level = scene_.role().getLevel();
    for (const auto& [key, value] : scene_.config().data()["open_level_limit_new"].fields()) {
      // Equality keeps features of earlier levels from being announced again. The whole table is
      // searched, so a feature without a lock on this map gets its notice too.
      if (value.integer() == level) scene_.app().showModal("UnlockView", Value{{"idx", key}});
    }
  });
}

// ---- Badges ----

void MapControls::onTips(const Value& payload) {
  // A payload carries either the whole list or one idx with its bOk; the list wins if both are
  // present.
  if (payload["list"].present()) {
    const Value& list = payload["list"];
    for (const BadgeButton& badge : kBadges) {
      // Badge values count from 1 and the list from 0, so value 3 reads list[2]. An absent entry
      // leaves its badge as it was.
      const Value& on = list[static_cast<size_t>(badge.badge) - 1];
      if (on.present()) setBadge(static_cast<int>(badge.badge), on.integer() == 1);
    }
  } else if (payload["idx"].present()) {
    setBadge(static_cast<int>(payload["idx"].integer()), payload["bOk"].integer() == 1);
  }
}

// Safe to repeat with the same state, as the tagged child tells whether the dot is already there.
// An index with no row in kBadges does nothing.
void MapControls::setBadge(int index, bool on) {
  for (const BadgeButton& badge : kBadges) {
    if (static_cast<int>(badge.badge) != index) continue;
    Widget* target = scene_.widget(badge.widget);
    CastleButton::setBadged(*target, on);
    Node* dot = target->childByTag(kBadgeTag);
    if (on && dot == nullptr) {
      auto image = std::make_unique<ImageView>();
      image->setPicture(kBadgeDot);
      // On a button 100 by 80 the dot lands at (85, 65).
      image->setPosition(target->contentSize().width - kBadgeInset,
                         target->contentSize().height - kBadgeInset);
      target->addChild(std::move(image), 5)->setTag(kBadgeTag);
    } else if (!on && dot != nullptr) {
      dot->removeFromParent();
    }
  }
}

// ---- Action points ----

int64_t MapControls::actionPointCap() const {
  // Each team level adds one point: a configured 100 at level 12 gives a cap of 112.
  return scene_.config().maxActionPoint() + scene_.role().getLevel();
}

void MapControls::showStamina() {
  scene_.widget<Text>("lblStamina")
      ->setText(std::to_string(scene_.role().getAP()) + "/" + std::to_string(actionPointCap()));
}

// Every second the points due since the last regeneration are added, never above the cap;
// the society's rob clock counts the second spent in this region.
void MapControls::tickActionPoints() {
  Role& role = scene_.role();
  // Built afresh on each tick because the cap moves with the team level.
  const ActionPointClock clock(actionPointCap(),
                               scene_.config().data()["action_point_refresh_interval"].integer());
  if (const auto next =
          clock.regenerate({role.getAP(), role.getApStamp()}, scene_.config().now())) {
    // An empty result leaves the role untouched. The stamp goes in before the points, so whatever
    // reads the role during setAP() finds the two in step.
    role.setApStamp(next->stamp);
    role.setAP(next->points);
  }
}

}  // namespace hm
