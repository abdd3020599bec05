// Tile maps and movies: loading and drawing a region-sized map at the region map's scale, and
// how fast the movie module decodes a story movie.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Bench.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TileMap.h"
#include "engine/video/MovieModule.h"
#include "engine/video/MovieModuleApi.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A 60 × 40 map of 48-point cells with a ground, a cover and a wall layer over one tileset
// of sixteen tiles, like the largest region maps.
fs::path writeRegion() {
  fs::path root = fs::temp_directory_path() / ("hm_bench_map_" + std::to_string(::getpid()));
  fs::create_directories(root / "maps");
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 192, 192, 32, SDL_PIXELFORMAT_RGBA32);
  for (int t = 0; t < 16; ++t) {
    const SDL_Rect cell{(t % 4) * 48, (t / 4) * 48, 48, 48};
    SDL_FillRect(sheet, &cell, SDL_MapRGBA(sheet->format, 40 + t * 12, 140, 200 - t * 10, 255));
  }
  IMG_SavePNG(sheet, (root / "maps" / "tiles.png").c_str());
  SDL_FreeSurface(sheet);
  std::string map =
      "<map orientation=\"orthogonal\" width=\"60\" height=\"40\" tilewidth=\"48\" "
      "tileheight=\"48\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"48\" tileheight=\"48\" "
      "tilecount=\"16\" columns=\"4\"><image source=\"tiles.png\" width=\"192\" "
      "height=\"192\"/></tileset>";
  for (const char* name : {"background", "cover", "wall1"}) {
    map += std::string("<layer name=\"") + name +
           "\" width=\"60\" height=\"40\"><data encoding=\"csv\">";
    for (int i = 0; i < 60 * 40; ++i) {
      const bool filled = name[0] == 'b' || i % 7 == 0;
      map += (i ? "," : "") + std::to_string(filled ? 1 + (i * 31) % 16 : 0);
    }
    map += "</data></layer>";
  }
  map += "</map>";
  std::ofstream(root / "maps" / "region.tmx") << map;
  return root;
}

}  // namespace

HM_BENCH(tileMap) {
  const fs::path root = writeRegion();
  hm::Director& director = hm::Director::create({.width = 1440, .height = 960, .offscreen = true});
  director.paths().setRoots({root});
  auto scene = std::make_unique<hm::Scene>();
  hm::Scene* shown = scene.get();
  director.replaceScene(std::move(scene));
  director.step();

  auto start = Clock::now();
  const int loads = 5;
  std::unique_ptr<hm::TileMap> map;
  for (int i = 0; i < loads; ++i) {
    auto loaded = hm::TileMap::load("maps/region.tmx");
    if (!loaded) return;
    map = std::move(loaded).value();
  }
  report.figure("tilemap_load_60x40x3", secondsSince(start) / loads * 1000, "ms");

  hm::TileMap* tiles = shown->addChild(std::move(map));
  tiles->setScale(1.5f);
  tiles->setPosition({-700, -500});
  hm::Renderer& renderer = director.renderer();
  const int frames = 200;
  double submitting = 0;
  for (int i = 0; i < frames; ++i) {
    tiles->setPosition({-700.f + i, -500});  // a walk: the camera moves every frame
    start = Clock::now();
    shown->visit(renderer, hm::DrawState{hm::Affine(), hm::Color::white()});
    submitting += secondsSince(start);
    // The layers share one atlas, so everything waits in one batch; what the software
    // renderer then does with it is not ours to count.
    renderer.flush();
    renderer.present();
  }
  report.figure("tilemap_draw_submit_60x40x3", submitting / frames * 1000, "ms/frame");
  hm::Director::destroy();
  fs::remove_all(root);
}

HM_BENCH(movieDecode) {
#ifdef HM_BAKED_DIR
  const fs::path movie = fs::path(HM_BAKED_DIR) / "mov" / "start_movie1.mp4";
  const HmMovieModule* module = hm::MovieModule::get();
  if (!module || !fs::exists(movie)) return;
  char error[256] = {};
  void* file = module->open(movie.c_str(), 44100, error, sizeof error);
  if (!file) return;
  HmMovieInfo info{};
  module->info(file, &info);
  std::vector<uint8_t> rgba(static_cast<size_t>(info.width) * info.height * 4);
  std::vector<int16_t> sound(size_t{4096} * 2);
  double seconds = 0;
  int frames = 0;
  const auto start = Clock::now();
  while (module->nextFrame(file, rgba.data(), info.width * 4, &seconds) == 1) {
    ++frames;
    module->readAudio(file, sound.data(), 1470);  // a frame's worth of sound at 44.1 kHz
  }
  const double spent = secondsSince(start);
  module->close(file);
  report.figure("movie_decode_960x640", frames / spent, "frames/s");
#endif
}
