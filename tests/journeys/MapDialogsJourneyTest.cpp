// The region map's people and hunts as a player meets them against the real local realm: a
// recruit takes its gifts level by level and pays each level once, the car climbs a level
// for its material and a refit is paid in diamonds when the gears are short, and the treasure
// hunt hides one chest per region that the radar points to and a dig on its cell finds.
#include "journeys/MapJourney.h"

#include "app/proxys/map/MapProxy.h"
#include "app/views/map/CarView.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapCellObjects.h"
#include "app/views/map/MapHeroHireView.h"
#include "app/views/map/MapRandomNpcView.h"
#include "app/views/map/MapRivals.h"
#include "app/views/map/MapTreasureView.h"
#include "engine/ui/Button.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "tables/content/MapTables.h"

#include <set>
#include <utility>

namespace hm::test {
namespace {

constexpr int kPrestigeNpc = 8;  // region 2's prestige character, recruit chain 1
constexpr int kGift = 4003;
constexpr int kLevelMaterial = 2002;
constexpr int kStageMaterial = 2003;

class MapDialogsJourney : public MapJourney {
 protected:
  void enterRegionTwo(bool others = false) {
    enterHub();
    enterRegion(1);
    exploreRegionOne();
    enterRegion(2, others);
    ASSERT_EQ(map()->catalog(), 2);
  }
  // Steps the frames, counting the villagers' bubbles shown; none may meet the car.
  void watchTheCar(int frames, int& spoken);
  int64_t treasurePoint(int catalog) {
    int64_t cell = -1;
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(
          "SELECT treasure_point FROM map_regions WHERE guid = ? AND catalog = ?");
      st.with(guid, int64_t{catalog});
      if (st.step()) cell = st.integer(0);
    });
    return cell;
  }
};

TEST_F(MapDialogsJourney, ARecruitTakesItsGiftsLevelByLevelAndPaysEachLevelOnce) {
  enterRegionTwo();
  giveItem(kGift, 3);
  driveOnto(cellOf(kPrestigeNpc));
  stepUntil([this] { return screen("MapHeroHireView") != nullptr; }, 60, "the recruit");
  settle();
  EXPECT_EQ(savedPoint(2, kPrestigeNpc, "open"), "1") << "meeting the character is saved";
  EXPECT_EQ(textOf("lblLevel"), "声望等级:初识");
  EXPECT_EQ(textOf("lblExp"), "0/100");
  EXPECT_EQ(textOf("lblAmount"), "3/1");

  // The first gift brings half the level: no reward yet.
  tap("btnSend");
  settleCalls();
  EXPECT_EQ(savedPoint(2, kPrestigeNpc, "data"), "50");
  EXPECT_EQ(savedItem(kGift), 2);
  EXPECT_EQ(textOf("lblExp"), "50/100");
  EXPECT_EQ(screen("GetItemsListView"), nullptr);

  // The second reaches the level's threshold and pays the level's reward, once.
  tap("btnSend");
  closePopup();
  EXPECT_EQ(savedPoint(2, kPrestigeNpc, "data"), "100");
  EXPECT_EQ(savedItem(kGift), 1);
  ASSERT_NE(screen("MapHeroHireView"), nullptr) << "the dialog stays for the next level";
  EXPECT_EQ(textOf("lblLevel"), "声望等级:友善");
  EXPECT_EQ(textOf("lblExp"), "100/300");

  // Without the gift the realm refuses: nothing is taken and the prestige stays.
  giveItem(kGift, 0);
  tap("btnSend");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 120, "the refusal");
  EXPECT_EQ(savedPoint(2, kPrestigeNpc, "data"), "100");
  EXPECT_EQ(textOf("lblExp"), "100/300");
}

TEST_F(MapDialogsJourney, TheCarClimbsForItsMaterialAndARefitShortOfGearsCostsDiamonds) {
  enterHub();
  enterRegion(1);
  giveItem(kLevelMaterial, 30);
  tap("btnCar");
  stepUntil([this] { return screen("CarView") != nullptr; }, 60, "the car");
  settle();
  const int64_t car = savedRole("car");
  EXPECT_EQ(textOf("lblNeeds"), "11");
  tap("btnUpgrade");
  settleCalls();
  EXPECT_EQ(savedRole("car"), car + 1);
  EXPECT_EQ(savedItem(kLevelMaterial), 19);
  EXPECT_EQ(role().record()["car"].integer(), car + 1);
  step(60);

  // Without material the level step cannot be asked for.
  giveItem(kLevelMaterial, 0);
  tap("btnClose");
  settle();
  tap("btnCar");
  stepUntil([this] { return screen("CarView") != nullptr; }, 60, "the car again");
  settle();
  auto* upgrade = dynamic_cast<Button*>(find("btnUpgrade"));
  ASSERT_NE(upgrade, nullptr);
  EXPECT_FALSE(upgrade->enabled());
  tap("btnClose");
  settle();

  // A refit (car level 5) with too few gears is paid with diamonds: it succeeds, or its
  // failure fills the blessing meter.
  setSavedRole("car", 5);
  setSavedRole("blessing", 0);
  giveItem(kStageMaterial, 29);
  const int64_t diamonds = role().getStone();
  tap("btnCar");
  stepUntil([this] { return screen("CarView") != nullptr; }, 60, "the refit");
  settle();
  EXPECT_EQ(textOf("lblNeeds"), "150") << "one gear short shows the diamond price";
  tap("btnRecreate");
  settleCalls();
  EXPECT_EQ(role().getStone(), diamonds - 150);
  EXPECT_EQ(savedItem(kStageMaterial), 29) << "the gears are kept";
  const bool refitted = savedRole("car") == 6;
  EXPECT_EQ(savedRole("blessing"), refitted ? 0 : 10);
  EXPECT_EQ(role().record()["car"].integer(), savedRole("car"));
}

// The villagers' speech bubbles under `root`, each with its place in the window.
std::vector<std::pair<Node*, Vec2>> bubblesUnder(const Node& root) {
  std::vector<std::pair<Node*, Vec2>> found;
  for (const auto& child : root.children()) {
    if (child->name() == MapCellObjects::kBubbleName) {
      found.emplace_back(child.get(), root.toWorld(child->position()));
    } else {
      for (auto& inner : bubblesUnder(*child)) found.push_back(inner);
    }
  }
  return found;
}

bool within(const Node& node, const Node& ancestor) {
  for (const Node* at = node.parent(); at; at = at->parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// A villager keeps quiet rather than speak over the player's car and its name: with the car
// parked on the cell over each talking villager of region 1, no bubble that shows meets it,
// while the villagers elsewhere go on talking.
TEST_F(MapDialogsJourney, VillagersNeverSpeakOverTheCar) {
  enterHub();
  enterRegion(1);
  constexpr int kTalk = 8 * 30;  // frames: more than each villager's longest pause
  constexpr int kAside = 4;      // cells between the car and a villager it leaves room to talk
  int spoken = 0, parked = 0;
  for (const MapPoint& point : map()->points()) {
    if (point.type != static_cast<int>(MapObjectType::BubbleNpc)) continue;
    const GridPos over{point.cell.x, point.cell.y - 1};
    if (!region().grid().contains(over)) continue;
    region().placeAvatar(over);
    ++parked;
    watchTheCar(kTalk, spoken);
    if (HasFailure()) return;
    // Parked aside, once, until a villager is heard.
    const GridPos aside{point.cell.x + kAside, point.cell.y + 1};
    if (spoken > 0 || !region().grid().contains(aside)) continue;
    region().placeAvatar(aside);
    watchTheCar(kTalk, spoken);
    if (HasFailure()) return;
  }
  EXPECT_GT(parked, 0) << "region 1 has talking villagers";
  EXPECT_GT(spoken, 0) << "the villagers still talk";
}

void MapDialogsJourney::watchTheCar(int frames, int& spoken) {
  for (int frame = 0; frame < frames; frame += 3, step(3)) {
    const Rect car = region().carOnScreen();
    for (const auto& [bubble, at] : bubblesUnder(region())) {
      // A talking villager's bubble: its frame, tail and words; a story mark has none.
      if (!bubble->visibleInTree() || bubble->children().empty()) continue;
      const Rect frameBounds = bubble->children().front()->worldBounds();
      if (frameBounds.width <= 0) continue;
      ++spoken;
      EXPECT_FALSE(frameBounds.intersects(car)) << "a villager speaks over the car";
    }
    if (HasFailure()) return;
  }
}

TEST_F(MapDialogsJourney, TheTreasureIsHiddenOnceTheRadarPointsAndADigOnItsCellFindsIt) {
  enterHub();
  enterRegion(1);
  ASSERT_EQ(treasurePoint(1), 0);
  tap("btnTreasur");
  stepUntil([this] { return screen("MapTreasureView") != nullptr; }, 120, "the dig");
  const int64_t hidden = treasurePoint(1);
  ASSERT_GT(hidden, 0) << "the first dig hides the region's chest";
  const int height = region().grid().height();
  const GridPos chest = MapView::cellOfIndex(static_cast<int>(hidden), height);
  EXPECT_TRUE(region().grid().contains(chest));
  auto* dig = dynamic_cast<MapTreasureView*>(screen("MapTreasureView"));
  ASSERT_NE(dig, nullptr);
  if (chest != region().avatarCell()) {
    // A miss: taps do nothing until the radar shows, then one closes it. The villagers'
    // bubbles show above the radar at their places on the map, and go back to it after.
    const std::vector<std::pair<Node*, Vec2>> bubbles = bubblesUnder(region());
    EXPECT_FALSE(bubbles.empty()) << "region 1 has villagers who talk";
    tap("pnlTouch");
    EXPECT_NE(screen("MapTreasureView"), nullptr);
    stepUntil([&] { return dig->phase() == MapTreasureView::Phase::Shown; }, 200, "the radar");
    EXPECT_FALSE(textOf("lblTips").empty());
    for (const auto& [bubble, at] : bubbles) {
      EXPECT_TRUE(within(*bubble, *dig)) << "a bubble under the radar";
      const Vec2 now = bubble->parent()->toWorld(bubble->position());
      EXPECT_NEAR(now.x, at.x, 0.5f);
      EXPECT_NEAR(now.y, at.y, 0.5f);
    }
    tap("pnlTouch");
    stepUntil([this] { return screen("MapTreasureView") == nullptr; }, 30, "closed");
    for (const auto& [bubble, at] : bubbles) {
      EXPECT_TRUE(within(*bubble, region())) << "a bubble left off the map";
    }
    EXPECT_EQ(bubblesUnder(region()).size(), bubbles.size());
  }
  EXPECT_EQ(treasurePoint(1), hidden) << "later digs keep the hidden cell";

  // A dig on the chest's cell finds it, pays once, and clears the hidden cell.
  region().placeAvatar(chest);
  settle();
  const int64_t gold = role().getGold();
  tap("btnTreasur");
  closePopup();
  EXPECT_GT(role().getGold(), gold);
  EXPECT_EQ(treasurePoint(1), 0);
  EXPECT_EQ(role().getMapByCatalog(1)->record()["treasure_point"].integer(), 0);
  EXPECT_EQ(role().record()["treasure"].text().substr(0, 1), "1");
}

// A wandering fighter met on the road: the realm fights the player's line-up against it,
// the battle scene replays that fight, and the encounter is over, once.
TEST_F(MapDialogsJourney, AWanderingFighterIsFoughtByTheRealmOnce) {
  enterRegionTwo();
  const int64_t guid = role().getGUID();
  int64_t wanderer = 0;
  std::string name;
  realm().transact([&](realm::CommandContext& context) {
    wanderer = realm::Bots(context).ensure().front();
    name = realm::Roles(context.store).text(wanderer, "char_name");
    context.store
        .prepare(
            "INSERT OR REPLACE INTO map_encounters (guid, catalog, type, info) "
            "VALUES (?, 2, 4, ?)")
        .with(guid, wanderer)
        .run();
  });
  const int64_t met = savedRole("map_random_times");
  const Value info{{"playerguid", wanderer}, {"char_name", name}, {"data", "3 1 900||1|1,5,9"}};
  const auto open = [&] {
    app().showModal<MapRandomNpcView>(
        {.proxy = app().createProxy<MapProxy>(), .info = info, .catalog = 2}, {.parent = map()});
    stepUntil([this] { return screen("MapRandomNpcView") != nullptr; }, 30, "the wanderer");
    settle();
  };
  open();
  EXPECT_EQ(textOf("lblName"), name);
  tap("btnBattle");
  stepUntil([this] { return screen("battleView") != nullptr; }, 120, "the fight");
  stepUntil(
      [this] {
        for (const char* result : {"BattleResultWinView", "BattleResultLoseView"}) {
          if (screen(result) != nullptr && showing("btnClose")) tap("btnClose");
        }
        return map() != nullptr && map()->built();
      },
      9000, "back on the map");
  settle();
  EXPECT_EQ(savedRole("map_random_times"), met + 1) << "the encounter counts once";
  int64_t pending = -1;
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT COUNT(*) FROM map_encounters WHERE guid = ?");
    st.with(guid);
    if (st.step()) pending = st.integer(0);
  });
  EXPECT_EQ(pending, 0);

  // A second challenge of the same fighter is refused and leaves the dialog open.
  readStory();
  open();
  tap("btnBattle");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 120, "the refusal");
  EXPECT_NE(screen("MapRandomNpcView"), nullptr);
  EXPECT_EQ(savedRole("map_random_times"), met + 1);
}

// The shop point of region 2 opens the map shop once the shop has opened it for the region.
TEST_F(MapDialogsJourney, TheShopPointOpensTheRegionsShop) {
  enterRegionTwo();
  constexpr int kShop = 9;
  driveOnto(cellOf(kShop));
  stepUntil([this] { return screen("MapShopView") != nullptr; }, 120, "the map shop");
  EXPECT_EQ(savedPoint(2, kShop, "open"), "1") << "the realm marks the shop visited";
}

// Other players' cars stand on the region's free starting cells, each on its own, and wander;
// a tap on one asks the realm about that player and offers the duel.
TEST_F(MapDialogsJourney, OtherPlayersCarsWanderAndATapOnOneOffersADuel) {
  enterRegionTwo(true);
  stepUntil([this] { return map()->rivals() && !map()->rivals()->cars().empty(); }, 120,
            "the other cars");
  const auto& cars = map()->rivals()->cars();
  std::set<std::pair<int, int>> cells;
  for (const MapCarSprite* car : cars) cells.insert({car->cell().x, car->cell().y});
  EXPECT_EQ(cells.size(), cars.size()) << "no two cars start on one cell";
  // A car at rest is tapped; one that drove off in between is tapped again.
  stepUntil(
      [&] {
        for (const MapCarSprite* car : cars) {
          if (!car->shown() || car->walking()) continue;
          // The camera follows the player's car: stand it beside the other one first.
          const GridPos at = car->cell();
          for (const GridPos side :
               {GridPos{2, 0}, GridPos{-2, 0}, GridPos{0, 2}, GridPos{0, -2}}) {
            const GridPos beside{at.x + side.x, at.y + side.y};
            if (region().grid().contains(beside) && !region().grid().at(beside).blocked) {
              region().placeAvatar(beside);
              break;
            }
          }
          tapCell(at);
          break;
        }
        step(10);
        return screen("MapChallengeLaunchView") != nullptr;
      },
      1200, "the duel offer");
  settle();
  EXPECT_FALSE(textOf("lblTitle").empty());
  for (const MapCarSprite* car : cars) EXPECT_TRUE(car->paused()) << "the cars wait for the dialog";
}

}  // namespace
}  // namespace hm::test
