// The boss lair as a developer opens it against the real local realm: the car stands on the
// door under the top bar; the door, reached by a tap on the car or by driving back onto it,
// leads to the hub with the world overview open, as the top bar's close does; the boss on
// its dais starts nothing.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/views/map/BossMapView.h"
#include "app/views/map/MapViewBasic.h"
#include "journeys/MapJourney.h"

namespace hm::test {
namespace {

constexpr GridPos kDoor{4, 17};
constexpr GridPos kBoss{21, 4};

class MapBossJourney : public MapJourney {
 protected:
  MapViewBasic& enterLair() {
    app().enterScene("BossMapView", Value::record());
    stepUntil(
        [this] {
          auto* lair = dynamic_cast<BossMapView*>(screen("BossMapView"));
          return lair != nullptr && lair->walker() != nullptr;
        },
        60, "the lair");
    settle();
    return *dynamic_cast<BossMapView*>(screen("BossMapView"))->walker();
  }
  // Drags the map, a finger's sweep at a time, until the cell lies well inside the screen.
  void bringIntoView(MapViewBasic& walker, GridPos cell) {
    auto& director = Director::instance();
    const Size visible = director.visibleSize();
    const Vec2 middle{visible.width / 2, visible.height / 2};
    for (int sweep = 0; sweep < 8; ++sweep) {
      const Vec2 at = walker.screenOf(cell);
      if (std::abs(at.x - middle.x) < middle.x - 120 &&
          std::abs(at.y - middle.y) < middle.y - 120) {
        return;
      }
      const Vec2 way{std::clamp(middle.x - at.x, -300.0f, 300.0f),
                     std::clamp(middle.y - at.y, -200.0f, 200.0f)};
      const Vec2 before = walker.mapPosition();
      director.injectTouch(TouchPhase::Began, director.worldToWindow(middle));
      step();
      for (int part = 1; part <= 4; ++part) {
        director.injectTouch(TouchPhase::Moved,
                             director.worldToWindow(middle + way * (part / 4.0f)));
        step();
      }
      director.injectTouch(TouchPhase::Ended, director.worldToWindow(middle + way));
      step();
      if (walker.mapPosition() == before) return;  // the map's edge: as near as it comes
    }
    ADD_FAILURE() << "the map never brought " << cell.x << "," << cell.y << " into view";
  }
  void tapLair(MapViewBasic& walker, GridPos cell) {
    bringIntoView(walker, cell);
    auto& director = Director::instance();
    const Vec2 at = director.worldToWindow(walker.screenOf(cell));
    director.injectTouch(TouchPhase::Began, at);
    step();
    director.injectTouch(TouchPhase::Ended, at);
    step();
  }
  void driveLair(MapViewBasic& walker, GridPos cell) {
    tapLair(walker, cell);
    stepUntil([&] { return screen("BossMapView") == nullptr || !walker.walking(); }, 900,
              "the car stopped");
  }
  void expectOverviewInHub() {
    stepUntil([this] { return screen("MainMapView") != nullptr; }, 120, "the world overview");
    EXPECT_NE(screen("mainView"), nullptr);
    EXPECT_EQ(screen("BossMapView"), nullptr);
  }
};

TEST_F(MapBossJourney, TheDoorAndTheCloseLeadToTheOverviewAndTheBossWaits) {
  enterHub();
  MapViewBasic& walker = enterLair();
  EXPECT_EQ(walker.avatarCell(), kDoor);
  EXPECT_NE(textOf("lblStamina"), "");
  EXPECT_EQ(textOf("lblGold"), std::to_string(role().getGold()));
  const auto shots = std::filesystem::path(HM_BAKED_DIR).parent_path() / "shots" / "map";
  std::filesystem::create_directories(shots);
  screenshot(shots / "boss_lair.png");

  // Up to the dais: the boss is reached and nothing opens.
  driveLair(walker, kBoss);
  EXPECT_EQ(walker.avatarCell(), kBoss);
  step(30);
  EXPECT_NE(screen("BossMapView"), nullptr);
  screenshot(shots / "boss_dais.png");
  // And back onto the door, which leads out.
  driveLair(walker, kDoor);
  expectOverviewInHub();

  // A tap on the car standing on the door.
  MapViewBasic& again = enterLair();
  tapLair(again, kDoor);
  expectOverviewInHub();

  // The top bar's close.
  enterLair();
  tap("btnClose");
  expectOverviewInHub();
}

}  // namespace
}  // namespace hm::test
