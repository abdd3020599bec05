// The winners' experience lines after a won stage: each hero's level and gain read apart, no
// hero's line runs into a neighbour's, and the victory window's banner, rays, stars and loot
// leave every line in sight, at every window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "app/frame/ViewBase.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/SoldierSprite.h"
#include "app/views/battle/VictoryWalk.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "realm/commands/BattleFights.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

// What a node draws, in window points: its own box and every visible child's.
Rect drawnBox(const Node& node) {
  Rect box;
  const auto add = [&box](const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    if (box.width <= 0) {
      box = r;
      return;
    }
    const float l = std::min(box.left(), r.left());
    const float b = std::min(box.bottom(), r.bottom());
    box = {l, b, std::max(box.right(), r.right()) - l, std::max(box.top(), r.top()) - b};
  };
  if (const auto* figure = dynamic_cast<const SkeletonNode*>(&node)) {
    add(figure->worldTransform().applyToRect(figure->poseBounds()));
  } else if (node.contentSize().width > 0) {
    add(node.worldTransform().applyToRect(
        {0, 0, node.contentSize().width, node.contentSize().height}));
  }
  for (const auto& child : node.children()) {
    if (child->visible()) add(drawnBox(*child));
  }
  return box;
}

Rect worldOf(const Node& node) {
  return node.worldTransform().applyToRect(
      {0, 0, node.contentSize().width, node.contentSize().height});
}

std::string describe(const Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" +
         std::to_string(static_cast<int>(r.height));
}

class VictoryLines : public BattleScene {
 protected:
  std::vector<const VictoryWalk*> walks() const {
    std::vector<const VictoryWalk*> out;
    for (const auto& unit : battle()->fight()->units()) {
      if (unit->getSide() != 1) continue;
      const SoldierSprite* sprite = battle()->stage()->spriteOf(*unit);
      if (sprite && sprite->victory() && sprite->victory()->expPanel()) {
        out.push_back(sprite->victory());
      }
    }
    return out;
  }
};

TEST_F(VictoryLines, EachHerosLineReadsApartAndTheWindowLeavesItInSight) {
  for (const Size window : kWindowShapes) {
    const std::string size = shapeName(window);
    SCOPED_TRACE(size);
    Director::instance().resizeOffscreen(static_cast<int>(window.width),
                                         static_cast<int>(window.height));
    // The player's own heroes, three in front and the others waiting as backups: the realm
    // pays each one its experience, and they walk to their places side by side.
    std::vector<int> owned;
    for (const auto& hero : role().getHeros()) owned.push_back(hero->getHeroId());
    ASSERT_GE(owned.size(), 4u);
    owned.resize(std::min<size_t>(owned.size(), 6));
    const std::vector<int> front(owned.begin(), owned.begin() + 3);
    const std::vector<int> backups(owned.begin() + 3, owned.end());
    const size_t heroes = owned.size();
    const BattleRecord record = duel(front, {400}, 40, 1, backups);
    fightStarted(realm::FightKind::MapNpc, realm::pointKey(1, 5), record, Value{{"hero_exp", 150}});
    enter(BattleType::NPC, record, Value{{"catalog", 1}, {"mapid", 5}}, "mainView",
          Value{{"background", 2}});
    waitForLoading();
    fightToTheEnd();
    stepUntil(
        [this, heroes] {
          const auto lines = walks();
          return lines.size() == heroes &&
                 std::all_of(lines.begin(), lines.end(),
                             [](const VictoryWalk* w) { return w->gainLabel()->visible(); });
        },
        300, "the experience lines");
    step(2);
    shoot("victory_lines_" + size + ".png");
    const std::vector<const VictoryWalk*> lines = walks();
    for (size_t i = 0; i < lines.size(); ++i) {
      const Rect level = worldOf(*lines[i]->levelLabel());
      const Rect gain = worldOf(*lines[i]->gainLabel());
      EXPECT_FALSE(level.intersects(gain))
          << "hero " << i << ": level " << describe(level) << ", gain " << describe(gain);
      for (size_t j = 0; j < lines.size(); ++j) {
        if (i == j) continue;
        const Rect other = drawnBox(*lines[j]->expPanel());
        EXPECT_FALSE(level.intersects(other) || gain.intersects(other))
            << "hero " << i << " runs into hero " << j << "'s line " << describe(other);
      }
    }
    // Once filled, each bar as the field shows it; the window must leave it as it was.
    stepUntil([this] { return screen("BattleResultWinView") != nullptr; }, 300, "the fill's end");
    std::vector<Rect> bars;
    bars.reserve(lines.size());
    for (const VictoryWalk* line : lines) bars.push_back(worldOf(*line->barNode()));
    stepUntil([this] { return showing("btnClose"); }, 300, "the win window");
    step(30);  // the banner, the rays and the loot come in
    shoot("victory_window_" + size + ".png");
    // Drawn over the window's veil, rays and banner, where it stood on the field.
    const ViewBase* result = screen("BattleResultWinView");
    for (size_t i = 0; i < lines.size(); ++i) {
      const Rect now = worldOf(*lines[i]->barNode());
      EXPECT_NEAR(now.x, bars[i].x, 0.5) << "hero " << i << "'s bar stays put";
      EXPECT_NEAR(now.y, bars[i].y, 0.5) << "hero " << i << "'s bar stays put";
      const Node* line = lines[i]->expPanel();
      ASSERT_TRUE(result->isAncestorOf(line)) << "hero " << i << "'s line stands over the window";
      for (const auto& part : result->children()) {
        const bool aLine = std::any_of(lines.begin(), lines.end(), [&part](const VictoryWalk* w) {
          return w->expPanel() == part.get();
        });
        if (!aLine) {
          EXPECT_LT(part->localZ(), line->localZ()) << "hero " << i;
        }
      }
    }
    tap("btnClose");
    stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  }
}

}  // namespace
}  // namespace hm::test
