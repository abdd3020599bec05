/*
 * Shows the player's hall standing and a table of rivals, and sends duels, log requests and
 * refreshes through the hall proxy. `onCreate` attaches the listeners and wires the table before
 * `update` asks for the hall's data. The answer reaches `show`, which replaces `rivals_` and
 * reloads the table; its cells read that list by index whenever they are filled or tapped. Fight
 * and log answers leave this screen for the battle scene and the log window.
 */
#include "app/views/challenge/HallView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/HallProxy.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "app/views/battle/BattleLogView.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/common/DescView.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(HallView);

void HallView::onCreate() {
  createUILayer("challenge/hallView");
  initTopPanel();
  hall_ = app().createProxy<HallProxy>();
  troop_ = app().createProxy<TroopProxy>();
  hold(troop_);
  listen(hall_, [this](const HallInfoSuccess& info) { show(info.retval); });
  listen(hall_, [](const HallRefreshSuccess&) {});
  listen(hall_, [this](const HallFightSuccess& fight) {
    challenge::enterBattle(*this, "", BattleType::Hall, fight.retval,
                           Value{{"window_list", Value::list({Value{{"window", "HallView"}}})}});
  });
  listen(hall_, [this](const HallLogSuccess& log) {
    Value retval = log.retval;
    Value rows = Value::list();
    // With no realm known, 0 is passed as the reader's realm. The turned rows go into a fresh
    // list, which then replaces the one in the answer.
    const auto& realm = account().getRealm();
    for (const Value& row : retval["list"].items()) {
      rows.push(toReadersSide(row, role().getGUID(), realm ? realm->id : 0));
    }
    retval.set("list", rows);
    app().showModal<BattleLogView>({.proxy = hall_, .data = retval, .type = BattleType::Hall});
  });
  // Hidden until an answer brings the player's own info; `show` turns them visible.
  widget("imgIcon")->setVisible(false);
  widget("imgFrame")->setVisible(false);
  list_ = widget<TableView>("svList");
  TemplateCell::useTemplate(*list_, "pnlTemplate",
                            {.count = [this] { return rivals_.size(); },
                             .wire =
                                 [this](Widget& row, TableCell& cell) {
                                   // The handler keeps the cell and asks for its index at the tap,
                                   // not when it is wired, so it follows the cell to whichever
                                   // rival it then shows. The bound covers a list that has become
                                   // shorter.
                                   auto* at = &cell;
                                   row.find<Widget>("btnGo")->onTap([this, at] {
                                     if (at->index() < rivals_.size()) {
                                       hall_->fight(rivals_[at->index()]["rank"].integer());
                                     }
                                   });
                                 },
                             .fill = [this](Widget& row, size_t index) { fillRival(row, index); }});
  onTap("btnTroop", [this] { app().showModal("TroopView", Value{{"troop_idx", 1}}); });
  onTap("btnLog", [this] { hall_->getLog(); });
  // Fetches the whole hall again, so the standing is refreshed along with the rivals.
  onTap("btnChange", [this] { hall_->getInfo(); });
  onTap("btnDesc", [this] {
    app().showModal<DescView>(
        {.detail = role().data().content->rulePages().page(RulePageKind::Hall).detail});
  });
}

void HallView::update(const Value&) {
  hall_->getInfo();
}

Value HallView::toReadersSide(const Value& row, int64_t guid, int64_t realmId) {
  Value turned = row;
  // Both the id and the realm must match: for reader 7 of realm 2, a row by player 7 of realm 3
  // counts as someone else's attack.
  const bool attacked = row["playerguid"].integer() == guid && row["realm"].integer() == realmId;
  if (attacked) {
    // For the reader's own attack `d_name` and `type` already fit, so only level, head and frame
    // are taken from the defender.
    turned.set("level", row["d_level"]);
    turned.set("head", row["d_head"]);
    turned.set("frame", row["d_frame"]);
  } else {
    // For an attack on the reader, the plain fields already describe the other side and only the
    // name has to move. The result is inverted, as the row tells it from the attacker's side: 0
    // becomes 1, and anything else becomes 0.
    turned.set("d_name", row["name"]);
    turned.set("type", row["type"].integer() == 0 ? 1 : 0);
  }
  return turned;
}

void HallView::show(const Value& retval) {
  // A missing list counts as empty, so `rivals_` stays a list for the table's count.
  rivals_ = retval["list"].present() ? retval["list"] : Value::list();
  info_ = retval["info"];
  // An answer without info leaves the standing as it was, while the rivals are still replaced.
  if (info_.present()) {
    auto* icon = widget<ImageView>("imgIcon");
    auto* frame = widget<ImageView>("imgFrame");
    icon->setVisible(true);
    frame->setVisible(true);
    challenge::showHead(*this, icon, info_["head"].integer());
    challenge::showFrame(*this, frame, info_["frame"].integer());
    widget<Text>("lblLadder")->setText(std::to_string(info_["rank"].integer()));
    widget<Text>("lblTimes")
        ->setText(std::to_string(info_["times"].integer()) + "/" + std::to_string(kFightsShown));
  }
  // Comes after `rivals_` is replaced, because the table's count and fill read it.
  list_->reload(false);
}

void HallView::fillRival(Widget& row, size_t index) {
  if (index >= rivals_.size()) return;
  const Value& rival = rivals_[index];
  row.find<Text>("lblName")->setText(rival["char_name"].text());
  row.find<Text>("lblLadder")
      ->setText(texts().formatMsg("LADDER_TIMES", {rival["rank"].integer()}));
  challenge::showHead(*this, row.find<ImageView>("imgIcon"), rival["head"].integer());
  challenge::showFrame(*this, row.find<ImageView>("imgFrame"), rival["frame"].integer());
}

}  // namespace hm
