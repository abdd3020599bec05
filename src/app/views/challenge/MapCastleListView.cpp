/*
 * Shows castles as table rows and turns a tap on a row's button into an attack, a leave or a
 * prompt to charge. rows_ is what the rest works from: update fills it, the service's replies edit
 * it, recount derives the number held from it, and the table's callbacks read it by index. After a
 * change to rows_ the count is refreshed before the table reloads. A tap goes to act, which tests
 * in turn whether the castle is available, whether it is the player's own and whether the cap on
 * held castles leaves room; the picker then hands its line-up to save.
 */
#include "app/views/challenge/MapCastleListView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Account.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/challenge/CastleLook.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/CastleTroopView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapCastleListView);

namespace {

// The k-th castle's title: the first castle point of the k-th region that has one.
std::string castleTitle(const ContentTables& content, size_t k) {
  // Counts only regions that have a castle point. If the first and third regions have one and the
  // second has none, k = 2 gives the third region's castle.
  size_t seen = 0;
  const auto& maps = content.maps();
  for (const MapCatalogRow& region : maps.regions()) {
    const auto* points = maps.pointsOf(region.catalog);
    if (!points) continue;
    for (const MapPointRow& point : *points) {
      if (point.type != MapObjectType::Castle) continue;
      if (++seen == k) return point.name;
      break;
    }
  }
  // Reached when k is 0 or greater than the number of such regions; the row's title is then empty.
  return {};
}

}  // namespace

void MapCastleListView::onCreate() {
  createUILayer("challenge/mapCastleView");
  initTopPanel();
  // This screen gives the button no handler, so it is hidden where the layout has it.
  if (Widget* troop = optionalWidget("btnTroop")) troop->setVisible(false);
  list_ = widget<TableView>("svList");
  TemplateCell::useTemplate(
      *list_, "pnlItem",
      {.count = [this] { return rows_.size(); },
       .wire =
           [this](Widget& row, TableCell& cell) {
             // The handler keeps the cell and asks for its index when tapped. An index fixed at
             // wiring time would be wrong once the cell shows another row.
             auto* at = &cell;
             row.find<Widget>("btnAction")->onTap([this, at] { act(at->index()); });
           },
       .fill = [this](Widget& row, size_t index) { fillRow(row, index); }});
}

int64_t MapCastleListView::realmId() const {
  // 0 stands for an account without a realm.
  const auto& realm = account().getRealm();
  return realm ? realm->id : 0;
}

void MapCastleListView::recount() {
  // Counted afresh from the rows instead of being stepped up and down, so a row replaced by a
  // reply cannot leave the number off.
  held_ = CastleLook::held(rows_, role().getGUID(), realmId());
}

void MapCastleListView::update(const Value& data) {
  if (!data["data"].present()) return;
  update(Params{.data = data["data"], .proxy = proxy_ ? proxy_ : app().createProxy<MapProxy>()});
}

void MapCastleListView::update(const Params& params) {
  // A second update is ignored even with new data, so the listeners and the timer are set up once.
  // A call without a service does not use up the start.
  if (started_ || !params.proxy) return;
  started_ = true;
  proxy_ = params.proxy;
  listen(proxy_, [this](const MapCastleBattleSuccess& result) {
    const Value& reply = result.retval;
    // The reply's two parts are handled independently: `attacks` starts the battle, `info`
    // replaces the castle's row, and either may be absent.
    if (reply["attacks"].present()) {
      challenge::enterBattle(*this, "mainView", BattleType::Castle, reply,
                             Value{{"window_list", Value::list({Value{{"window", "MainMapView"}}})},
                                   {"castle_id", selected_["id"]}});
    }
    const Value& info = reply["info"];
    const int64_t id = info["id"].integer();
    // The id serves as a position counted from 1: id 4 replaces rows_[3]. An id of 0 or past the
    // end changes no row.
    if (info.present() && id >= 1 && static_cast<size_t>(id) <= rows_.size()) {
      Value& row = rows_.mutableItems()[static_cast<size_t>(id - 1)];
      Value replaced = info;
      // mapInfo is added by this screen in update, so it is carried over from the old row; without
      // it the title would go blank after an attack.
      replaced.set("mapInfo", row["mapInfo"]);
      row = replaced;
    }
    // Taken without a fight, the castle counts towards the cap at once.
    recount();
    list_->reload();
  });
  listen(proxy_, [this](const MapCastleLeaveSuccess& result) {
    const int64_t id = result.retval["castle_id"].integer();
    // Here the row is found by comparing ids, not by position; an id that no row has changes
    // nothing.
    for (Value& row : rows_.mutableItems()) {
      if (row["id"].integer() == id) CastleLook::markLeft(row, result.retval["info"]);
    }
    recount();
    list_->reload();
  });
  rows_ = params.data["list"].present() ? params.data["list"] : Value::list();
  recount();
  const auto& content = *role().data().content;
  for (size_t k = 0; k < rows_.size(); ++k) {
    // castleTitle counts from 1, hence k + 1. Titles go by position alone, so this relies on the
    // reply listing the castles in the order of the tables' regions.
    rows_.mutableItems()[k].set("mapInfo", Value{{"name", castleTitle(content, k + 1)}});
  }
  list_->reload(false);
  // The reload each second is what moves the countdown and the waiting payouts, as fillRow works
  // both out from the current time.
  every(1, [this] { list_->reload(); });
}

bool MapCastleListView::reached(const Value& castle) const {
  // A region counts as reached once the role has map data for it.
  return role().getMapByCatalog(castle["catalog"].toInt()) != nullptr;
}

void MapCastleListView::fillRow(Widget& row, size_t index) {
  if (index >= rows_.size()) return;
  const Value& castle = rows_[index];
  const int64_t now = config().now();
  // A positive playerguid marks a holder; otherwise the name stays empty and the level label says
  // that nobody holds the castle.
  const bool heldByAnyone = castle["playerguid"].integer() > 0;
  const bool mine = CastleLook::own(castle, role().getGUID(), realmId());
  auto* button = row.find<Button>("btnAction");
  button->setTitle(texts().msg(mine ? "LEAVE" : "STRONGHOLD_CHALLENGE"));
  button->setPictures(
      mine ? "images/ui/btn_small_red.png" : "images/ui/btn_small_gold.png",
      mine ? "images/ui/btn_small_red_pressed.png" : "images/ui/btn_small_gold_pressed.png");
  row.find<Text>("lblName")->setText(heldByAnyone ? castle["name"].text() : std::string());
  row.find<Text>("lblLevel")
      ->setText(heldByAnyone ? texts().formatMsg("LEVEL_STRING", {castle["role_level"].toInt()})
                             : texts().msg("CASTLE_NO_PLAYER"));
  auto* head = row.find<ImageView>("imgIcon");
  // Reset first, because the row may have shown a holder's head before and an unheld castle sets
  // none.
  head->setPicture("images/head/unknown.png");
  if (heldByAnyone) {
    challenge::showHead(*this, head, castle["head"].integer());
    challenge::showFrame(*this, row.find<ImageView>("imgFrame"), castle["frame"].integer());
  }
  row.find<Text>("lblTitle")->setText(castle["mapInfo"]["name"].text());
  row.find<Text>("lblTime")->setText(CastleLook::countdown(castle, now));
  std::vector<RewardEntry> rewards = config().itemStrToList(castle["time_reward"].text());
  auto* reward = row.find<ImageView>("imgReward");
  reward->setVisible(!rewards.empty());
  if (!rewards.empty()) {
    ItemIcon::bind(*this, *reward, rewards.front());
    // The payouts waiting times the amount of one: 3 payouts of 50 show x150. Only the first
    // reward of the list is shown.
    row.find<Text>("lblReward")
        ->setText("x" +
                  std::to_string(CastleLook::pendingPayouts(castle, now) * rewards.front().amount));
  }
  row.find<Text>("lblLevelCap")
      ->setText(
          texts().formatMsg("LEVEL_STRING", {CastleLook::levelCap(castle["condition"].text())}));
  row.find<Text>("lblNumber")->setText(std::to_string(castle["number"].integer()));
  challenge::showCastleIcons(*row.find<Widget>("pnlIcon"), castle["condition"].text(), 0.8f);
  row.find<Text>("lblWin")->setText(std::to_string(castle["win"].integer()));
  row.find<Text>("lblFee")->setText(castle["fee"].text());
  // Greyed, the button still takes a tap, to say why the castle cannot be attacked.
  button->setDimmed(!unavailable(castle).empty());
}

std::string MapCastleListView::unavailable(const Value& castle) const {
  // The level is tested before the region, so a player who fails both is told about the cap. The
  // cap itself still passes: with 40, level 40 may attack and level 41 may not.
  const int64_t cap = castle["max_level"].integer();
  if (role().getLevel() > cap) return texts().formatMsg("CASTLE_LEVEL_ABOVE", {cap});
  if (!reached(castle)) {
    const MapCatalogRow* region = role().data().content->maps().region(castle["catalog"].toInt());
    return texts().formatMsg("CASTLE_REACH_REGION", {region ? region->name : std::string()});
  }
  return {};
}

void MapCastleListView::act(size_t index) {
  if (index >= rows_.size()) return;
  if (const std::string why = unavailable(rows_[index]); !why.empty()) {
    app().showTips(why);
    return;
  }
  // Remembered for the battle listener, which takes the castle_id from it when the reply arrives.
  selected_ = rows_[index];
  if (CastleLook::own(selected_, role().getGUID(), realmId())) {
    // Captured by value, so the request names the castle the alert asked about, whatever the list
    // does while the alert is open.
    const int64_t id = selected_["id"].integer();
    app().showAlert({.text = texts().formatMsg("CASTLE_LEAVE",
                                               {config().data()["castle_leave_stone"].integer()}),
                     .callback = [this, id, index](bool ok) {
                       if (!ok) return;
                       Widget* button = nullptr;
                       // Looked up on confirming, not when the alert opens, since the table
                       // reloads each second and may have no cell for the row by then. In that
                       // case the request goes out with a null button.
                       if (TableCell* cell = list_->cellAt(index))
                         button = cell->find<Widget>("btnAction");
                       proxy_->castle_leave(id, button);
                     }});
    return;
  }
  const VipDataRow* vip =
      role().data().content->shops().vipLevel(static_cast<int>(role().getVip()));
  // Without a VIP row the cap is one castle. With a cap of 2, holding 1 opens the picker and
  // holding 2 leads to the charge prompt.
  if (held_ < (vip ? vip->castle_battle : 1)) {
    app().showModal<CastleTroopView>(
        {.proxy = proxy_,
         .castle = selected_,
         .func = [this](CastleTroopView&, const TroopString& troop, const Value& castle) {
           save(troop.text(), castle);
         }});
    return;
  }
  app().showAlert({.text = texts().msg("CASTLE_VIP_NOT") + texts().msg("BY_CHARGE"),
                   .callback =
                       [this](bool ok) {
                         if (ok) app().showModal("ChargeView");
                       },
                   .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_CHARGE")}});
}

void MapCastleListView::save(const std::string& troop, const Value& castle) {
  // A line-up of six zeros is not sent, and the remembered castle stays as it was.
  if (troop == "0 0 0 0 0 0" || !proxy_) return;
  // Set again from what the picker hands back, so that the battle reply is tied to the castle the
  // request names.
  selected_ = castle;
  proxy_->castle_battle(castle["id"].integer(), troop);
}

}  // namespace hm
