// The worn piece's popup on the equipment tab, at every window shape: it stands inside the
// tab, and its buttons leave the piece's attribute lines readable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HeroesScreenJourney.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

std::string describe(const Rect& r) {
  return "(" + std::to_string(r.left()) + ", " + std::to_string(r.bottom()) + ") - (" +
         std::to_string(r.right()) + ", " + std::to_string(r.top()) + ")";
}

class HeroesEquipPopupJourney : public HeroesScreenJourney,
                                public ::testing::WithParamInterface<Size> {};

TEST_P(HeroesEquipPopupJourney, TheWornPiecePopupStandsInsideTheTabClearOfItsAttributes) {
  const Size shape = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                       static_cast<int>(shape.height));
  enterHub();
  // The worn sword carries three enchantments and the hero it is kept for: the longest list
  // of lines a piece shows.
  const int64_t guid = role().getGUID();
  const int sword = savedHero(kGearedHero, "equip1");
  ASSERT_GT(sword, 0);
  realm().transact([guid, sword](realm::CommandContext& context) {
    context.store
        .prepare("UPDATE equips SET equip_enchant = '33 10 34 10 35 10' WHERE guid = ? AND id = ?")
        .with(guid, sword)
        .run();
  });
  reloadEquipment();
  openHeroes();
  selectHero(kGearedHero);
  tap("equip1");
  settle();
  ASSERT_TRUE(showing("pnlEquip"));
  screenshot(std::filesystem::path(::testing::TempDir()) /
             ("heroes-equip-popup-" + shapeName(shape) + ".png"));
  Widget* popup = find("pnlEquip");
  Widget* tab = find("tabsBack");
  ASSERT_NE(tab, nullptr);
  const Rect inside = tab->worldBounds();
  const Rect bounds = popup->worldBounds();
  EXPECT_GE(bounds.left(), inside.left()) << describe(bounds) << " in " << describe(inside);
  EXPECT_LE(bounds.right(), inside.right()) << describe(bounds) << " in " << describe(inside);
  EXPECT_GE(bounds.bottom(), inside.bottom()) << describe(bounds) << " in " << describe(inside);
  EXPECT_LE(bounds.top(), inside.top()) << describe(bounds) << " in " << describe(inside);
  const std::string shown = textOf("lblAttrs") + "\n" + textOf("lblAttrsMore");
  EXPECT_NE(shown.find("智力：+10"), std::string::npos) << shown;
  for (const char* column : {"lblAttrs", "lblAttrsMore"}) {
    Widget* attrs = popup->find(column);
    ASSERT_NE(attrs, nullptr) << column;
    const Rect lines = attrs->worldBounds();
    EXPECT_GE(lines.bottom(), bounds.bottom()) << column << " " << describe(lines);
    EXPECT_LE(lines.right(), bounds.right()) << column << " " << describe(lines);
    for (const char* name : {"btnUpgradeEquip", "btnUnload", "btn_close"}) {
      Widget* button = popup->find(name);
      ASSERT_NE(button, nullptr) << name;
      if (!button->visible()) continue;
      const Rect b = button->worldBounds();
      EXPECT_FALSE(b.intersects(lines))
          << name << " " << describe(b) << " over " << column << " " << describe(lines);
      EXPECT_GE(b.left(), inside.left()) << name << " " << describe(b);
      EXPECT_LE(b.right(), inside.right()) << name << " " << describe(b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeroesEquipPopupJourney,
                         ::testing::Values(Size{960, 640}, Size{960, 720}, Size{1496, 640}),
                         namedByShape);

}  // namespace
}  // namespace hm::test
