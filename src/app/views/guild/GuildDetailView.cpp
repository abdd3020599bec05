#include "app/views/guild/GuildDetailView.h"

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildBossView.h"
#include "app/views/guild/GuildGrowthTabs.h"
#include "app/views/guild/GuildLogView.h"
#include "app/views/guild/GuildManageView.h"
#include "app/views/social/SocialRows.h"
#include "base/Clock.h"
#include "base/Format.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(GuildDetailView);

namespace {
const char* const kTabPanels[GuildDetailView::kTabs] = {"pnlList", "pnlInfo", "pnlSkills",
                                                        "pnlTalent", "pnlActivity"};
// The guild's activities, of which the guild boss is the only one. The figure standing on
// the card is the one the activity's fight brings; its portrait stands in while the rig
// cannot be drawn.
struct Activity {
  const char* picture;
  const char* rig;
  const char* portrait;
  const char* nameKey;
};
constexpr Activity kActivities[] = {{"images/guild/guild_boss.png", "heroes/BossGuild",
                                     "images/heros_half/BossGuild.png", "GUILD_ACTIVITY_BOSS"}};
constexpr float kCardFigureScale = 0.6f;
constexpr float kCountdownSize = 16;
constexpr float kCountdownRise = 50;  // above the entry's bottom
constexpr Color kCountdownColour{242, 53, 15, 255};

// The creature stands on the card facing the list, as it does on its own screen.
void standFigure(Widget& card, const Activity& activity) {
  auto* portrait = card.find<ImageView>("imgFigure");
  portrait->setPicture(activity.portrait);
  auto figure = std::make_unique<SkeletonNode>(activity.rig);
  if (!figure->valid()) return;
  portrait->setVisible(false);
  figure->setSkin("default");
  figure->setPosition(portrait->position());
  figure->setScale(-kCardFigureScale, kCardFigureScale);
  figure->play("stand", true);
  card.addChild(std::move(figure), 1);
}
}  // namespace

GuildDetailView::GuildDetailView() = default;
GuildDetailView::~GuildDetailView() = default;

GuildDetailView* GuildDetailView::open(AppBase& app, std::shared_ptr<GuildProxy> proxy,
                                       Value windowList) {
  return app.showModal<GuildDetailView>(
      {.proxy = std::move(proxy), .windowList = std::move(windowList)});
}

void GuildDetailView::onCreate() {
  createUILayer("guild/guildDetailView");
  onTap("btnClose", [this] { close(); });
  for (int tab = 1; tab <= kTabs; ++tab) {
    onTap("btnPage" + std::to_string(tab), [this, tab] { showTab(tab); });
  }
  Widget* listPanel = widget("pnlList");
  guilds_ = SocialRows::bind(
      *listPanel->find<TableView>("svItems"), "templatePanel", [this] { return list_.size(); },
      [this](Widget& row, size_t i) { fillGuild(row, list_[i]); });
  Widget* infoPanel = widget("pnlInfo");
  memberTable_ = SocialRows::bind(
      *infoPanel->find<TableView>("svItems"), "templatePanel", [this] { return members_.size(); },
      [this](Widget& row, size_t i) { fillMember(row, members_[i]); });
  onTap(*listPanel->find<Widget>("btnSearch"), [this] {
    if (proxy_) proxy_->getList(widget("pnlList")->find<TextField>("lblInput")->text());
  });
  onTap("btnManage", [this] { manage(); });
  onTap("btnLog", [this] {
    if (proxy_) app().showModal<GuildLogView>({.proxy = proxy_});
  });
  growth_ = std::make_unique<GuildGrowthTabs>(*this);
}

void GuildDetailView::update(const Value& data) {
  if (proxy_) return;
  auto proxy = app().createProxy<GuildProxy>();
  const Value& windows = data["window_list"];
  listen(proxy, [this, windows](const GuildGetInfoSuccess& info) {
    if (!info.guild) return close();
    update(Params{.proxy = proxy_, .windowList = windows});
  });
  listen(proxy, [this](const GuildGetInfoFailed&) {
    if (!listening_) close();
  });
  proxy_ = proxy;
  proxy_->getInfo();
}

void GuildDetailView::update(const Params& params) {
  if (!params.proxy) return;
  proxy_ = params.proxy;
  hold(proxy_);
  if (!proxy_->guild()) return;
  listenToGuild();
  fillDetail();
  list_ = proxy_->list();
  showTab(2);
  setBadge();
  if (!params.windowList.empty()) {
    const Value windows = params.windowList;
    nextFrame([this, windows] { replayWindows(windows); });
  }
}

void GuildDetailView::listenToGuild() {
  if (listening_) return;
  listening_ = true;
  GuildProxy& guild = *proxy_;
  listen(guild, [this](const GuildGetListSuccess&) {
    list_ = proxy_->list();
    guilds_->reload(false);
  });
  // Title changes reach the shown rows; a newcomer joins them at once (below), counted.
  const auto retitle = [this] {
    for (GuildMember& shown : members_) {
      for (const GuildMember& kept : proxy_->members()) {
        if (kept.player.id == shown.player.id) shown.title = kept.title;
      }
    }
    memberTable_->reload();
  };
  listen(guild, [this](const GuildApplyAgreeSuccess&) {
    members_ = proxy_->members();
    memberTable_->reload();
    fillDetail();
  });
  listen(guild, [retitle](const GuildTitleUpSuccess&) { retitle(); });
  listen(guild, [retitle](const GuildTitleDownSuccess&) { retitle(); });
  listen(guild, [this](const GuildKickSuccess& kicked) {
    const int64_t guid = kicked.retval["d_guid"].integer();
    auto found = std::find_if(members_.begin(), members_.end(),
                              [guid](const GuildMember& m) { return m.player.id == guid; });
    if (found != members_.end()) members_.erase(found);
    memberTable_->reload();
    fillDetail();
  });
  listen(guild, [this](const GuildModifySuccess&) { fillDetail(); });
  listen(guild, [this](const GuildChangeIconSuccess&) { fillDetail(); });
  listen(guild, [this](const GuildChangeNameSuccess&) { fillDetail(); });
  listen(guild, [this](const GuildDismissSuccess&) { close(); });
  // Others join, leave and are kicked while the screen is open: each heartbeat looks again,
  // and the members and their count follow. A player who is no longer in the guild has had
  // the heartbeat's alert; the screen goes.
  if (auto* heartbeat = HeartBeatProxy::ofSignedIn(app())) {
    listen(*heartbeat, [this](const HeartbeatRead&) {
      if (proxy_->guild()) proxy_->refreshMembers();
    });
  }
  listen(guild, [this](const GuildMembersRefreshed&) {
    if (!proxy_->guild()) return close();
    fillDetail();
    if (tab_ == 2 && members_ != proxy_->members()) showMembers(true);
  });
  listen(guild, [this](const GuildTalentUpSuccess&) { growth_->showTalents(false); });
  listen(guild, [this](const GuildSkillUpSuccess& skilled) {
    role().mutableRecord().set("guild_skill", skilled.retval["guild_skill"].text());
    growth_->showSkills(false);
  });
  listen(guild, [this](const GuildBossGetInfoSuccess& info) {
    app().showModal<GuildBossView>({.proxy = proxy_, .info = info.retval});
  });
}

void GuildDetailView::fillDetail() {
  const auto& guild = proxy_->guild();
  if (!guild) return;
  Widget* detail = widget("pnlInfo")->find<Widget>("pnlDetail");
  detail->find<Text>("lblNotice")->setText(guild->notice1);
  detail->find<Text>("lblNotice1")->setText(guild->notice2);
  detail->find<Text>("lblName")->setText(guild->guildName);
  detail->find<Text>("lblId")->setText(std::to_string(guild->id));
  detail->find<Text>("lblAmount")
      ->setText(std::to_string(guild->number) + "/" +
                std::to_string(SocialRows::memberCap(role().data(), guild->talent)));
  detail->find<ImageView>("imgIcon")->setPicture(
      SocialRows::guildIcon(guild->icon, config().data()["guild_icon"].integer()));
  const bool officer = guild->title == 1 || guild->title == 2;
  widget<Button>("btnManage")
      ->setTitle(texts().msg(officer ? "GUILD_BUTTON_MANAGE_TEXT" : "GUILD_BUTTON_EXIT_TEXT"));
}

void GuildDetailView::showTab(int tab) {
  tab_ = tab;
  for (int n = 1; n <= kTabs; ++n) widget(kTabPanels[n - 1])->setVisible(n == tab);
  SocialRows::markTabs(*widget("guildPanel"), "btnPage", "lblDesc", kTabs, tab);
  if (tab != 5 && countdown_ != 0) {
    cancelTimer(countdown_);
    countdown_ = 0;
  }
  switch (tab) {
    case 1:
      guilds_->reload(false);
      break;
    case 2:
      showMembers();
      break;
    case 3:
      growth_->showSkills(true);
      break;
    case 4:
      growth_->showTalents(true);
      break;
    default:
      showActivities();
  }
}

void GuildDetailView::showMembers(bool keepPosition) {
  members_ = proxy_->members();
  memberTable_->reload(keepPosition);
}

void GuildDetailView::fillGuild(Widget& row, const GuildListRow& guild) {
  SocialRows::showGuild(role().data(), row, guild, config().data()["guild_icon"].integer());
}

void GuildDetailView::fillMember(Widget& row, const GuildMember& member) {
  row.find<Text>("lblName")->setText(member.player.charName);
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {member.player.level}));
  row.find<Text>("lblTitle")
      ->setText(
          texts().listItem(TextTable::Tips, "GUILD_TITLE", static_cast<size_t>(member.title)));
  SocialRows::showPortrait(role().data(), row, member.player.head, member.player.frame);
}

void GuildDetailView::setBadge() {
  auto* button = widget<Button>("btnManage");
  const auto& guild = proxy_->guild();
  const bool show =
      guild && (guild->title == 1 || guild->title == 2) && !proxy_->applications().empty();
  SocialRows::setBadge(*button, show);
}

void GuildDetailView::manage() {
  const auto& guild = proxy_->guild();
  if (!guild) return;
  if (guild->title == 1 || guild->title == 2) {
    app().showModal<GuildManageView>({.proxy = proxy_});
    SocialRows::setBadge(*widget<Button>("btnManage"), false);
    return;
  }
  proxy_->quit(widget<Button>("btnManage"));
}

// The boss entry ends the walk: the boss screen opens again on the fresh information.
void GuildDetailView::replayWindows(const Value& list) {
  for (const Value& entry : list.items()) {
    const std::string window = entry["window"].text();
    if (window == GuildBossView::kClass) {
      proxy_->getBossInfo(static_cast<int>(entry["data"].integer(GuildProxy::kBossId)));
      showTab(5);
      setBadge();
      return;
    }
    if (!window.empty()) app().showModal(window, entry["data"]);
  }
}

// The guild's activities side by side, each a copy of the template; the guild boss, the only
// one, carries the countdown to its opening.
void GuildDetailView::showActivities() {
  auto* list = widget("pnlActivity")->find<ScrollView>("svActivity");
  Widget* shape = list->find<Widget>("pnlTemplate");
  std::vector<Node*> shown;
  for (const auto& child : list->content().children()) {
    if (child.get() != shape) shown.push_back(child.get());
  }
  for (Node* entry : shown) entry->removeFromParent();
  const float width = shape->contentSize().width;
  for (size_t i = 0; i < std::size(kActivities); ++i) {
    std::unique_ptr<Widget> copy = shape->cloneWidget();
    copy->clearLayoutParams();
    copy->setVisible(true);
    copy->setName("pnlActivity" + std::to_string(i + 1));
    copy->setTag(static_cast<int>(i + 1));
    copy->setAnchor({0, 0});
    copy->setPosition(width * static_cast<float>(i), 0);
    copy->find<ImageView>("imgActivity")->setPicture(kActivities[i].picture);
    standFigure(*copy, kActivities[i]);
    copy->find<Text>("lblName")->setText(texts().msg(kActivities[i].nameKey));
    if (i == 0) {
      auto* countdown = copy->add<Text>();
      countdown->setName("lblCountdown");
      countdown->setFontSize(kCountdownSize);
      countdown->setBold(true);
      countdown->setTextColor(kCountdownColour);
      countdown->setPosition(width / 2, kCountdownRise);
      onTap(*copy, [this] { proxy_->getBossInfo(); });
    }
    list->content().addChild(std::move(copy));
  }
  list->setInnerSize(
      {width * static_cast<float>(std::size(kActivities)), list->contentSize().height});
  tickCountdown();
  if (countdown_ == 0) countdown_ = every(1.0, [this] { tickCountdown(); });
}

void GuildDetailView::tickCountdown() {
  auto* label = widget("pnlActivity")->findOptional<Text>("lblCountdown");
  if (!label) return;
  const int64_t start = proxy_->bossStart();
  if (start == 0) {
    label->setText({});
    return;
  }
  const int64_t left = start - config().now();
  label->setVisible(left > 0);
  if (left > 0) {
    label->setText(formatText(texts().msg("GUILD_BOSS_OPEN_TIME"), {formatCountdown(left)}));
  }
}

}  // namespace hm
