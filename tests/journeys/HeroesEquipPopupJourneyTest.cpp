// The equipment tab's two popups at every window shape, the worn piece's and the bag piece's
// compared with it: each stands inside the tab, and its buttons and marks leave the piece's
// attribute lines readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HeroesScreenJourney.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/heroes/HeroEquipTab.h"
#include "app/views/inventory/EquipUpgradeView.h"
#include "engine/Director.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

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
    // The lines scroll inside their window when they are more than it shows.
    const Rect lines = popup.find("svLines")->worldBounds();
    expectInside(lines, bounds, "svLines");
    for (const auto& [name, box] : shown) {
      EXPECT_FALSE(box.intersects(lines))
          << name << " " << describe(box) << " over svLines " << describe(lines);
    }
  }

  // Hero 1 wears suit 1's pieces of `slots` in place of what it wore, the first of them with
  // `enchant`; `bag` more pieces of the suit lie in the bag.
  void wearSuit(const std::vector<int>& slots, const std::vector<int>& bag,
                const std::string& enchant = "") {
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      for (const int slot : slots) {
        const std::string column = "equip" + std::to_string(slot);
        context.store
            .prepare("UPDATE equips SET equip_hero = 0 WHERE guid = ? AND id = (SELECT " + column +
                     " FROM heroes WHERE guid = ? AND hero_id = ?)")
            .with(guid, guid, kGearedHero)
            .run();
        context.store
            .prepare(
                "INSERT INTO equips (guid, equip_id, equip_hero, equip_enchant) VALUES (?, ?, ?, "
                "?)")
            .with(guid, kSuitPieces[slot - 1], kGearedHero, slot == slots.front() ? enchant : "")
            .run();
        context.store
            .prepare("UPDATE heroes SET " + column +
                     " = last_insert_rowid() WHERE guid = ? AND hero_id = ?")
            .with(guid, kGearedHero)
            .run();
      }
      for (const int slot : bag) {
        context.store.prepare("INSERT INTO equips (guid, equip_id, equip_enchant) VALUES (?, ?, ?)")
            .with(guid, kSuitPieces[slot - 1], enchant)
            .run();
      }
    });
    reloadEquipment();
    reload<HeroProxy, HeroGetListSuccess>("the heroes loaded again");
  }
  // The lit lines of a piece's suit, as its detail shows them for the geared hero.
  int litLines(const Equip& piece) {
    int lit = 0;
    for (const AttributeLine& line :
         EquipUpgradeView::suitLines(piece, *heroes()->hero(), role().data())) {
      if (line.idx > 0 && line.color) ++lit;
    }
    return lit;
  }
  // The suit's plate of a detail: shown, naming the suit and its three counts.
  void expectSuitPlate(Widget& popup) {
    Widget* plate = popup.find("pnlSuit");
    ASSERT_TRUE(plate->visible()) << popup.name();
    std::string text;
    for (const auto& child : plate->children()) {
      if (auto* rich = dynamic_cast<RichText*>(child.get())) text += rich->plainText() + "\n";
    }
    const EquipSuitRow* row = role().data().content->equipment().suit(kSuit);
    EXPECT_NE(text.find(row->desc), std::string::npos) << text;
    for (const char* count : {"(2/4)", "(3/4)", "(4/4)"}) {
      EXPECT_NE(text.find(count), std::string::npos) << count << " in " << text;
    }
  }

  static constexpr int kSuit = 1;
  // Suit 1's sword, helmet, armour and boots, for slots 1 to 4.
  static constexpr int kSuitPieces[] = {381, 391, 401, 411};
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

// A worn suit piece enchanted three times, compared with another such piece: both details show
// their lines and their suit's plate, which the window scrolls to in full, at every shape.
TEST_P(HeroesEquipPopupJourney, SuitPlatesScrollIntoViewClearOfTheButtons) {
  const Size shape = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                       static_cast<int>(shape.height));
  enterHub();
  wearSuit({1, 2}, {1}, kEnchanted);
  openHeroes();
  selectHero(kGearedHero);
  tap("equip1");
  const auto& candidates = heroes()->equipment().candidates();
  const auto suited = std::find_if(candidates.begin(), candidates.end(),
                                   [](const auto& piece) { return piece->getSuit() == kSuit; });
  ASSERT_NE(suited, candidates.end());
  tapCell("tvCandidates", static_cast<size_t>(suited - candidates.begin()));
  settle();
  ASSERT_TRUE(showing("pnlEquipStorage"));
  const std::filesystem::path shots = ::testing::TempDir();
  screenshot(shots / ("heroes-suit-popups-" + shapeName(shape) + ".png"));
  Widget* worn = find("pnlEquip");
  Widget* bag = find("pnlEquipStorage");
  expectReadable(*worn, {"pnlDiff"});
  expectReadable(*bag, {"btnUpgrade", "btnUnload", "btnSell", "btn_close"});
  for (Widget* popup : {worn, bag}) {
    expectSuitPlate(*popup);
    auto* window = popup->find<ScrollView>("svLines");
    window->scrollToBottom();
    step();
    expectInside(popup->find("pnlSuit")->worldBounds(), window->worldBounds(),
                 std::string(popup->name()) + " pnlSuit");
  }
  screenshot(shots / ("heroes-suit-popups-scrolled-" + shapeName(shape) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeroesEquipPopupJourney, ::testing::ValuesIn(kWindowShapes),
                         ShapeName{});

}  // namespace
}  // namespace hm::test

namespace hm::test {
namespace {

class HeroesSuitJourney : public HeroesEquipPopupJourney {};

// One to four of the suit's pieces worn light none, the first, the first two and all three of
// its lines, in the worn piece's detail and in a bag piece's alike: the bag piece itself is not
// counted.
TEST_F(HeroesSuitJourney, SuitLinesLightByThePiecesOfTheSuitWorn) {
  enterHub();
  // The boots lie in the bag while fewer than four are worn; with all four on, a second sword.
  const struct {
    std::vector<int> worn;
    int bagSlot;
    int lit;
  } cases[] = {{{1}, 4, 0}, {{1, 2}, 4, 1}, {{1, 2, 3}, 4, 2}, {{1, 2, 3, 4}, 1, 3}};
  std::vector<int> wornSoFar;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.worn.size()) + " worn");
    std::vector<int> added;
    for (const int slot : c.worn) {
      if (std::find(wornSoFar.begin(), wornSoFar.end(), slot) == wornSoFar.end()) {
        added.push_back(slot);
      }
    }
    wornSoFar = c.worn;
    if (c.worn.size() == 4) {
      // The boots in the bag go on, and a second sword takes their place in the bag.
      realm().transact([this](realm::CommandContext& context) {
        context.store
            .prepare("DELETE FROM equips WHERE guid = ? AND equip_hero = 0 AND equip_id = ?")
            .with(role().getGUID(), kSuitPieces[3])
            .run();
      });
      wearSuit(added, {1});
    } else {
      wearSuit(added, added == c.worn ? std::vector<int>{4} : std::vector<int>{});
    }
    openHeroes();
    selectHero(kGearedHero);
    Hero* hero = heroes()->hero();
    ASSERT_NE(hero->getEquip(1), nullptr);
    ASSERT_EQ(hero->getEquip(1)->getSuit(), kSuit);
    tap("equip1");
    ASSERT_TRUE(showing("pnlEquip"));
    expectSuitPlate(*find("pnlEquip"));
    EXPECT_EQ(litLines(*hero->getEquip(1)), c.lit) << "the worn detail";
    if (c.bagSlot != 1) tap("equip" + std::to_string(c.bagSlot));
    const auto& candidates = heroes()->equipment().candidates();
    const auto suited = std::find_if(candidates.begin(), candidates.end(),
                                     [](const auto& piece) { return piece->getSuit() == kSuit; });
    ASSERT_NE(suited, candidates.end());
    const Equip& bagPiece = **suited;
    tapCell("tvCandidates", static_cast<size_t>(suited - candidates.begin()));
    ASSERT_TRUE(showing("pnlEquipStorage"));
    expectSuitPlate(*find("pnlEquipStorage"));
    EXPECT_EQ(litLines(bagPiece), c.lit) << "the bag detail";
    tap(find("topStrip")->find("btnClose"));
    step(3);
  }
}

}  // namespace
}  // namespace hm::test
