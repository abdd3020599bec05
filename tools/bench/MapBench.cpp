#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Bench.h"
#include "app/views/map/AStar.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/RegionMap.h"
#include "base/Random.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"

// A tapped path across the largest region map, 48 × 48 cells, whose walls make the search
// visit nearly every cell: a serpentine of corridors from one corner to the other.
HM_BENCH(mapPath) {
  constexpr int kSize = 48;
  hm::MapGrid grid(kSize, kSize);
  for (int x = 1; x < kSize; x += 2) {
    const int gap = (x / 2) % 2 == 0 ? kSize - 1 : 0;
    for (int y = 0; y < kSize; ++y) grid.at({x, y}).blocked = y != gap;
  }
  hm::AStar finder;
  finder.init(&grid, false);
  const hm::GridPos start{0, 0};
  const hm::GridPos target{kSize - 2, kSize - 1};
  size_t cells = 0;
  const int rounds = 200;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) cells += finder.findPath(start, target).size();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  report.figure("map_path_48x48", seconds * 1000 / rounds, "ms");
  if (cells == 0) report.figure("map_path_unreachable", 1, "error");
}

// Opening region 1: reading its tile map and tileset, building the walking grid, the car,
// the camera and the darkness, on the software renderer.
HM_BENCH(mapOpen) {
  hm::Director& director = hm::Director::create({.offscreen = true});
  director.paths().setRoots(
      {std::filesystem::path(HM_BAKED_DIR), std::filesystem::path(HM_SOURCE_DIR) / "res"});
  const int rounds = 10;
  int opened = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    auto map = hm::RegionMap::load(1, director.visibleSize());
    if (map) {
      map->placeAvatar({6, 41});
      ++opened;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  hm::Director::destroy();
  report.figure("map_open_region_1", seconds * 1000 / rounds, "ms");
  if (opened != rounds) report.figure("map_open_failed", rounds - opened, "error");
}

namespace {

// The largest of the region maps, by cells.
int largestRegion() {
  int best = 1;
  int cells = 0;
  for (int catalog = 1; catalog <= 24; ++catalog) {
    auto map = hm::RegionMap::load(catalog, hm::Director::instance().visibleSize());
    if (!map) continue;
    const int size = map->grid().width() * map->grid().height();
    if (size > cells) {
      cells = size;
      best = catalog;
    }
  }
  return best;
}

}  // namespace

// Opening the largest region map, and then driving its car across it with five other
// players' cars wandering: whole frames (update and drawing) on the software renderer, which
// must keep 30 frames a second (33 ms).
HM_BENCH(mapWalk) {
  hm::Director& director = hm::Director::create({.offscreen = true});
  director.paths().setRoots(
      {std::filesystem::path(HM_BAKED_DIR), std::filesystem::path(HM_SOURCE_DIR) / "res"});
  const int catalog = largestRegion();
  auto scene = std::make_unique<hm::Scene>();
  hm::Scene* stage = scene.get();
  director.replaceScene(std::move(scene));
  director.step();
  const auto opening = std::chrono::steady_clock::now();
  auto loaded = hm::RegionMap::load(catalog, director.visibleSize());
  hm::RegionMap* map = stage->addChild(std::move(loaded));
  const double openMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening).count();
  report.figure("map_open_largest", openMs, "ms");
  const hm::MapGrid& grid = map->grid();
  // The car starts at the region's first walkable cell from the west and drives east.
  hm::GridPos start{0, 0};
  for (int x = 0; x < grid.width() && start == hm::GridPos{0, 0}; ++x) {
    for (int y = 0; y < grid.height(); ++y) {
      if (!grid.at({x, y}).blocked) {
        start = {x, y};
        break;
      }
    }
  }
  map->placeAvatar(start);
  hm::Random random(11);
  for (int i = 0; i < 5; ++i) {
    auto* car =
        map->addOnMap(std::make_unique<hm::MapCarSprite>(hm::Value{{"char_name", "bench"}}, "car2"),
                      hm::RegionMap::kPlayerUp);
    car->placeOn(start, grid.height());
    car->initRandomMove(&grid, random, [map] { return map->walking(); });
  }
  std::vector<double> frames;
  hm::AStar finder;
  finder.init(&grid, true);
  for (int walk = 0; walk < 6; ++walk) {
    const auto path = finder.findPathRandom(map->avatarCell(), 12, random, true);
    if (path.empty() || !map->walkTo(path.front())) continue;
    for (int frame = 0; frame < 600 && map->walking(); ++frame) {
      const auto begin = std::chrono::steady_clock::now();
      director.step();
      frames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
              .count());
    }
  }
  hm::Director::destroy();
  if (frames.empty()) return report.figure("map_walk_no_frames", 1, "error");
  std::sort(frames.begin(), frames.end());
  double total = 0;
  for (double ms : frames) total += ms;
  report.figure("map_walk_frame_mean", total / static_cast<double>(frames.size()), "ms");
  report.figure("map_walk_frame_p99", frames[frames.size() * 99 / 100], "ms");
}
