/*
 * Shows a challenger with its loot and three difficulty buttons, and sends the chosen difficulty
 * to the realm. fill() joins two sources: random_id in info() leads to the battle row for name,
 * level, figure and loot, while data holds one bonus id for each button. challenge() sends the
 * request and handles no reply.
 */
#include "app/views/map/MapNpcView.h"

#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/common/ItemIcon.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapNpcView);

namespace {

constexpr float kHeroScale = 0.9f;

// The bonus id that stands for no bonus; it is also the fallback for a word that is not a number.
constexpr int kNoBonus = 1;
constexpr float kLootGap = 25;
constexpr const char* kUnknownItem = "images/popup/icon_gear.png";

}  // namespace

void MapNpcView::onCreate() {
  createUILayer("map/mapNpcView");
  onTap("btnClose", [this] { close(); });
  for (int sort = 1; sort <= 3; ++sort) {
    onTap("btnBattle" + std::to_string(sort), [this, sort] { challenge(sort); });
  }
}

void MapNpcView::fill() {
  const EncounterTables& encounters = role().data().content->encounters();
  const RandomBattleRow* row = encounters.battle(info()["random_id"].toInt());
  const std::vector<std::string> bonuses = splitWords(info()["data"].text());
  for (int sort = 1; sort <= 3; ++sort) {
    const size_t at = static_cast<size_t>(sort - 1);
    // The word at position sort - 1 is that button's bonus id, and a missing word counts as 1.
    // With the words 1 and 7, button 1 gets an empty label, button 2 the text of bonus 7, and
    // button 3 an empty label again.
    const int id = at < bonuses.size() ? static_cast<int>(toInteger(bonuses[at], kNoBonus)) : 1;
    const RandomRewardRow* bonus = id != kNoBonus ? encounters.bonus(id) : nullptr;
    widget("btnBattle" + std::to_string(sort))
        ->find<Text>("lblAdd")
        ->setText(bonus ? bonus->desc : std::string());
  }
  // The button labels come from info(), not from this row, so they are already set when an unknown
  // battle ends the filling here.
  if (row == nullptr) return;
  widget<Text>("lblName")->setText(row->name);
  widget<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {row->level}));
  widget<Text>("lblDesc")->setText(row->desc);
  if (const HeroRow* hero = role().data().heroes->hero(row->hero_id)) {
    if (!showRig("heroes/" + hero->getSkin(), "stand", kHeroScale)) {
      showFigure("images/heros/" + hero->getSkin() + ".png")->setScale(1);
    }
  }
  Node* loot = widget("pnlLoot");
  const Node* templ = loot->find("imgReward");
  const Size size = templ->contentSize();
  // Icons stand in one row: with a template 80 wide and the gap of 25, their x positions are 40,
  // 145 and 250.
  float x = size.width / 2;
  for (RewardEntry& entry : config().itemStrToList(row->show_loots)) {
    auto* copy = static_cast<ImageView*>(loot->addChild(templ->clone()));
    copy->setVisible(true);
    copy->setPosition({x, size.height / 2});
    if (!Director::instance().textures().has(entry.url)) entry.url = kUnknownItem;
    ItemIcon::bind(*this, *copy, entry);
    x += size.width + kLootGap;
  }
}

void MapNpcView::challenge(int sort) {
  // Buttons count from 1 and the config list from 0, so button 3 reads entry 2.
  const Value& raise = config().data()["random_npc_diff"][static_cast<size_t>(sort - 1)];
  proxy().random_battle_start(catalog(), sort, raise.integer(),
                              widget("btnBattle" + std::to_string(sort)));
}

void MapNpcView::listenTo(const std::shared_ptr<MapProxy>& /*proxy*/) {
  // The region map, which shares the service, enters the fight.
}

}  // namespace hm
