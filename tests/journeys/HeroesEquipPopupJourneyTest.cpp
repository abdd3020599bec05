// The equipment tab's two popups at every window shape, the worn piece's and the bag piece's
// compared with it: each stands inside the tab, and its buttons and marks leave the piece's
// attribute lines readable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeroesScreenJourney.h"
#include "app/views/heroes/HeroEquipTab.h"
#include "engine/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

// Three enchantments besides a piece's own lines, and the hero it is kept for: the longest
// list of lines a piece shows.
constexpr const char* kEnchanted = "33 10 34 10 35 10";

class HeroesEquipPopupJourney : public HeroesScreenJourney,
                                public ::testing::WithParamInterface<Size> {
 protected:
  void expectInside(const Rect& box, const Rect& room, const std::string& what) {
    EXPECT_GE(box.left(), room.left()) << what << " " << describe(box) << " in " << describe(room);
    EXPECT_LE(box.right(), room.right())
        << what << " " << describe(box) << " in " << describe(room);
    EXPECT_GE(box.bottom(), room.bottom())
        << what << " " << describe(box) << " in " << describe(room);
    EXPECT_LE(box.top(), room.top()) << what << " " << describe(box) << " in " << describe(room);
  }

  // A piece's popup stands inside the tab; its two columns of lines stand inside it and clear
  // of what else it shows; its buttons stand inside the tab and clear of each other.
  void expectReadable(Widget& popup, const std::vector<std::string>& others) {
    const Rect inside = find("tabsBack")->worldBounds();
    const Rect bounds = popup.worldBounds();
    expectInside(bounds, inside, popup.name());
    std::vector<std::pair<std::string, Rect>> shown;
    for (const std::string& name : others) {
      Widget* other = popup.find(name);
      ASSERT_NE(other, nullptr) << name;
      if (other->visible()) shown.emplace_back(name, other->worldBounds());
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      expectInside(shown[i].second, inside, shown[i].first);
      for (size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
            << shown[i].first << " " << describe(shown[i].second) << " over " << shown[j].first
            << " " << describe(shown[j].second);
      }
    }
    for (const char* column : {"lblAttrs", "lblAttrsMore"}) {
      const Rect lines = popup.find(column)->worldBounds();
      expectInside(lines, bounds, column);
      for (const auto& [name, box] : shown) {
        EXPECT_FALSE(box.intersects(lines))
            << name << " " << describe(box) << " over " << column << " " << describe(lines);
      }
    }
  }
};

TEST_P(HeroesEquipPopupJourney, BothPiecesPopupsStandInsideTheTabClearOfTheirLines) {
  const Size shape = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                       static_cast<int>(shape.height));
  enterHub();
  // The worn sword and a second one in the bag, each enchanted three times.
  const int64_t guid = role().getGUID();
  const int sword = savedHero(kGearedHero, "equip1");
  ASSERT_GT(sword, 0);
  realm().transact([guid, sword](realm::CommandContext& context) {
    context.store.prepare("UPDATE equips SET equip_enchant = ? WHERE guid = ? AND id = ?")
        .with(kEnchanted, guid, sword)
        .run();
    context.store
        .prepare(
            "INSERT INTO equips (guid, equip_id, equip_enchant) "
            "SELECT guid, equip_id, equip_enchant FROM equips WHERE guid = ? AND id = ?")
        .with(guid, sword)
        .run();
  });
  reloadEquipment();
  openHeroes();
  selectHero(kGearedHero);
  tap("equip1");
  settle();
  ASSERT_TRUE(showing("pnlEquip"));
  const std::filesystem::path shots = ::testing::TempDir();
  screenshot(shots / ("heroes-equip-popup-" + shapeName(shape) + ".png"));
  Widget* worn = find("pnlEquip");
  EXPECT_NE((textOf("lblAttrs") + "\n" + textOf("lblAttrsMore")).find("智力：+10"),
            std::string::npos);
  expectReadable(*worn, {"btnUpgradeEquip", "btnUnload", "btn_close"});

  // The bag's sword, compared with the worn one above it.
  ASSERT_FALSE(heroes()->equipment().candidates().empty());
  tapCell("tvCandidates", 0);
  settle();
  ASSERT_TRUE(showing("pnlEquipStorage"));
  screenshot(shots / ("heroes-bag-popup-" + shapeName(shape) + ".png"));
  Widget* bag = find("pnlEquipStorage");
  const std::string bagLines =
      bag->find<Text>("lblAttrs")->text() + "\n" + bag->find<Text>("lblAttrsMore")->text();
  EXPECT_NE(bagLines.find("智力：+10"), std::string::npos) << bagLines;
  expectReadable(*bag, {"btnUpgrade", "btnUnload", "btnSell", "btn_close"});
  ASSERT_TRUE(showing("pnlDiff"));
  expectReadable(*worn, {"pnlDiff"});
  // Each mark of the comparison names its own attribute.
  const char* const attributes[] = {"生命", "攻击", "物防", "魔防"};
  for (int id = 1; id <= 4; ++id) {
    const std::string mark = "lblDiffName" + std::to_string(id);
    EXPECT_EQ(worn->find<Text>(mark)->text(), attributes[id - 1]) << mark;
  }
  EXPECT_FALSE(worn->worldBounds().intersects(bag->worldBounds()))
      << describe(worn->worldBounds()) << " over " << describe(bag->worldBounds());
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeroesEquipPopupJourney, ::testing::ValuesIn(kWindowShapes),
                         ShapeName{});

}  // namespace
}  // namespace hm::test
