#include "app/views/guild/GuildBossView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/battle/battleView.h"
#include "app/views/common/BossAttack.h"
#include "app/views/common/DescView.h"
#include "app/views/common/RankPlace.h"
#include "app/views/social/SocialRows.h"
#include "base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(GuildBossView);

namespace {
constexpr const char* kRig = "heroes/BossGuild";
constexpr float kFigureScale = 0.82f;
}  // namespace

void GuildBossView::onCreate() {
  createUILayer("guild/guildBossView");
  initTopPanel();
  onTap("btnClose", [this] { close(); });
  onTap("btnTroop", [this] { app().showModal("TroopView", Value{{"troop_idx", 2}}); });
  onTap("btnStorage", [this] { app().showModal("StorageView"); });
  onTap("btnInn", [this] { app().showModal("InnView", Value::record()); });
  onTap("btnHero", [this] { app().showModal("HerosView", Value{{"type", 1}}); });
  onTap("btnDesc", [this] {
    if (const auto& content = role().data().content) {
      app().showModal<DescView>({.detail = content->rulePages().page(RulePageKind::Boss).detail});
    }
  });
  onTap("btnGo", [this] { fight(); });
  table_ = SocialRows::bind(
      *this, "svItems", "templatePanel", [this] { return params().info["list"].size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

void GuildBossView::onGuild() {
  listen(guild(), [this](const GuildBossFightSuccess& fought) {
    const int64_t bossId = params().info["boss"]["bossId"].integer(GuildProxy::kBossId);
    Value windows = Value::list();
    windows.push(Value{{"window", "GuildDetailView"}});
    windows.push(Value{{"window", kClass}, {"data", bossId}});
    auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
    battle->start("mainView", BattleStartData::make(BattleType::BossGuildBoss, fought.retval)
                                  .with("window_list", windows));
  });
}

void GuildBossView::refresh() {
  const Value& info = params().info;
  const Value& boss = info["boss"];
  const int64_t hp = boss["hp"].integer();
  const int64_t maxHp = boss["maxHp"].integer();
  Widget* bar = widget("pb_boss_hp");
  const std::string name = config().data()["boss_config"]["guild"]["name"].text();
  bar->find<Text>("lblName")->setText(name.empty() ? texts().msg("GUILD_BOSS_NAME") : name);
  bar->find<Text>("lbl_hp")->setText(std::to_string(hp) + "/" + std::to_string(maxHp));
  bar->find<ProgressBar>("pb_hp")->setPercent(
      maxHp > 0 ? static_cast<float>(std::clamp<int64_t>(hp * 100 / maxHp, 0, 100)) : 0.0f);

  const int64_t times = guild().guild() ? guild().guild()->bossTimes : 0;
  const Value& mine = info["my_info"];
  widget<Text>("lblDesc")->setText(mine.present()
                                       ? formatText(texts().msg("GUILD_BOSS_PALYER_INFO"),
                                                    {mine["ladder"], mine["damage"], times})
                                       : texts().msg("GUILD_BOSS_TIME") + std::to_string(times));
  showFigure(hp <= 0);
  widget("pnlNoRank")->setVisible(info["list"].empty());
  table_->reload(false);
  refreshFightButton();
  if (!ticking_) {
    ticking_ = true;
    every(1.0, [this] { refreshFightButton(); });
  }
}

// The boss stands facing the ranking, its feet on the stage's floor.
void GuildBossView::showFigure(bool fallen) {
  if (!figure_.standing()) {
    Widget* stage = widget("pnl_heroSkeleton");
    auto* still = widget<ImageView>("imgBoss");
    figure_.stand(*stage, *still, kRig, {stage->contentSize().width / 2, still->position().y},
                  {-kFigureScale, kFigureScale});
  }
  figure_.show(fallen);
}

void GuildBossView::refreshFightButton() {
  BossAttack::at(params().info, config().now(), texts()).showOn(*widget<Button>("btnGo"));
}

void GuildBossView::fillRow(Widget& row, size_t index) {
  const Value& entry = params().info["list"][index];
  const int64_t rank = entry["ladder"].integer(static_cast<int64_t>(index) + 1);
  RankPlace::show(*row.find<ImageView>("imgLadder"), *row.find<Text>("lblLadder"), rank);
  row.find<Text>("lblName")->setText(entry["char_name"].text());
  row.find<Text>("lblDps")->setText(entry["damage"].text());
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {entry["level"].toInt()}));
  SocialRows::showPortrait(role().data(), row, entry["head"].toInt(), entry["frame"].toInt());
}

// The cooldown is the server's to enforce: the button stays enabled during it.
void GuildBossView::fight() {
  if (!hasGuild()) return;
  const Value& boss = params().info["boss"];
  guild().bossFight(static_cast<int>(boss["bossId"].integer(GuildProxy::kBossId)),
                    boss["guildId"].integer());
}

}  // namespace hm
