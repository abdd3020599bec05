/*
 * Draws one boss record, kept whole in data_, and sends the attack. Each update replaces the
 * record and runs show, which fills the health, ranking and own place, sets the figure and starts
 * a one-second timer on its first run. The timer touches only the attack button, whose state is
 * worked out anew from the record and the server time. A successful fight leaves for the battle
 * scene and takes along the windows to open afterwards.
 */
#include "app/views/challenge/BossView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/BossProxy.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/common/BossAttack.h"
#include "app/views/common/DescView.h"
#include "app/views/common/RankPlace.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(BossView);

namespace {

constexpr const char* kRig = "heroes/BossDragon";
constexpr float kFigureScale = 0.42f;
constexpr float kFigureFloor = 78;  // above the health bar

}  // namespace

void BossView::onCreate() {
  createUILayer("challenge/bossView");
  initTopPanel();
  boss_ = app().createProxy<BossProxy>();
  listen(boss_, [this](const BossFightSuccess& fight) {
    const int64_t bossId = data_["boss"]["bossId"].integer();
    // The list names the map first and the boss second, each with its own data. Both values are
    // read from data_ when the fight reply arrives, so the record must still hold the boss and the
    // map_catalog it was opened with.
    Value windows = Value::list(
        {Value{{"window", "MainMapView"}, {"data", Value{{"map_catalog", data_["map_catalog"]}}}},
         Value{{"window", "BossView"}, {"data", bossId}}});
    challenge::enterBattle(*this, "mainView", BattleType::BossFixed, fight.retval,
                           Value{{"window_list", windows}});
  });
  list_ = widget<TableView>("svList");
  TemplateCell::useTemplate(*list_, "pnlTemplate",
                            {.count = [this] { return ranking_.size(); },
                             .fill = [this](Widget& row, size_t index) { fillRow(row, index); }});
  onTap("btnTroop", [this] { app().showModal("TroopView", Value{{"troop_idx", 2}}); });
  onTap("btnStorage", [this] { app().showModal("StorageView", {}, {.deferred = true}); });
  onTap("btnInn", [this] { app().showModal("InnView", Value::record()); });
  onTap("btnHero", [this] {
    app().showModal("HerosView", Value{{"type", 1}}, {.deferred = true});
  });
  onTap("btnDesc", [this] {
    app().showModal<DescView>(
        {.detail = role().data().content->rulePages().page(RulePageKind::Boss).detail});
  });
  onTap("btnGo", [this] { boss_->fight(data_["boss"]["bossId"].integer()); });
}

// The new record replaces the old one completely; only ranking_ carries over, when the new record
// has no list.
void BossView::update(const Value& data) {
  data_ = data;
  show();
}

void BossView::show() {
  const Value& boss = data_["boss"];
  widget<Text>("lblBossName")->setText(config().data()["boss_config"]["world"]["name"].text());
  // Both numbers are read as integers for the label, and the bar gets their ratio in percent: 250
  // of 1000 gives 25.
  const int64_t hp = boss["hp"].integer();
  const int64_t maxHp = boss["maxHp"].integer();
  widget<Text>("lblHp")->setText(std::to_string(hp) + "/" + std::to_string(maxHp));
  // Multiplied first, and a boss of no health shows an empty bar.
  widget<ProgressBar>("pbHp")->setPercent(
      maxHp > 0 ? static_cast<float>(static_cast<double>(hp) * 100 / static_cast<double>(maxHp))
                : 0);
  // The count and fill callbacks read ranking_, so it is set before the reload. A record without a
  // list keeps the ranking already shown.
  if (data_["list"].present()) {
    ranking_ = data_["list"];
    list_->reload(false);
  }
  widget("pnlNoRank")->setVisible(ranking_.empty());
  const Value& mine = data_["my_info"];
  widget("pnlMine")->setVisible(mine.present());  // no empty bar before the first fight
  widget<Text>("lblDesc")->setText(
      mine.present() ? texts().formatMsg("BOSS_PALYER_INFO", {mine["ladder"], mine["damage"]})
                     : std::string());
  // No health left means the boss is shown fallen; a later record with health above zero stands it
  // up again through the same call.
  showFigure(hp <= 0);
  // show runs on every update, but the timer may be started only once.
  if (!ticking_) {
    ticking_ = true;
    every(1, [this] { showTime(); });
  }
  // Called directly as well, so the button matches the new record without waiting for the next
  // tick.
  showTime();
}

// The dragon faces the ranking (our rigs face right), its feet above the health bar.
void BossView::showFigure(bool fallen) {
  // The figure is placed on the stage once, in the middle of its width; later calls skip this and
  // only switch between standing and fallen.
  if (!figure_.standing()) {
    Widget* stage = widget("pnlBoss");
    figure_.stand(*stage, *widget<ImageView>("imgBoss"), kRig,
                  {stage->contentSize().width / 2, kFigureFloor}, {kFigureScale, kFigureScale});
  }
  figure_.show(fallen);
}

// Nothing is counted down in a member: the state is derived from the record and the current server
// time on each call, so a late or missed tick cannot make it drift.
void BossView::showTime() {
  BossAttack::at(data_, config().now(), texts()).showOn(*widget<Button>("btnGo"));
}

void BossView::fillRow(Widget& row, size_t index) {
  if (index >= ranking_.size()) return;
  const Value& entry = ranking_[index];
  // An entry without a place of its own takes its position in the list, counted from 1: index 0
  // becomes place 1.
  const int64_t rank =
      entry["ladder"].present() ? entry["ladder"].integer() : static_cast<int64_t>(index + 1);
  RankPlace::show(*row.find<ImageView>("imgLadder"), *row.find<Text>("lblLadder"), rank);
  row.find<Text>("lblName")->setText(entry["char_name"].text());
  row.find<Text>("lblDamage")->setText(entry["damage"].text());
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {entry["level"].toInt()}));
  challenge::showHead(*this, row.find<ImageView>("imgIcon"), entry["head"].integer());
  challenge::showFrame(*this, row.find<ImageView>("imgFrame"), entry["frame"].integer());
}

}  // namespace hm
