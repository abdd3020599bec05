// The bag as a player uses it against the real realm: boxes opened from the use popup pay
// what the reward popup shows, a whole stack sold brings its gold and leaves the grid, and
// a stack that is gone can be neither used nor sold.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "HeroesJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Equip.h"
#include "app/models/Hero.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/battleView.h"
#include "app/views/challenge/GladiatorArenaView.h"
#include "app/views/heroes/HeroEquipTab.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HerosView.h"
#include "app/views/inventory/GetItemPathView.h"
#include "app/views/inventory/ItemQuantityPopups.h"
#include "app/views/inventory/MeltingView.h"
#include "app/views/inventory/StorageView.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "platform/Settings.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"
#include "tables/content/ItemTable.h"

namespace hm::test {
namespace {

constexpr int kWoodenChest = 5001;
constexpr int kBeastFang = 4004;
constexpr int64_t kFangPrice = 30;
constexpr int kGoodsTab = 2;  // goods and usable items
constexpr int kMaterialsTab = 1;
constexpr int64_t kGranted = 100000;  // melting points enough for any offer

// A number the realm stores, with `id` bound to its one "?".
int64_t storedFor(realm::Realm& realm, const std::string& sql, int64_t id) {
  int64_t value = -1;
  realm.transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare(sql);
    st.bind(1, id);
    if (st.step()) value = st.integer(0);
  });
  return value;
}

class InventoryJourney : public HeroesJourney {
 protected:
  StorageView* storage() const { return dynamic_cast<StorageView*>(screen("StorageView")); }
  void openBag() {
    tap("btnStorage");
    stepUntil([this] { return storage() != nullptr; }, 120, "the bag");
    settleCalls();
  }
  // The grid position of a stack in the tab shown, or -1.
  int positionOf(int itemId) const {
    const auto& entries = storage()->entries();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [itemId](const auto& e) { return !e.piece && e.itemId == itemId; });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
  }
  void pick(int tab, int itemId) {
    tap("btn_team_" + std::to_string(tab + 1));
    const int at = positionOf(itemId);
    ASSERT_GE(at, 0) << "item " << itemId << " is not in tab " << tab;
    tapCell("tvItems", static_cast<size_t>(at));
    ASSERT_TRUE(storage()->selected());
    ASSERT_EQ(storage()->selected()->itemId, itemId);
  }
  // A point of a region reached in the realm and in the player's progress, as after play.
  struct ReachedPoint {
    int catalog = 0;
    int point = 0;
    int type = 0;
    std::string star = "0";
    int open = 0;
  };
  void reach(const ReachedPoint& reached) {
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
          .with(guid, reached.catalog)
          .run();
      context.store
          .prepare(
              "INSERT OR REPLACE INTO map_points (guid, catalog, map_id, type, star, open, "
              "data, data2) VALUES (?, ?, ?, ?, ?, ?, '', '')")
          .with(guid, reached.catalog, reached.point, reached.type, reached.star, reached.open)
          .run();
    });
    role().addMap(MapData(Value{{"catalog", reached.catalog},
                                {"item_list", Value::list({Value{{"map_id", reached.point},
                                                                 {"catalog", reached.catalog},
                                                                 {"type", reached.type},
                                                                 {"star", reached.star},
                                                                 {"open", reached.open},
                                                                 {"data", ""},
                                                                 {"data2", ""}}})}}));
  }
  // The star-up touched with no crystals held opens the guide to their sources; the open row
  // that `leads` is taken.
  void goFromGuide(const std::function<bool(const GetItemPathView::Row&)>& leads) {
    tap("btn_upStar");
    stepUntil([this] { return screen("GetItemPathView") != nullptr; }, 120, "the guide");
    auto* guide = dynamic_cast<GetItemPathView*>(screen("GetItemPathView"));
    ASSERT_NE(guide, nullptr);
    const auto& rows = guide->rows();
    const auto go = std::find_if(rows.begin(), rows.end(), leads);
    ASSERT_NE(go, rows.end());
    ASSERT_TRUE(go->bOpen);
    tapInRow(static_cast<size_t>(go - rows.begin()), "btn_go");
  }
  // The fight a guide led to, its story read, up to its result window, whose close brings the
  // hero screen back with the guide over it. True when the fight was won.
  bool fightBackToTheGuide() {
    stepUntil([this] { return screen("battleView") != nullptr; }, 300, "the stage's fight");
    ViewBase* result = nullptr;
    bool won = false;
    stepUntil(
        [&] {
          readGuideLine();
          auto* fight = dynamic_cast<battleView*>(screen("battleView"));
          if (fight == nullptr || !fight->stopped()) return false;
          won = fight->settlement()->win() == 1;
          result = screen(won ? "BattleResultWinView" : "BattleResultLoseView");
          return result != nullptr && result->widget("btnClose")->visibleInTree();
        },
        9000, "the result window");
    if (result == nullptr) return false;
    tap(result->widget("btnClose"));
    stepUntil([this] { return screen("GetItemPathView") != nullptr; }, 600,
              "the hero screen and the guide, reopened");
    settleCalls();
    EXPECT_NE(screen("HerosView"), nullptr);
    return won;
  }
};

TEST_F(InventoryJourney, ThreeBoxesOpenedAtOncePayAndLeaveTheBag) {
  enterHub();
  giveItem(kWoodenChest, 3);
  openBag();
  pick(kGoodsTab, kWoodenChest);
  EXPECT_EQ(textOf("lblAmount"), "3");
  tap("btnUse");
  auto* popup = dynamic_cast<itemUseView*>(screen("itemUseView"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->maximum(), 3);
  tap("btnMax");
  EXPECT_EQ(textOf("lblNumber"), "3");
  tap("btnUse");
  settleCalls();
  EXPECT_EQ(screen("itemUseView"), nullptr) << "the popup closes on success";
  EXPECT_NE(screen("GetItemsListView"), nullptr) << "the reward popup shows the gains";
  EXPECT_EQ(savedItem(kWoodenChest), 0);
  EXPECT_EQ(role().itemAmount(kWoodenChest), 0);
  EXPECT_EQ(positionOf(kWoodenChest), -1) << "the empty stack left the grid";
}

TEST_F(InventoryJourney, SellingAWholeStackPaysItsGoldAndEmptiesTheCell) {
  enterHub();
  giveItem(kBeastFang, 6);
  openBag();
  const int64_t gold = role().getGold();
  pick(kMaterialsTab, kBeastFang);
  tap("btnSell");
  ASSERT_NE(screen("ItemSellView"), nullptr);
  const ItemRow* fang = role().data().content->items().item(kBeastFang);
  ASSERT_NE(fang, nullptr);
  auto* picture = screen("ItemSellView")->widget<ImageView>("imgIcon");
  EXPECT_EQ(picture->picture(), "images/items/" + std::to_string(fang->icon) + ".png")
      << "the popup shows what is sold";
  EXPECT_FALSE(picture->find<ImageView>("imgFrame")->picture().empty());
  EXPECT_TRUE(showing("lblDesc"));
  EXPECT_EQ(textOf("lblDesc"), fang->desc) << "and what it is";
  EXPECT_EQ(textOf("lblNumber"), "6") << "the sale starts on the whole stack";
  EXPECT_EQ(textOf("lblGold"), std::to_string(6 * kFangPrice));
  tap("btnSell");
  settleCalls();
  EXPECT_EQ(screen("ItemSellView"), nullptr);
  EXPECT_EQ(role().getGold(), gold + 6 * kFangPrice);
  EXPECT_EQ(savedRole("gold"), gold + 6 * kFangPrice);
  EXPECT_EQ(savedItem(kBeastFang), 0);
  EXPECT_EQ(positionOf(kBeastFang), -1);
  // The detail still names the sold stack, now empty, and nothing more can be sold.
  EXPECT_EQ(textOf("lblAmount"), "0");
  EXPECT_FALSE(dynamic_cast<Button*>(find("btnSell")) &&
               dynamic_cast<Button*>(find("btnSell"))->enabled());
}

TEST_F(InventoryJourney, AnEmptyTabKeepsTheDetailAndSelectingInItClearsIt) {
  enterHub();
  openBag();
  ASSERT_NE(storage()->selected(), nullptr);
  tap("btn_team_4");  // the veteran holds no soul crystals
  EXPECT_TRUE(storage()->entries().empty());
  EXPECT_NE(storage()->selected(), nullptr) << "a tab switch keeps the entry shown";
  // What a use that empties the tab does: there is no first entry to fall back on.
  storage()->selectItemByIdx(1);
  EXPECT_EQ(storage()->selected(), nullptr);
  EXPECT_FALSE(showing("detailPanel"));
  EXPECT_FALSE(dynamic_cast<Button*>(storage()->widget("btnUse"))->enabled());
  EXPECT_FALSE(dynamic_cast<Button*>(storage()->widget("btnSell"))->enabled());
}

// A missing crystal leads to its guide, which lists where the crystal is had and joins the
// hero screen's return path once.
TEST_F(InventoryJourney, AMissingCrystalOpensItsGuideWithTheHeroScreensReturnPath) {
  enterHub();
  openHeroes();
  tap("btn_upStar");  // no crystals held: the guide instead of a star-up
  stepUntil([this] { return screen("GetItemPathView") != nullptr; }, 120, "the guide");
  auto* guide = dynamic_cast<GetItemPathView*>(screen("GetItemPathView"));
  ASSERT_FALSE(guide->rows().empty());
  EXPECT_EQ(textOf("lblHas"), "拥有：0");
  const Value path = guide->getWindowList();
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0]["window"].text(), "HerosView");
  EXPECT_EQ(path[1]["window"].text(), "GetItemPathView");
  EXPECT_EQ(guide->getWindowList().size(), 2u) << "the guide joins the path once";
  tap("btnClose");
  settle();
  EXPECT_EQ(screen("GetItemPathView"), nullptr);
  EXPECT_NE(screen("HerosView"), nullptr);
}

// From a bag piece's detail on the hero screen: melt the bag's pieces, then spend the points
// on an offer. Melted pieces leave the role, the saved rows and the hero screen's candidates.
TEST_F(InventoryJourney, MeltingFromTheEquipmentPanelTurnsBagPiecesIntoAnOffer) {
  enterHub();
  openHeroes();
  ASSERT_NO_FATAL_FAILURE(selectHero(1));
  tap("equip4");
  tapCell("tvCandidates", 0);
  tap("btnSell");  // the bag detail's melt shortcut
  stepUntil([this] { return screen("MeltingView") != nullptr; }, 120, "the melting screen");
  settle();
  auto* melting = dynamic_cast<MeltingView*>(screen("MeltingView"));
  ASSERT_EQ(melting->page(), MeltingView::Page::Melt);
  const std::vector<std::shared_ptr<Equip>> chosen = melting->selection();
  ASSERT_EQ(chosen.size(), 3u) << "the three bag pieces, all chosen";
  int64_t worth = 0;
  for (const auto& piece : chosen) worth += piece->getBasicData().melting;
  EXPECT_EQ(textOf("lblNumber"), std::to_string(worth));
  const int64_t points = role().record()["melting"].integer();
  tap("btnMelting");
  settleCalls();
  EXPECT_EQ(role().record()["melting"].integer(), points + worth);
  EXPECT_EQ(savedRole("melting"), points + worth);
  for (const auto& piece : chosen) {
    EXPECT_EQ(role().getEquipById(piece->getId()), nullptr) << "piece " << piece->getId();
  }
  EXPECT_TRUE(melting->gridList().empty());
  EXPECT_TRUE(heroes()->equipment().candidates().empty());

  tap("btnPage2");
  ASSERT_FALSE(melting->info().list.empty());
  // Three starter pieces buy nothing: the realm grants what an offer costs.
  const int64_t guid = role().getGUID();
  realm().transact([guid](realm::CommandContext& context) {
    context.store.prepare("UPDATE roles SET melting = melting + ? WHERE guid = ?")
        .with(kGranted, guid)
        .run();
  });
  const size_t pieces = role().getEquips().size();
  tap("btn_change");
  settleCalls();
  EXPECT_LT(savedRole("melting"), points + worth + kGranted);
  EXPECT_EQ(role().getEquips().size(), pieces + 1);
  EXPECT_NE(screen("GetItemsListView"), nullptr);
}

// The swap page: two orange bag pieces and refine stones become one new orange piece; both old
// pieces leave the role, the saved rows and the page's grid.
TEST_F(InventoryJourney, TwoOrangePiecesAreSwappedForANewOne) {
  enterHub();
  std::vector<int> orange;
  for (const EquipRow& row : role().data().content->equipment().equipment()) {
    if (row.class_ == MeltingView::kSwapClass && row.equip_hero == 0) orange.push_back(row.id);
  }
  ASSERT_GE(orange.size(), 1u);
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    for (int i = 0; i < 2; ++i) {
      context.store.prepare("INSERT INTO equips (guid, equip_id) VALUES (?, ?)")
          .with(guid, orange[static_cast<size_t>(i) % orange.size()])
          .run();
    }
  });
  giveItem(2001, 50);
  reloadEquipment();

  app().showModal("MeltingView", Value{{"index", 3}});
  settleCalls();
  auto* melting = dynamic_cast<MeltingView*>(screen("MeltingView"));
  ASSERT_NE(melting, nullptr);
  ASSERT_EQ(melting->page(), MeltingView::Page::Swap);
  ASSERT_EQ(melting->gridList().size(), 2u) << "only the two orange bag pieces";
  tapCell("tvEquips", 0);
  tapCell("tvEquips", 1);
  ASSERT_EQ(melting->selection().size(), 2u);
  const std::vector<std::shared_ptr<Equip>> chosen = melting->selection();
  const int64_t stones = savedItem(2001);
  const size_t pieces = role().getEquips().size();
  tap("btnChange");
  settleCalls();
  for (const auto& piece : chosen) {
    EXPECT_EQ(role().getEquipById(piece->getId()), nullptr) << "piece " << piece->getId();
    EXPECT_EQ(storedFor(realm(), "SELECT COUNT(*) FROM equips WHERE id = ?", piece->getId()), 0);
  }
  EXPECT_EQ(role().getEquips().size(), pieces - 1);
  EXPECT_LT(savedItem(2001), stones) << "the swap costs refine stones";
  EXPECT_EQ(role().itemAmount(2001), savedItem(2001));
  ASSERT_EQ(melting->gridList().size(), 1u) << "the new orange piece";
  EXPECT_EQ(melting->gridList().front()->getClass(), MeltingView::kSwapClass);
}

// A missing crystal's guide leads to a challenge stage that pays it: the stage screen opens on
// the map the guide asked for, and after the fight the hub reopens the hero screen and the
// guide over it, which shows the amount the fight brought.
TEST_F(InventoryJourney, AGuideLeadsToAStageThatPaysTheCrystalAndComesBackWithIt) {
  enterHub();
  openHeroes();
  // Hero 1's crystals come from challenge stages.
  ASSERT_NO_FATAL_FAILURE(selectHero(1));
  const int crystal = heroes()->hero()->getHeroId();
  const ItemRow* row = role().data().content->items().item(crystal);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->sourceKind(), ItemSource::ChallengeStages);
  // The easiest of its stages, reached, with the stages before it won.
  int catalog = 0;
  int point = 0;
  int stage = 0;
  for (const std::string& entry : split(row->source, ',')) {
    const std::vector<std::string> v = splitWords(entry);
    const int c = static_cast<int>(toInteger(v[0]));
    const int s = static_cast<int>(toInteger(v[2]));
    if (catalog == 0 || 2 * c + 2 * s < 2 * catalog + 2 * stage) {
      catalog = c;
      point = static_cast<int>(toInteger(v[1]));
      stage = s;
    }
  }
  reach({.catalog = catalog,
         .point = point,
         .type = 7,
         .star = "3 3 3 0 0 0 0 0 0 0",
         .open = stage - 1});
  // The stage screen's first-visit guide was seen before.
  app().settings().setBool("GladiatorArenaView_" + std::to_string(role().getGUID()), true);
  ASSERT_NO_FATAL_FAILURE(goFromGuide([&](const GetItemPathView::Row& r) {
    return r.catalog == catalog && r.id == point && r.sort == stage;
  }));
  stepUntil([this] { return screen("GladiatorArenaView") != nullptr; }, 120, "the stage screen");
  settleCalls();
  auto* stages = dynamic_cast<GladiatorArenaView*>(screen("GladiatorArenaView"));
  tap("pnlStage" + std::to_string(stage));
  ASSERT_EQ(stages->selected(), static_cast<size_t>(stage - 1));
  tap("btnChallenge");
  const bool won = fightBackToTheGuide();
  EXPECT_EQ(savedItem(crystal), won ? 1 : 0) << "a won stage pays the crystal it is a source of";
  EXPECT_EQ(textOf("lblHas"), won ? "拥有：1" : "拥有：0");
}

// A missing crystal's guide leads to the dungeon that pays it: the stage dialog opens on that
// dungeon's next stage, filled, and its start button starts the stage's fight.
TEST_F(InventoryJourney, AGuideOpensTheDungeonThatPaysTheCrystal) {
  enterHub();
  openHeroes();
  // Hero 2's crystals come from dungeons; the veteran holds none.
  ASSERT_NO_FATAL_FAILURE(selectHero(2));
  const ItemRow* row = role().data().content->items().item(heroes()->hero()->getHeroId());
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->sourceKind(), ItemSource::Dungeons);
  // The first of its dungeons, reached: region 1's point 6.
  constexpr int kCatalog = 1, kPoint = 6;
  reach({.catalog = kCatalog, .point = kPoint, .type = 3});
  ASSERT_NO_FATAL_FAILURE(goFromGuide(
      [](const GetItemPathView::Row& r) { return r.catalog == kCatalog && r.id == kPoint; }));
  stepUntil([this] { return screen("MapDungeonView") != nullptr; }, 120, "the stage dialog");
  settleCalls();
  ViewBase* dialog = screen("MapDungeonView");
  EXPECT_NE(textOf("lblName"), "") << "the dungeon's stage, named";
  tap(dialog->widget("btnStart"));
  // The fight, its story read, comes back to the hub, which reopens the hero screen and the
  // guide over it.
  fightBackToTheGuide();
}

}  // namespace
}  // namespace hm::test
