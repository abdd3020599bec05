// The hero screen's header at every window shape: each hero's figure stands in the room
// between the two columns of equipment slots, clear of the slots, their "+1" marks and the
// header's words, through its whole idle loop; the star-up button with its caption stands
// clear of the tab buttons above it; the relations' rows hold their words; and what a hero not
// yet owned cannot do stands grey.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HeroesScreenJourney.h"
#include "app/models/Role.h"
#include "app/views/heroes/HeroRoster.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"
#include "support/StoreWrite.h"

namespace hm::test {
namespace {

constexpr int kLoopFrames = 60;  // two seconds of the idle loop
constexpr const char* kTabButtons[] = {"btn_skill", "btn_fate", "btn_upgrade", "btn_relation"};
// What stands around the figure: the header's words and buttons, and the six slots.
constexpr const char* kAround[] = {"lblName",       "lblStage", "starRow",  "btnSkin",    "imgType",
                                   "lblLevelTitle", "lblLevel", "expTrack", "btn_levelUp"};

Rect united(const Rect& a, const Rect& b) {
  const float left = std::min(a.left(), b.left());
  const float bottom = std::min(a.bottom(), b.bottom());
  return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

class HeroesHeaderJourney : public HeroesScreenJourney, public ::testing::WithParamInterface<Size> {
 protected:
  // The slots and the header's widgets the figure must leave alone, by name.
  std::vector<std::pair<std::string, Rect>> around() const {
    std::vector<std::pair<std::string, Rect>> boxes;
    for (int slot = 1; slot <= 6; ++slot) {
      const std::string name = "equip" + std::to_string(slot);
      Widget* panel = find(name);
      if (!panel) continue;
      boxes.emplace_back(name, panel->worldBounds());
      if (Widget* mark = panel->find("lblStage"); mark && mark->visible()) {
        boxes.emplace_back(name + ".lblStage", mark->worldBounds());
      }
    }
    for (const char* name : kAround) {
      if (Widget* widget = find(name)) boxes.emplace_back(name, widget->worldBounds());
    }
    return boxes;
  }
};

TEST_P(HeroesHeaderJourney, FiguresSlotsBadgesAndButtonsStandApart) {
  const Size size = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(size.width), static_cast<int>(size.height));
  enterHub();
  // The bear's worn pieces refined once, so that each slot shows its "+1".
  writeStore(realm(), "UPDATE equips SET equip_stage = 1 WHERE guid = ? AND equip_hero = ?",
             role().getGUID(), kGearedHero);
  reloadEquipment();
  openHeroes();
  selectHero(kGearedHero);
  ASSERT_TRUE(showing("equip1"));
  ASSERT_TRUE(find("equip1")->find("lblStage")->visible());

  // The star-up button, its caption below it, and the tab buttons above.
  Widget* starUp = find("btn_upStar");
  ASSERT_NE(starUp, nullptr);
  const Rect star = united(starUp->worldBounds(), starUp->find("lblDescStar")->worldBounds());
  for (const char* name : kTabButtons) {
    Widget* button = find(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->worldBounds().intersects(star))
        << "btn_upStar " << describe(star) << " over " << name << " "
        << describe(button->worldBounds());
  }

  // The bear on every tab, for the eye; each tab's buttons stand on the page behind the tabs,
  // clear of its carved frame.
  const std::filesystem::path shots = ::testing::TempDir();
  constexpr float kFrame = 10;  // points of the page's frame at each side
  for (const char* name : kTabButtons) {
    tap(name);
    settle();
    const Rect page = find("tabsBack")->worldBounds();
    const Rect inner{page.x + kFrame, page.y + kFrame, page.width - 2 * kFrame,
                     page.height - 2 * kFrame};
    std::function<void(const Node&)> buttonsInside = [&](const Node& node) {
      if (!node.visible()) return;
      if (dynamic_cast<const Button*>(&node)) {
        const Rect box = node.worldBounds();
        EXPECT_TRUE(box.left() >= inner.left() && box.right() <= inner.right() &&
                    box.bottom() >= inner.bottom() && box.top() <= inner.top())
            << node.name() << " " << describe(box) << " overhangs the page " << describe(inner)
            << " on the tab " << name;
        return;
      }
      for (const auto& child : node.children()) buttonsInside(*child);
    };
    for (const char* tab : {"skillPnl", "upgradePnl", "fatePnl", "sumingPnl"}) {
      if (const Node* panel = heroes()->Node::find(tab)) buttonsInside(*panel);
    }
    screenshot(shots /
               ("heroes-header-" + std::string(name) + "-" + shapeName(GetParam()) + ".png"));
  }
  // The relations tab, shown last: each row holds its name over its whole description, and
  // the rows stand one under the other.
  auto* relations = dynamic_cast<ScrollView*>(find("svRelations"));
  ASSERT_NE(relations, nullptr);
  const auto& rows = relations->content().children();
  ASSERT_GT(rows.size(), 1u);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* row = dynamic_cast<Widget*>(rows[i].get());
    ASSERT_NE(row, nullptr);
    const Rect box = row->worldBounds();
    const Rect name = row->find("lblName")->worldBounds();
    const Rect desc = row->children().back()->worldBounds();
    EXPECT_FALSE(name.intersects(desc)) << describe(name) << " over " << describe(desc);
    EXPECT_GE(desc.bottom(), box.bottom()) << "row " << i << " " << describe(desc);
    EXPECT_LE(name.top(), box.top()) << "row " << i << " " << describe(name);
    if (i > 0) {
      const Rect above = static_cast<Widget*>(rows[i - 1].get())->worldBounds();
      EXPECT_LE(box.top(), above.bottom() + 0.5f) << "row " << i;
    }
  }
  tap("equip1");
  settle();
  screenshot(shots / ("heroes-header-equip-" + shapeName(GetParam()) + ".png"));

  // Every hero of the roster's last catalog, owned or not.
  tap("btn_team_5");
  settle();
  int looked = 0;
  for (const auto& entry : heroes()->roster().entries()) {
    if (entry.troopCell) continue;
    heroes()->select(entry.hero);
    step();
    // What a hero not yet owned cannot do stands grey: its stage-up tab, its skills' buttons.
    const bool owned = role().getHeroByHeroId(entry.hero->getHeroId()) != nullptr;
    for (const char* name : {"btn_upgrade", "btnSkillUp", "btnReset"}) {
      auto* button = dynamic_cast<Button*>(find(name));
      ASSERT_NE(button, nullptr) << name;
      EXPECT_EQ(button->dimmed(), !owned) << name << " of hero " << entry.hero->getHeroId();
    }
    auto* figure = dynamic_cast<SkeletonNode*>(find("pnl_skeleton")->findOptional<Node>("figure"));
    if (!figure) continue;
    ++looked;
    const std::string who = entry.hero->getBasicData()->getSkin();
    const auto boxes = around();
    for (int frame = 0; frame < kLoopFrames; ++frame, figure->advance(1.0 / 30)) {
      const Rect drawn = figure->worldTransform().applyToRect(figure->poseBounds());
      ASSERT_GT(drawn.width, 0) << who;
      for (const auto& [name, box] : boxes) {
        EXPECT_FALSE(drawn.intersects(box)) << who << " " << describe(drawn) << " over " << name
                                            << " " << describe(box) << " at frame " << frame;
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(looked, 20) << "the heroes' figures were found";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeroesHeaderJourney, ::testing::ValuesIn(kWindowShapes),
                         ShapeName{});

}  // namespace
}  // namespace hm::test
