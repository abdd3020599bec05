/*
 * Drives three tabs, friends, applications and player search, through one table whose rows come
 * from `shown_`. A tab shows the service's list at once if it has one and requests it otherwise;
 * replies replace `shown_` and reload the table. Heartbeats refresh the lists in the background,
 * and `fillRow` gives each row the buttons that suit the current tab.
 */
#include "app/views/social/FriendView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/social/FriendProxy.h"
#include "app/views/battle/battleView.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(FriendView);

namespace {
// A friend's row has the duel above the delete button; a found player's request stands
// alone in the middle of the row's right side, and once sent the row says so in its place.
constexpr Vec2 kBattleAboveDelete{384, 66};
constexpr Vec2 kApplyAlone{370, 46};
}  // namespace

void FriendView::onCreate() {
  createUILayer("social/friendView");
  onTap("btnClose", [this] { close(); });
  for (int n = 1; n <= 3; ++n) {
    onTap("btnChannel" + std::to_string(n), [this, n] { showTab(static_cast<Tab>(n)); });
  }
  // `friends_` is created in `update`, not here, so the handlers look it up when tapped instead of
  // capturing it.
  onTap("btnSearch", [this] { friends_->search(widget<TextField>("inputName")->text()); });
  table_ = SocialRows::bind(
      *this, "svList", "pnlTemplate", [this] { return shown_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, shown_[i]); });
}

void FriendView::update(const Value& /*data*/) {
  // A repeated update must not build a second service, register the listeners twice or throw the
  // player back to the first tab.
  if (friends_) return;
  friends_ = app().createProxy<FriendProxy>();
  hold(friends_);
  // Listeners are in place before the first tab sends its request, so the answer finds them.
  listenToFriends();
  showTab(Tab::Friends);
}

void FriendView::listenToFriends() {
  FriendProxy& friends = *friends_;
  listen(friends, [this](const FriendGetListSuccess& got) { show(got.list); });
  listen(friends, [this](const FriendApplyListSuccess& got) { show(got.list); });
  listen(friends, [this](const FriendSearchSuccess& got) { show(got.list); });
  listen(friends, [this](const FriendDeleteSuccess&) {
    show(friends_->friends().value_or(std::vector<PlayerSummary>{}));
  });
  listen(friends, [this](const FriendApplySolveSuccess&) {
    show(friends_->applies().value_or(std::vector<PlayerSummary>{}));
  });
  listen(friends, [this](const FriendApplySendSuccess& sent) {
    // Remembering the player's id lets the reloaded row swap its request button for the sent
    // label, also in later searches on this screen.
    sent_.insert(sent.dGuid);
    table_->reload();
  });
  // A friend accepted, an application received or a removal by the other side shows at the
  // next heartbeat; the search tab is the player's own and stays as it is.
  if (auto* heartbeat = HeartBeatProxy::ofSignedIn(app())) {
    listen(*heartbeat, [this](const HeartbeatRead&) {
      if (tab_ != Tab::Search) friends_->refresh();
    });
  }
  listen(friends, [this](const FriendListsRefreshed&) {
    const auto& list = tab_ == Tab::Friends ? friends_->friends() : friends_->applies();
    // The table is reloaded only when the refreshed list differs from the rows on screen, so a
    // heartbeat without news leaves it alone.
    if (tab_ != Tab::Search && list && *list != shown_) show(*list);
  });
  listen(friends, [this](const FriendBattleSuccess& fought) {
    auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
    battle->start("mainView", BattleStartData::make(BattleType::Rob, fought.retval));
  });
}

void FriendView::showTab(Tab tab) {
  tab_ = tab;
  SocialRows::markTabs(*activePanel(), "btnChannel", "lblTextChannel", 3, static_cast<int>(tab));
  widget("addPnl")->setVisible(tab == Tab::Search);
  // Old rows are dropped first, so while a requested list is on its way the table stands empty
  // instead of showing another tab's players.
  shown_.clear();
  switch (tab) {
    case Tab::Friends:
      if (friends_->friends()) {
        shown_ = *friends_->friends();
      } else {
        friends_->getList();
      }
      break;
    case Tab::Applications:
      if (friends_->applies()) {
        shown_ = *friends_->applies();
      } else {
        friends_->getApply();
      }
      break;
    case Tab::Search:
      widget<TextField>("inputName")->setText({});
      friends_->search();
      break;
  }
  table_->reload(false);
}

void FriendView::show(std::vector<PlayerSummary> rows) {
  shown_ = std::move(rows);
  table_->reload();
}

// Rows are reused across tabs and players, so visibility and tap handlers are set again on each
// fill. `btnBattle` has two roles: the duel on the friends tab and the friend request on the
// search tab.
void FriendView::fillRow(Widget& row, const PlayerSummary& player) {
  row.find<Text>("lblPower")->setText(std::to_string(player.power));
  row.find<Text>("lblName")->setText(player.charName);
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {player.level}));
  SocialRows::showPortrait(role().data(), row, player.head, player.frame);
  auto* agree = row.find<Button>("btnAgree");
  auto* refuse = row.find<Button>("btnRefuse");
  auto* battle = row.find<Button>("btnBattle");
  auto* remove = row.find<Button>("btnDelete");
  agree->setVisible(tab_ == Tab::Applications);
  refuse->setVisible(tab_ == Tab::Applications);
  remove->setVisible(tab_ == Tab::Friends);
  // Handlers capture the id by value, because `player` refers into `shown_`, which the next list
  // replaces.
  const int64_t id = player.id;
  // For a player found by search, the request button shows at first, the sent label replaces it
  // after a request, and a player who is already a friend gets neither.
  const bool sent = tab_ == Tab::Search && sent_.contains(id) && !friends_->isFriend(id);
  row.find<Text>("lblSent")->setVisible(sent);
  switch (tab_) {
    case Tab::Friends:
      battle->setVisible(true);
      battle->setPosition(kBattleAboveDelete);
      battle->setTitle(texts().msg("FRIEND_BUTTON_BATTLE"));
      battle->onTap([this, id] { friends_->battle(id); });
      remove->onTap([this, id] { friends_->deleteFriend(id); });
      break;
    case Tab::Applications:
      battle->setVisible(false);
      // The second argument carries the answer: 1 accepts the application and 0 refuses it.
      agree->onTap([this, id] { friends_->solveApply(id, 1); });
      refuse->onTap([this, id] { friends_->solveApply(id, 0); });
      break;
    case Tab::Search:
      battle->setVisible(!friends_->isFriend(id) && !sent_.contains(id));
      battle->setTitle(texts().msg("FRIEND_BUTTON_APPLY"));
      battle->setPosition(kApplyAlone);
      battle->onTap([this, id] { friends_->sendApply(id); });
      break;
  }
}

}  // namespace hm
