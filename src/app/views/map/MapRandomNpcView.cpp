/*
 * Shows a wandering fighter's loot and up to three of its heroes, asks the realm for the fight,
 * and enters the battle scene when the result arrives. Everything shown but the name comes from
 * the data text in info(), cut at '|' into parts by position. A tap on btnBattle only sends the
 * request; the listener set in listenTo() does the scene change. Heroes with a rig file are scaled
 * by standInCard() to fit their card, the others get a still picture.
 */
#include "app/views/map/MapRandomNpcView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/battleView.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/map/StandReach.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapRandomNpcView);

namespace {

constexpr int kLineUp = 2;
constexpr int kAllOfThem = 1;
constexpr int kHeroes = 3;
constexpr float kHeroScale = 1.1f;
constexpr float kFigureScale = 0.55f;  // a rigged hero, standing in its card
constexpr const char* kStand = "stand";
constexpr float kCardMargin = 4;  // room kept between a figure and its card's edge
constexpr const char* kUnknownItem = "images/popup/icon_gear.png";

// The parts of the encounter's `data`: loot, (unused), loot mode, heroes.
enum Part : size_t { Loot = 0, Mode = 2, Heroes = 3 };

}  // namespace

// With an 80 by 80 icon and the gap of 25, icon 1 stands at (80, 40), icon 2 at (185, 40) and icon
// 3, the first of the next row, at (80, -65). An i below 1 is not meant to be passed.
Vec2 MapRandomNpcView::lootPlace(int i, Size icon) {
  const int column = (i - 1) % 2;
  const int row = (i - 1) / 2;
  return {icon.width + static_cast<float>(column) * (icon.width + kLootGap),
          icon.height / 2 - static_cast<float>(row) * (icon.height + kLootGap)};
}

void MapRandomNpcView::onCreate() {
  createUILayer("map/mapRandomNpcView");
  widget("lblLevel")->setVisible(false);
  widget("lblLevel1")->setVisible(false);
  // This icon is only the pattern for the loot; fill() makes each clone visible itself.
  widget("imgReward")->setVisible(false);
  onTap("btnClose", [this] { close(); });
  onTap("btnTroop", [this] {
    app().showModal("TroopView", Value{{"troop_idx", kLineUp}}, {.parent = this});
  });
  onTap("btnBattle", [this] { proxy().random_battle_npc(catalog(), widget("btnBattle")); });
}

// The figure must already be a child of its card, because the card's size and the figure's
// transform are both read through the parent.
void MapRandomNpcView::standInCard(SkeletonNode& figure) {
  figure.play(kStand, true);
  // Scale and position are reset before measuring, so the reach is taken at the rig's own scale,
  // already mirrored, with the origin at the card's corner. Measuring after a fit would apply that
  // fit a second time.
  figure.setScale(-1, 1);
  figure.setPosition({0, 0});
  const Size card = figure.parent()->contentSize();
  const Rect drawn = figure.parentTransform().applyToRect(standReach(figure));
  // With nothing drawn there is no size to divide by, so the figure keeps its full scale and
  // stands at the middle of the floor.
  if (drawn.width <= 0 || drawn.height <= 0) {
    figure.setPosition({card.width / 2, 0});
    return;
  }
  // The 1 keeps a small figure from being enlarged. For a card 200 by 300 and a reach 384 by 296,
  // the width gives 192 / 384 = 0.5 and the height 296 / 296 = 1, so the fit is 0.5.
  const float fit = std::min({1.f, (card.width - 2 * kCardMargin) / drawn.width,
                              (card.height - kCardMargin) / drawn.height});
  figure.setScale(-fit, fit);
  // The measured offsets shrink with the figure, hence the factor. With a card 200 wide, a fit of
  // 0.5, a centre at x 20 and a bottom at -30, the figure goes to (90, 15), which brings its drawn
  // centre to 100 and its lowest point to 0.
  figure.setPosition({card.width / 2 - fit * drawn.center().x, -fit * drawn.bottom()});
}

void MapRandomNpcView::fill() {
  const std::vector<std::string> parts = split(info()["data"].text(), '|');
  // A missing part reads as empty text, so short data gives no loot or heroes, and a missing mode
  // falls back to 0, which shows the MAP_WANDERER_ONE text.
  const auto part = [&parts](Part at) { return at < parts.size() ? parts[at] : std::string(); };
  Node* loot = widget("pnlLoot");
  const Node* templ = loot->find("imgReward");
  const Size size = templ->contentSize();
  int i = 0;
  for (RewardEntry& entry : config().itemStrToList(part(Loot))) {
    auto* copy = static_cast<ImageView*>(loot->addChild(templ->clone()));
    copy->setVisible(true);
    copy->setPosition(lootPlace(++i, size));
    if (!Director::instance().textures().has(entry.url)) entry.url = kUnknownItem;
    ItemIcon::bind(*this, *copy, entry);
  }
  widget<Text>("lblLoot1")
      ->setText(texts().tip(toInteger(part(Mode), 0) == kAllOfThem ? "MAP_WANDERER_ALL"
                                                                   : "MAP_WANDERER_ONE"));
  const std::vector<std::string> heroes = split(part(Heroes), ',');
  for (int h = 1; h <= kHeroes; ++h) {
    Node* place = widget("imgHero" + std::to_string(h))->find("pnl_skeleton");
    // Emptying the place first keeps a second fill from stacking one figure on another.
    place->removeAllChildren();
    const size_t at = static_cast<size_t>(h - 1);
    const HeroRow* hero =
        at < heroes.size() ? role().data().heroes->hero(static_cast<int>(toInteger(heroes[at], 0)))
                           : nullptr;
    if (hero == nullptr) continue;
    const std::string rig = "heroes/" + hero->getSkin();
    // The rig file is looked for before a SkeletonNode is built from it; without the file the
    // still picture below is used.
    if (Director::instance().paths().exists("rigs/" + rig + ".json")) {
      standInCard(*place->addChild(std::make_unique<SkeletonNode>(rig, kFigureScale)));
      continue;
    }
    auto* figure = place->add<ImageView>("images/heros/" + hero->getSkin() + ".png");
    figure->setPosition({place->contentSize().width / 2, place->contentSize().height / 2});
    figure->setScale(kHeroScale);
  }
  widget<Text>("lblName")->setText(info()["char_name"].text());
}

void MapRandomNpcView::listenTo(const std::shared_ptr<MapProxy>& proxy) {
  listen(proxy, [this](const MapRandomNpc& event) {
    auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
    battle->start("MapView", BattleStartData::make(BattleType::RandomNPCNew, event.retval)
                                 .with("catalog", event.catalog));
  });
}

}  // namespace hm
