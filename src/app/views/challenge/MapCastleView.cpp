/*
 * Shows a single castle and sends the attack or the leave the player chooses. castle_ holds what
 * is shown: update and the service's replies replace it, showCastle draws it in full, and a
 * one-second timer has drawClock redraw just the parts that depend on time. The picker's line-up
 * comes back through save, and the reply then either starts a battle or redraws the castle. On the
 * close button the latest castle_ goes into the region's map data, so changes made by the replies
 * reach it too.
 */
#include "app/views/challenge/MapCastleView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Account.h"
#include "app/models/Config.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/challenge/CastleLook.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/heroes/CastleTroopView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(MapCastleView);

void MapCastleView::onCreate() {
  createUILayer("challenge/mapCastle");
  initTopPanel();
  onTap("btnClose", [this] { closeToRegion(); });
  onTap("btnChallenge", [this] {
    // Greyed above the castle's level cap, the button says so when tapped.
    const int64_t cap = castle_["max_level"].integer();
    if (role().getLevel() > cap)
      return app().showTips(texts().formatMsg("CASTLE_LEVEL_ABOVE", {cap}));
    openPicker();
  });
  onTap("btnTroop", [this] { openPicker(); });
  onTap("btnLeave", [this] { leave(); });
}

void MapCastleView::update(const Value& data) {
  if (!data["obj"].present()) return;
  update(Params{.obj = data["obj"],
                .proxy = proxy_ ? proxy_ : app().createProxy<MapProxy>(),
                .catalog = data["catalog"].integer()});
}

void MapCastleView::update(const Params& params) {
  // The first service stays, with one set of listeners on it; later updates only bring another
  // castle and region.
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    listen(proxy_, [this](const MapCastleBattleSuccess& result) {
      const Value& reply = result.retval;
      const Value& info = reply["info"];
      // Replaced before the battle is entered, so the castle_id passed on below comes from the
      // reply whenever it carries `info`.
      if (info.present()) castle_ = info;
      if (reply["attacks"].present()) {
        challenge::enterBattle(*this, "MapView", BattleType::Castle, reply,
                               Value{{"catalog", catalog_}, {"castle_id", castle_["id"]}});
        return;
      }
      showCastle();
    });
    // A reply without `info` keeps the old castle_, and the redraw then shows the same castle
    // again.
    listen(proxy_, [this](const MapCastleLeaveSuccess& result) {
      if (result.retval["info"].present()) castle_ = result.retval["info"];
      showCastle();
    });
  }
  // True when neither this call nor an earlier one brought a service; nothing is drawn and no
  // timer starts.
  if (!proxy_) return;
  catalog_ = params.catalog;
  // Without `info` an empty record takes its place. It has no id, so openPicker does not open for
  // it.
  castle_ = params.obj["info"].present() ? params.obj["info"] : Value::record();
  // One timer serves the screen however often update is called, as each tick reads the castle_ of
  // that moment.
  if (!ticking_) {
    ticking_ = true;
    every(1, [this] { drawClock(); });
  }
  showCastle();
}

bool MapCastleView::mine() const {
  // An account without a realm is compared as realm 0.
  const auto& realm = account().getRealm();
  return CastleLook::own(castle_, role().getGUID(), realm ? realm->id : 0);
}

void MapCastleView::showCastle() {
  const bool held = castle_["playerguid"].integer() > 0;
  widget<Text>("lblViewTitle")
      ->setText(held ? castle_["name"].text() : texts().msg("CASTLE_NO_PLAYER"));
  auto* head = widget<ImageView>("imgIcon");
  auto* frame = widget<ImageView>("imgFrame");
  // The defaults go in first, so a castle that has lost its holder also loses the former holder's
  // head and frame.
  head->setPicture("images/head/unknown.png");
  frame->setPicture("images/head/frame_1.png");
  if (held) {
    challenge::showHead(*this, head, castle_["head"].integer());
    challenge::showFrame(*this, frame, castle_["frame"].integer());
  }
  const bool own = mine();
  // Exactly one of the two buttons shows, depending on whether the castle is the player's own.
  widget("btnLeave")->setVisible(own);
  widget("btnChallenge")->setVisible(!own);
  // The same comparison as in the button's tap handler in onCreate; the two must change together,
  // or a grey button would open the picker.
  widget<Button>("btnChallenge")->setDimmed(role().getLevel() > castle_["max_level"].integer());
  widget<Text>("lblWin")->setText(std::to_string(castle_["win"].integer()));
  std::vector<RewardEntry> rewards = config().itemStrToList(castle_["time_reward"].text());
  auto* period = widget<ImageView>("imgPeriod");
  period->setVisible(!rewards.empty());
  // This label shows one payout, the one in drawClock those waiting: with an amount of 50 and 3
  // waiting they read x50 and x150.
  if (!rewards.empty()) {
    ItemIcon::bind(*this, *period, rewards.front());
    widget<Text>("lblPeriod")->setText("x" + std::to_string(rewards.front().amount));
  }
  const std::string condition = castle_["condition"].text();
  widget<Text>("lblLevelCap")->setText(std::to_string(CastleLook::levelCap(condition)));
  widget<Text>("lblNumber")->setText(std::to_string(castle_["number"].integer()));
  challenge::showCastleIcons(*widget("pnlIcon"), condition, 1.0f);
  // Drawn at once, so that a new castle does not show the old one's time until the next tick.
  drawClock();
}

void MapCastleView::drawClock() {
  const int64_t now = config().now();
  widget<Text>("lblTime")->setText(CastleLook::countdown(castle_, now));
  // Read from castle_ on each tick, since a reply may have replaced the castle since the last one.
  std::vector<RewardEntry> rewards = config().itemStrToList(castle_["time_reward"].text());
  auto* reward = widget<ImageView>("imgReward");
  reward->setVisible(!rewards.empty());
  if (rewards.empty()) return;
  ItemIcon::bind(*this, *reward, rewards.front());
  widget<Text>("lblReward")
      ->setText("x" +
                std::to_string(CastleLook::pendingPayouts(castle_, now) * rewards.front().amount));
}

void MapCastleView::openPicker() {
  // The battle request names the castle by its id, so without one there is nothing to pick a
  // line-up for.
  if (!proxy_ || !castle_["id"].present()) return;
  app().showModal<CastleTroopView>(
      {.proxy = proxy_,
       .castle = castle_,
       .func = [this](CastleTroopView&, const TroopString& troop, const Value& castle) {
         save(troop.text(), castle);
       }});
}

void MapCastleView::save(const std::string& troop, const Value& castle) {
  // A line-up of six zeros sends nothing and leaves the screen as it is.
  if (troop == "0 0 0 0 0 0" || !proxy_) return;
  proxy_->castle_battle(castle["id"].integer(), troop);
}

void MapCastleView::leave() {
  // Taken when the alert opens, so the castle left is the one the player was asked about even if
  // castle_ is replaced meanwhile.
  const int64_t id = castle_["id"].integer();
  app().showAlert(
      {.text = texts().formatMsg("CASTLE_LEAVE", {config().data()["castle_leave_stone"].integer()}),
       .callback = [this, id](bool ok) {
         if (ok && proxy_) proxy_->castle_leave(id, widget("btnLeave"));
       }});
}

void MapCastleView::closeToRegion() {
  // When the role has no map data for the region, the castle is not handed on; the screen closes
  // either way.
  if (MapData* region = role().getMapByCatalog(static_cast<int>(catalog_))) {
    Value record = castle_;
    // The holder's name is stored under `player_name` as well, next to the `name` this screen
    // reads.
    record.set("player_name", castle_["name"]);
    region->castle = std::move(record);
  }
  close();
}

}  // namespace hm
