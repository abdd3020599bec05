/*
 * Keeps the last arena record in data_ and redraws from it whenever a reply changes part of it.
 * Button taps send requests through the proxies, and the listeners set up in onCreate take the
 * replies: a full record goes through update, while a refreshed list or a purchase is written into
 * data_ and followed by show. Rows are drawn from rivals_, a copy of the list that also turns a
 * tapped row index into a player id. The season clock runs apart from this, on a one-second timer
 * that the first full record starts.
 */
#include "app/views/challenge/ArenaView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ArenaProxy.h"
#include "app/proxys/challenge/LadderProxy.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "app/views/battle/BattleLogView.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/challenge/HeroTroopInfoView.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ArenaView);

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kRewardBase = 10;
constexpr int64_t kPowerPerReward = 1000;

std::string twoDigits(int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

void ArenaView::onCreate() {
  createUILayer("challenge/arenaView");
  initTopPanel();
  arena_ = app().createProxy<ArenaProxy>();
  troop_ = app().createProxy<TroopProxy>();
  ladder_ = &app().sharedProxy<LadderProxy>();
  listen(arena_, [this](const ArenaInfoSuccess& info) { update(info.retval); });
  // A refresh replaces only the list, so the standing in data_ and the fights left stay as they
  // were.
  listen(arena_, [this](const ArenaRefreshSuccess& fresh) {
    data_.set("list", fresh.retval["list"]);
    show();
  });
  listen(arena_, [this](const ArenaFightSuccess& fight) {
    // The hub opens the arena again once the replay is over.
    // The hub reopens the arena for every arena fight it is entered from, by the fight's type.
    challenge::enterBattle(*this, "mainView", BattleType::Arena, fight.retval);
  });
  listen(arena_, [this](const ArenaGetLogSuccess& log) {
    app().showModal<BattleLogView>(
        {.proxy = arena_, .data = log.retval, .type = BattleType::Arena});
  });
  listen(arena_, [this](const ArenaAddTimesSuccess& bought) {
    // The standing is copied, changed and stored back, so the fields the purchase reply is not
    // read for, such as score and streaks, survive. The show that follows recomputes the fights
    // left and with them the state of the buy button.
    Value standing = data_["arena"];
    standing.set("times", bought.retval["times"].integer());
    standing.set("buy_times", bought.retval["buy_times"].integer());
    data_.set("arena", standing);
    show();
  });
  // The reply is read only for the heroes; whose they are comes from inspected_, which inspect
  // fills before it sends the request.
  listen(troop_, [this](const GetTroopHeroSuccess& heroes) {
    app().showModal<HeroTroopInfoView>({.heroInfo = inspected_, .list = heroes.list});
  });
  // The event itself is not read. The number comes from the proxy's cached arena board, and the
  // label keeps its text while there is none.
  listen(*ladder_, [this](const GetListByNameSuccess&) {
    if (const Value* board = ladder_->cached("arena")) {
      widget<Text>("lblLadder")->setText(std::to_string((*board)["my_ladder"].integer()));
    }
  });
  // Asked for after the listener above is in place, so the reply finds it.
  ladder_->getLadder("arena");

  list_ = widget<TableView>("svList");
  TemplateCell::useTemplate(
      *list_, "pnlTemplate",
      {.count = [this] { return rivals_.size(); },
       .wire =
           [this](Widget& row, TableCell& cell) {
             // The handlers hold the cell and ask for its index at the moment of the tap, so they
             // act on the row the cell shows then and not on the one it had when it was wired.
             auto* at = &cell;
             row.find<Widget>("btnGo")->onTap([this, at] { fight(at->index()); });
             row.find<Widget>("btnRow")->onTap([this, at] { inspect(at->index()); });
           },
       .fill = [this](Widget& row, size_t index) { fillRival(row, index); }});

  onTap("btnTroop", [this] { app().showModal("TroopView", Value{{"troop_idx", 1}}); });
  onTap("btnDesc", [this] { app().showModal("ArenaRewardsListView"); });
  onTap("btnStorage", [this] { app().showModal("StorageView", {}, {.deferred = true}); });
  onTap("btnInn", [this] { app().showModal("InnView", Value::record()); });
  onTap("btnHero", [this] {
    app().showModal("HerosView", Value{{"type", 1}}, {.deferred = true});
  });
  onTap("btnLog", [this] { arena_->getLog(widget("btnLog")); });
  onTap("btnReset", [this] { arena_->refresh(widget("btnReset")); });
  onTap("btn_add_add", [this] { buyFight(); });
  challenge::firstVisit(*this, "ArenaView");
}

// Data without an arena record never overwrites what is shown. It triggers a request only while
// data_ is still empty, and the reply comes back here through the ArenaInfoSuccess listener, this
// time with the record.
void ArenaView::update(const Value& data) {
  if (!data.present() || !data["arena"].present()) {
    if (!data_.present()) arena_->getInfo();
    return;
  }
  data_ = data;
  // update can run many times in the life of the screen; the flag keeps a second timer from being
  // started.
  if (!clockRunning_) {
    clockRunning_ = true;
    every(1, [this] { showTime(); });
  }
  showTime();
  show();
}

// The daily allowance minus the fights used: an allowance of 5 with 3 used gives 2. The result can
// be negative when more were used than allowed, so callers compare with zero or clamp before
// showing it.
int64_t ArenaView::fightsLeft() const {
  return config().data()["arena_times"].integer() - data_["arena"]["times"].integer();
}

// A win is worth a fixed score and a bonus that grows by one with each thousand of the
// opponent's power.
std::string ArenaView::rewardText(const TextTables& texts, int64_t power) {
  // Integer division drops the part below a full thousand: a power of 12,999 gives 10 + 12 = 22.
  return texts.formatMsg("ARENA_FIGHT_REWARD", {kRewardBase + power / kPowerPerReward});
}

std::string ArenaView::seasonClock(const TextTables& texts, const ServerClock& clock, int64_t now) {
  const int weekday = clock.local(now).weekday;
  // Sunday is weekday 0 and is counted as 7, which leaves 0 days and selects the countdown. Monday
  // gives 7 - 1 = 6 and Saturday 7 - 6 = 1.
  const int64_t days = 7 - (weekday == 0 ? 7 : weekday);
  if (days != 0) return texts.formatMsg("ARENA_TIME_OVER_DAY", {days});
  const LocalTime t = clock.local(now);
  const int64_t sinceMidnight = t.hour * 3600 + t.minute * 60 + t.second;
  // At 21:30:05 on Sunday, 77405 seconds have passed and 8995 are left, shown as 2:29:55. Hours
  // are not padded, minutes and seconds are.
  const int64_t left = std::max<int64_t>(0, kDay - sinceMidnight);
  return texts.msg("ARENA_TIME_OVER") + texts.tip("ARENA_STAMP") + std::to_string(left / 3600) +
         ":" + twoDigits((left / 60) % 60) + ":" + twoDigits(left % 60);
}

void ArenaView::showTime() {
  widget<Text>("lblOverTime")->setText(seasonClock(texts(), config().clock(), config().now()));
}

// Draws the standing and the rivals independently, so a record with only one of them leaves the
// widgets of the other as they are.
void ArenaView::show() {
  const Value& standing = data_["arena"];
  if (standing.present()) {
    const int64_t left = fightsLeft();
    widget<Text>("lblAdd")->setText(std::to_string(std::max<int64_t>(0, left)));
    auto* buy = widget<Button>("btn_add_add");
    // Buying opens only once no fight is left, the same condition buyFight checks before it offers
    // anything.
    buy->setEnabled(left <= 0);
    widget("imgPlus")->setVisible(left <= 0);
    widget<Text>("lblIntegral")->setText(std::to_string(standing["integral"].integer()));
    // The tier picks an entry from a text list, so it is raised to at least 1 first; a negative
    // number cast to size_t would turn into a huge index.
    widget<Text>("lblRank")->setText(
        texts().listItem(TextTable::Tips, "ARENA_LADDER",
                         static_cast<size_t>(std::max<int64_t>(1, standing["ladder"].integer()))));
    widget<Text>("lblWinStreak")->setText(std::to_string(standing["win_streak"].integer()));
    widget<Text>("lblWinStreakOld")->setText(std::to_string(standing["win_streak_max"].integer()));
    widget<Text>("lblWinAll")->setText(std::to_string(standing["win"].integer()));
    widget<Text>("lblAtt")->setText(std::to_string(standing["att_times"].integer()));
  }
  if (data_["list"].present()) {
    // rivals_ must be replaced before the reload, because the table's count and fill callbacks
    // read it.
    rivals_ = data_["list"];
    list_->reload(false);
  }
}

void ArenaView::fillRival(Widget& row, size_t index) {
  if (index >= rivals_.size()) return;
  const Value& rival = rivals_[index];
  row.find<Text>("lblName")->setText(rival["char_name"].text());
  row.find<Text>("lblPower")->setText(std::to_string(rival["power"].integer()));
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {rival["level"].toInt()}));
  row.find<Text>("lblReward")->setText(rewardText(texts(), rival["power"].integer()));
  challenge::showHead(*this, row.find<ImageView>("imgIcon"), rival["head"].integer());
  challenge::showFrame(*this, row.find<ImageView>("imgFrame"), rival["frame"].integer());
}

// The index comes from a cell and is checked against the current list before use. With no fights
// left a tip is shown and no request is sent.
void ArenaView::fight(size_t index) {
  if (index >= rivals_.size()) return;
  if (fightsLeft() <= 0) {
    app().showTips(texts().msg("DOORTIMES"));
    return;
  }
  // The row's button goes along with the request when the list has a cell for this index;
  // otherwise go stays null and the fight is requested all the same.
  Widget* go = nullptr;
  if (TableCell* cell = list_->cellAt(index)) go = cell->find<Widget>("btnGo");
  arena_->fight(rivals_[index]["playerguid"].integer(), go);
}

void ArenaView::inspect(size_t index) {
  if (index >= rivals_.size()) return;
  // Stored before the request, since the reply handler passes this rival on to the line-up dialog.
  inspected_ = rivals_[index];
  troop_->getHeroByTroop(inspected_["playerguid"].integer());
}

void ArenaView::buyFight() {
  if (fightsLeft() > 0) return;
  const int64_t bought = data_["arena"]["buy_times"].integer();
  const auto& shops = role().data().content->shops();
  // Price rows are looked up by the number of the purchase about to be made, so after 2 purchases
  // row 3 is read. With a VIP allowance of 5 the dialog then offers 3 more.
  const BuyPriceRow* price = shops.buyPrice(static_cast<int>(bought + 1));
  const VipDataRow* vip = shops.vipLevel(static_cast<int>(role().getVip()));
  // Without a price or VIP row the realm has no purchase to offer; it answers for itself.
  const int64_t cost = price ? price->buy_arena : 0;
  const int64_t left = vip ? std::max<int64_t>(0, vip->buy_arena - bought) : 0;
  // Nothing is bought here. Only a confirmed dialog sends the request, and the counters change
  // when ArenaAddTimesSuccess arrives.
  app().showAlert(
      {.text = texts().formatMsg("ARENA_ADD_TIMES", {cost, left}), .callback = [this](bool ok) {
         if (ok) arena_->addTimes(widget("btn_add_add"));
       }});
}

}  // namespace hm
