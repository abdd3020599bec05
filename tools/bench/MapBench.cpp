#include <chrono>
#include <filesystem>

#include "Bench.h"
#include "app/views/map/AStar.h"
#include "app/views/map/RegionMap.h"
#include "engine/Director.h"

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
