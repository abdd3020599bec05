#include "app/views/hub/mainView.h"

#include <cmath>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityProxy.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/proxys/challenge/ArenaProxy.h"
#include "app/proxys/core/SystemProxy.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/hub/ShowTips.h"
#include "app/proxys/inventory/EquipProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/proxys/social/ChatroomProxy.h"
#include "app/proxys/social/InviteProxy.h"
#include "app/proxys/social/MailProxy.h"
#include "app/views/battle/GuideValues.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/common/Portraits.h"
#include "app/views/hub/ActionPointClock.h"
#include "app/views/hub/HubChatTicker.h"
#include "app/views/hub/HubGuides.h"
#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/SystemSetupView.h"
#include "app/views/map/CastleButton.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "battle/BattleConfig.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(mainView);

namespace {

constexpr const char* kMusic = "music/bgm/main.wav";
constexpr float kEffectsVolume = 0.6f;
constexpr int kBadgeTag = 2;
constexpr int kLockTag = 1001;

// Badge index of the badge model to the button that shows it; the others have no button here.
struct BadgeButton {
  int index;
  const char* widget;
};
constexpr BadgeButton kBadges[] = {
    {1, "btnInn"},       {2, "btnDaily"},       {3, "btnQuestion"},
    {5, "btnSign"},      {7, "btnLoginReward"}, {8, "btnMercenary"},
    {9, "btnAcitivity"}, {10, "btnMail"},       {11, "btnFirstCharge"},
};

constexpr int kArenaBuilding = 3;
constexpr int kMeltingBuilding = 4;
constexpr int kGuildBuilding = 7;
constexpr int kSocietyBuilding = 10;

// The screen a building opens at once; the arena, the melting house, the guild and the society
// ask their service first, and buildings 2 and 9 are scenery.
const char* buildingView(int id) {
  switch (id) {
    case 1:
      return "MainMapView";
    case 5:
      return "TimeDoorView";
    case 6:
      return "LadderView";
    case 8:
      return "ShopView";
    case 11:
      return "InnView";
    case 12:
      return "TowerView";
    default:
      return nullptr;
  }
}

}  // namespace

void mainView::onCreate() {
  createUILayer("hub/mainView");
  roles_ = app().createProxy<RoleProxy>();
  hold(roles_);
  guide_ = app().createProxy<NavHelpProxy>(true);
  listenToServices();
  listen(*roles_, [this](const UpdateHeadSuccess&) { showUserInfo(); });
  listen(*roles_, [this](const UpdateFrameSuccess&) { showUserInfo(); });
  listen(*roles_, [this](const UpdateNameSuccess&) { showUserInfo(); });
  widget("pnlChatroom")->setVisible(false);
  setUpButtons();
  buildPanorama();
  hallLocked_ = role().getLevel() < lockLevel("l_hall");

  listen(role(), [this](const RoleGoldChanged&) { showCurrencies(); });
  listen(role(), [this](const RoleStoneChanged&) { showCurrencies(); });
  listen(role(), [this](const RoleActionPointChanged&) { showCurrencies(); });
  listen(role(), [this](const RoleExpChanged&) { showLevel(); });
  listen(role(), [this](const TipsEvent& event) { onTipsEvent(event.data); });
  listen(role(), [this](const RoleLevelUpOk&) { onLevelUp(); });

  // Without a sound device (tests, servers) there is no audio engine.
  if (AudioEngine::exists()) {
    AudioEngine::instance().setEffectsVolume(kEffectsVolume);
    AudioEngine::instance().playMusic(kMusic);
  }
  every(1, [this] { tickActionPoints(); });

  listen(app().sharedProxy<SystemProxy>(), [this](const LanguageChanged&) {
    // The refresh redraws the plates with the names in the new language, once.
    updateUILanguage();
    update(Value{{"showNav", false}});
  });
}

mainView::~mainView() = default;

void mainView::onExit() {
  // The tutorial screen shown over the hub leaves with it. (The runner may be gone already
  // when the whole game shuts down.)
  if (auto guide = guide_.lock()) guide->clearView();
  ViewBase::onExit();
}

// The replies the hub waits for before it opens a screen.
void mainView::listenToServices() {
  arena_ = app().createProxy<ArenaProxy>();
  listen(arena_, [this](const ArenaInfoSuccess& info) {
    const Value standing = info.retval;
    nextFrame([this, standing] { app().showModal("ArenaView", standing); });
  });
  activity_ = app().createProxy<ActivityProxy>();
  listen(activity_, [this](const SignInfoSuccess& info) {
    if (!info.retval.present()) return;
    const Value month = info.retval;
    nextFrame([this, month] { app().showModal("MonthSignedView", month); });
  });
  // The activity screen reads the claim records, so the button reloads them first; a claim of
  // the first top-up or the rating reward hides its button and the others close up.
  auto& rewards = app().sharedProxy<ActivityRewardProxy>();
  listen(rewards, [this](const ActivityRewardGetInfoSuccess& info) {
    limitBtnShow();
    if (info.retval.present()) nextFrame([this] { app().showModal("ActivityView"); });
  });
  listen(rewards, [this](const FirstRewardSuccess&) { limitBtnShow(); });
  listen(app().sharedProxy<AssociationProxy>(), [this](const AssociationGetInfoSuccess& info) {
    const Value reply = info.retval;
    nextFrame([this, reply] { app().showModal("SocietyView", Value{{"data", reply}}); });
  });
  listen(rewards, [this](const FiveStarsRewardSuccess&) { limitBtnShow(); });

  // The mailbox, the top-up packages and the melting house load before their screen opens, so
  // a failed load opens nothing and leaves the server link's tip. The mail service is shared
  // with the mail screen, which loads the list again itself: only the hub's own ask opens it.
  listen(app().sharedProxy<MailProxy>(), [this](const MailGetListSuccess&) {
    if (!mailAsked_) return;
    mailAsked_ = false;
    nextFrame([this] { app().showModal("MailView"); });
  });
  charge_ = app().createProxy<ChargeProxy>();
  listen(charge_, [this](const ChargeListGetSuccess& list) {
    app().showModal("ChargeView", Value{{"data", list.data}});
  });
  melting_ = app().createProxy<EquipProxy>();
  listen(melting_, [this](const MeltingGetInfoSuccess&) {
    nextFrame([this] { app().showModal("MeltingView"); });
  });
}

void mainView::openMail() {
  mailAsked_ = true;
  app().sharedProxy<MailProxy>().getList();
}

// ---- Panorama ----

void mainView::buildPanorama() {
  auto* background = widget("bgPanel");
  auto panorama = std::make_unique<HubPanorama>(background->contentSize(), [this](int id) {
    return texts().listItem(TextTable::Tips, "MAIN_VIEW_BUILDINGS", static_cast<size_t>(id));
  });
  panorama_ = background->addChild(std::move(panorama));
  panorama_->setPlateTemplate(*widget("pnlBuildingName"));
  panorama_->refreshPlates([this](const HubBuilding& row) { return isLocked(row); });
  panorama_->onActivate([this](int id) { activateBuilding(id); });
  panorama_->keepPlatesClearOf([this](std::vector<Rect>& areas) { coveredAreas(areas); });
}

// The hub's own buttons, its player and currency panels and the chat ticker once a line has
// come, where they stand now.
void mainView::coveredAreas(std::vector<Rect>& areas) const {
  for (const char* name : {"userInfoPanel", "userDataPanel", "pnlChatroom"}) {
    if (const Widget* panel = activePanel()->find<Widget>(name); panel && panel->visible()) {
      areas.push_back(panel->worldBounds());
    }
  }
  for (const char* name : {"rightPanel", "bottomPanel"}) {
    const Widget* panel = activePanel()->find<Widget>(name);
    if (!panel || !panel->visible()) continue;
    for (const auto& child : panel->children()) {
      const auto* button = dynamic_cast<const Button*>(child.get());
      if (!button || !button->visible()) continue;
      areas.push_back(button->worldBounds());
      // The caption under the icon, with a little air around it.
      const Rect title = button->titleBounds();
      if (title.width > 0) {
        constexpr float kAir = 4;
        areas.push_back(button->worldTransform().applyToRect(
            {title.x - kAir, title.y - kAir, title.width + 2 * kAir, title.height + 2 * kAir}));
      }
    }
  }
}

int64_t mainView::lockLevel(const char* key) const {
  if (!key) return 0;
  return config().data()["open_level_limit_new"][key].integer();
}

bool mainView::isLocked(const HubBuilding& building) const {
  return building.lock && role().getLevel() < lockLevel(building.lock);
}

void mainView::activateBuilding(int id) {
  const HubBuilding& row = HubPanorama::buildings()[static_cast<size_t>(id - 1)];
  if (isLocked(row)) {
    app().showTips(texts().tip("OPEN_REQ") + std::to_string(lockLevel(row.lock)));
    return;
  }
  if (const char* view = buildingView(id)) {
    app().showModal(view);
  } else if (id == kArenaBuilding) {
    arena_->getInfo();
  } else if (id == kMeltingBuilding) {
    melting_->meltingInfo();
  } else if (id == kSocietyBuilding) {
    // The reply refills the captains' mission offers before the screen shows them.
    app().sharedProxy<AssociationProxy>().getInfo();
  } else if (id == kGuildBuilding) {
    // The guild screen asks for the player's guild and shows the lobby or the guild itself.
    app().showModal("GuildView");
  }
}

// ---- Buttons ----

// A feature button: the action runs when the touch ends on it, after it springs back, as on
// the region map's sides.
void mainView::button(const char* name, std::function<void()> action) {
  CastleButton::init(*widget(name), {}, std::move(action));
}

void mainView::setUpButtons() {
  const auto open = [this](const char* view, const Value& data = {}, ModalOptions options = {}) {
    return [this, view, data, options] { app().showModal(view, data, options); };
  };
  button("btnStoneShop", open("StoneShopView"));
  button("btnStorage", open("StorageView", {}, {.deferred = true}));
  button("btnAuction", open("MapShopView", {}, {.deferred = true}));
  button("btnFiveStars", open("ActivityFiveStarsView"));
  button("btnHall", [this] {
    const int64_t level = lockLevel("l_hall");
    if (role().getLevel() < level) {
      app().showTips(texts().tip("OPEN_REQ") + std::to_string(level));
    } else {
      app().showModal("HallView");
    }
  });
  button("btnDaily", open("DailyActivityView"));
  onTap("btn_chatroom", open("ChatroomView"));
  onTap("userInfoPanel", [this] {
    if (auto* setup = dynamic_cast<SystemSetupView*>(app().showModal("SystemSetupView"))) {
      setup->useRoleProxy(roles_);
    }
  });
  button("btnSign", [this] { activity_->getInfo(); });
  button("btnAcitivity", [this] { app().sharedProxy<ActivityRewardProxy>().getInfo(); });
  button("btnMail", [this] { openMail(); });
  button("btnFirstCharge", open("ActivityFirstChargeView"));
  button("btnLoginReward", open("ActivityLoginSignView"));
  button("btnInvite", [this] { InviteProxy::openRecruit(*this); });
  button("btnChargeHero", open("ActivityChargeHeroView"));
  onTap("btn_add_gold", open("buyGoldView"));
  onTap("btn_add_diamond", [this] { charge_->getList(); });
  onTap("btn_add_stamina", open("buyStaminaView"));
  button("btnCharge", [this] { charge_->getList(); });
  button("btnMercenary", open("HerosView", Value{{"type", 1}}, {.deferred = true}));
  button("btnInn", open("InnView", Value::record()));
  button("btnBattle", open("MainMapView"));
  button("btnQuestion", open("QuestView"));
  // Held, the action points tell the time to the next point, counting down until let go.
  auto* stamina = widget("lblStamina");
  stamina->onPress([this, stamina](bool down) {
    if (!down) return FloatDetailView::closeCurrent(app());
    FloatDetailView::show(
        app(), {.sender = stamina, .isOpenTime = true, .func = [this](FloatDetailView& tip) {
                  tip.setText(actionPointCountdown());
                }});
  });
}

// ---- Player panel and counters ----

void mainView::showUserInfo() {
  widget<Text>("lblUserName")->setText(role().getCharName());
  widget<Text>("lblVipLevel")->setText("");
  const Value& record = role().record();
  const std::string head =
      Portraits::head(role().data(), static_cast<int>(record["head"].integer()));
  const std::string frame =
      Portraits::frame(role().data(), static_cast<int>(record["frame"].integer()));
  widget<ImageView>("imgPicture")->setPicture(head);
  widget<ImageView>("imgFrame")->setPicture(frame);
  showLevel();
}

void mainView::showLevel() {
  widget<Text>("lblLevel")->setText(std::to_string(role().getLevel()));
  const ExpRow* row = role().data().content->profile().exp(static_cast<int>(role().getLevel()));
  const int64_t needed = row ? row->team : 0;
  const int64_t exp = role().record()["exp"].integer();
  // A level with no experience target (the last) shows a full bar.
  const int64_t floored = needed > 0 ? exp * 100 / needed : 100;
  const auto percent = static_cast<float>(floored);
  widget<ProgressBar>("pbExp")->setPercent(percent);
}

void mainView::showCurrencies() {
  widget<Text>("lblGold")->setText(std::to_string(role().getGold()));
  widget<Text>("lblDiamond")->setText(std::to_string(role().getStone()));
  widget<Text>("lblStamina")
      ->setText(std::to_string(role().getAP()) + "/" + std::to_string(actionPointCap()));
}

int64_t mainView::actionPointCap() const {
  return config().maxActionPoint() + role().getLevel();
}

int64_t mainView::now() const {
  return config().now();
}

void mainView::tickActionPoints() {
  const ActionPointClock clock(actionPointCap(),
                               config().data()["action_point_refresh_interval"].integer());
  if (const auto next = clock.regenerate({role().getAP(), role().getApStamp()}, now())) {
    role().setApStamp(next->stamp);
    role().setAP(next->points);
  }
}

std::string mainView::actionPointCountdown() const {
  const ActionPointClock clock(actionPointCap(),
                               config().data()["action_point_refresh_interval"].integer());
  const auto left = clock.secondsToNext({role().getAP(), role().getApStamp()}, now());
  if (!left) return texts().tip("ACTION_POINT_FULL");
  const auto twoDigits = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  // Hours are dropped: a wait is never longer than one refresh interval.
  return texts().tip("ACTION_POINT_TIME") + "：" + twoDigits((*left / 60) % 60) + ":" +
         twoDigits(*left % 60);
}

// ---- Update and the return protocol ----

void mainView::update(const Value& data) {
  showUserInfo();
  showCurrencies();
  // The realm ranks by the power it last heard of; tell it when the line-up changed it.
  if (const int64_t power = role().getPower(1); power != role().record()["power"].integer()) {
    roles_->updatePower(power);
  }
  if (firstUpdate_) {
    chat_ = std::make_unique<HubChatTicker>(*widget("pnlChatroom"), *widget("view"));
    listen(app().sharedProxy<ChatroomProxy>(),
           [this](const ChatroomReadSuccess& read) { chat_->push(read.retval); });
  }
  firstUpdate_ = false;
  ShowTips(app()).upTips();
  const bool showNav = !data.present() || !data["showNav"].present() || data["showNav"].boolean();
  if (showNav && startDueGuide()) {
    limitBtnShow();
    updateLock();
    return;
  }
  if (showNav && data.present()) {
    BattleType type{};
    if (battleTypeFromName(data["type"].text(), type) && type == BattleType::Arena) {
      nextFrame([this] { arena_->getInfo(); });
    }
    if (data["tips"].present()) {
      const Value& tips = data["tips"];
      nextFrame([this, tips] {
        app().showTips(tips["msg"].present() ? tips["msg"].text() : tips.text());
      });
    }
    if (data["window_list"].present()) replayWindows(data["window_list"]);
  } else if (showNav) {
    offerMonthSignIn();
  }
  limitBtnShow();
  updateLock();
  showRobberies();
}

// Entering the hub plainly on a day not yet signed brings up the month's calendar.
void mainView::offerMonthSignIn() {
  if (ShowTips(app()).MonthSigned() == 1) activity_->getInfo();
}

// The robberies suffered while away are reported once every guide is done and none shows.
void mainView::showRobberies() {
  if (role().attached("rob_log_show").empty() || !roles_->checkAllNavEnd()) return;
  if (auto guide = guide_.lock(); guide && guide->isViewVisible()) return;
  nextFrame([this] {
    if (!role().attached("rob_log_show").empty()) app().showModal("RobResultLogView");
  });
}

// A guide that is due takes the refresh: the return data waits for a later one.
bool mainView::startDueGuide() {
  const GuideScript& script = role().data().content->guides();
  const std::string key = HubGuides::due(role(), script);
  if (key.empty()) return false;
  auto& guide = app().sharedProxy<NavHelpProxy>();
  guide.setData(Value::list({guideEntryValue(*script.guide(key))}));
  // The hub is the guide's parent so that the overlay joins the hub's own scene, even on
  // the frame where that scene is still about to replace the last one.
  guide.showNext(nullptr, this);
  return true;
}

void mainView::replayWindows(const Value& list) {
  app().showModal("LoadingLongView", Value{{"autoClose", 0.5}},
                  {.opacity = kOpaqueBackdrop, .zorder = 100});
  nextFrame([this, list] {
    const ValueList& entries = list.items();
    for (size_t i = 0; i < entries.size(); ++i) {
      const Value& entry = entries[i];
      const std::string window = entry["window"].text();
      if (window.empty()) continue;
      Value rest = Value::list();
      for (size_t j = i + 1; j < entries.size(); ++j) rest.push(entries[j]);
      if (window == "MainMapView") {
        Value data = entry["data"].present() ? entry["data"] : Value::record();
        data.set("window_list", rest);
        app().showModal(window, data);
        return;
      }
      if (window == "GuildDetailView") {
        // The guild screen asks for the guild and hands these on to its detail screen; a
        // player who has left the guild meanwhile sees the lobby and they are dropped.
        app().showModal("GuildView", Value{{"window_list", rest}});
        return;
      }
      if (ViewBase* loading = app().storedView("LoadingLongView")) loading->close();
      app().showModal(window, entry["data"]);
    }
  });
}

// ---- Reward buttons, locks and badges ----

void mainView::limitBtnShow() {
  static constexpr const char* kRewardButtons[] = {"btnFirstCharge", "btnLoginReward", "btnInvite",
                                                   "btnChargeHero"};
  std::vector<Widget*> shown;
  for (int catalog = 1; catalog <= 4; ++catalog) {
    auto* button = widget(kRewardButtons[catalog - 1]);
    const Value* record = role().getActivityRewardByCatalog(catalog);
    const auto rows = static_cast<int64_t>(
        role().data().content->rewards().track(static_cast<RewardTrack>(catalog)).size());
    const bool show = !record || (*record)["sort"].integer() < rows;
    button->setVisible(show);
    if (show) shown.push_back(button);
  }
  auto* fiveStars = widget("btnFiveStars");
  const Value* rated = role().getActivityRewardByCatalog(8);
  const bool fiveStarsShown = app().versionCode() >= 16 && app().getPlatform() != "muzhiwan" &&
                              (!rated || (*rated)["sort"].integer() == 0);
  fiveStars->setVisible(fiveStarsShown);
  if (fiveStarsShown) shown.push_back(fiveStars);
  // Slots count from 2, four to a column, so the first column starts two places down.
  int slot = 2;
  for (Widget* button : shown) {
    const float height = button->contentSize().height * button->scaleY();
    const int column = slot / 4;
    button->setPosition(48 + static_cast<float>(column * 72),
                        454 - (height + 20) * static_cast<float>(slot % 4));
    ++slot;
  }
  if (panorama_) panorama_->placePlates();
}

// The hall's lock stays on its button below its level; the first refresh at that level opens
// it once, and the level is remembered (the region map reads the same key) so no later hub
// shows the lock again. A hub left during the opening remembers nothing.
void mainView::updateLock() {
  panorama_->refreshPlates([this](const HubBuilding& row) { return isLocked(row); });
  if (!hallLocked_) return;
  auto* hall = widget("btnHall");
  if (Node* old = hall->childByTag(kLockTag)) old->removeFromParent();
  const int64_t level = lockLevel("l_hall");
  const auto addLock = [hall] {
    auto lock = std::make_unique<ImageView>();
    lock->setPicture("images/hub/plate_lock.png");
    lock->setPosition(hall->contentSize().width - 14, hall->contentSize().height - 14);
    return hall->addChild(std::move(lock), 1);
  };
  if (role().getLevel() < level) {
    addLock()->setTag(kLockTag);
    return;
  }
  hallLocked_ = false;
  const std::string key = "map_lock_" + std::to_string(role().getGUID());
  if (toInteger(app().settings().getString(key), 0) >= level) return;
  Node* opening = addLock();
  opening->setTag(kLockTag);
  opening->runAction(
      sequence(easeOut(scaleTo(0.25, 1.4f), 2), spawn(scaleTo(0.35, 0.2f), fadeOut(0.35)),
               call([this, key, level] { app().settings().setString(key, std::to_string(level)); }),
               removeSelf()));
}

void mainView::onTipsEvent(const Value& payload) {
  if (payload["list"].present()) {
    const Value& list = payload["list"];
    for (const BadgeButton& badge : kBadges) {
      const Value& on = list[static_cast<size_t>(badge.index - 1)];
      if (on.present()) setBadge(badge.index, on.integer() == 1);
    }
  } else if (payload["idx"].present()) {
    setBadge(static_cast<int>(payload["idx"].integer()), payload["bOk"].integer() == 1);
  }
}

void mainView::setBadge(int index, bool on) {
  for (const BadgeButton& badge : kBadges) {
    if (badge.index != index) continue;
    auto* target = widget(badge.widget);
    Node* dot = target->childByTag(kBadgeTag);
    if (on && !dot) {
      auto image = std::make_unique<ImageView>();
      image->setPicture("images/ui/badge_dot.png");
      image->setPosition(target->contentSize().width - 15, target->contentSize().height - 15);
      target->addChild(std::move(image), 3)->setTag(kBadgeTag);
    } else if (!on && dot) {
      dot->removeFromParent();
    }
  }
}

void mainView::onLevelUp() {
  updateLock();
  const int64_t level = role().getLevel();
  for (const auto& [key, value] : config().data()["open_level_limit_new"].fields()) {
    if (value.integer() == level) app().showModal("UnlockView", Value{{"idx", key}});
  }
}

}  // namespace hm
