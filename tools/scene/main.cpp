// hearthmarch-scene NAME          one screen in a window, on a prepared save
// hearthmarch-scene KitDemo       the interface kit; MediaDemo: rig, tile map and movie
// hearthmarch-scene --shots DIR [--lang zh_TW] [--size 1496x640] [--only A,B]
//                                 DIR/<ScreenClass>.png for every screen (or those listed),
//                                 in that language and window size (zh_CN at 960 x 640 by
//                                 default)
// hearthmarch-scene --sweep [--lang zh_TW] [--size 960x640,1496x640] [--only A,B]
//                                 every screen in both languages at 4:3, 3:2, 16:9 and 21:9
//                                 (or those given): what a screen asked for and did not
//                                 find, the buttons it shows outside the window, the words
//                                 its layout writes that the text tables do not give, the
//                                 texts a player cannot read whole (covered, cut, over other
//                                 words) and the buttons a touch cannot reach; fails on any
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/dev/MediaDemo.h"
#include "engine/ui/KitDemo.h"
#include "scene/SceneLauncher.h"

namespace {

bool isShowcase(const std::string& name) {
  return name == "KitDemo" || name == "MediaDemo";
}

// The engine's own showcases need no game and no realm: only the pictures and layouts.
std::unique_ptr<hm::Scene> engineShowcase(const std::string& name) {
  if (name == "KitDemo") return std::make_unique<hm::KitDemo>();
  if (name == "MediaDemo") return std::make_unique<hm::MediaDemo>();
  return nullptr;
}

// "1496x640" into the window's size; false unless it is a sensible window.
bool readSize(const std::string& text, hm::LaunchOptions& options) {
  int width = 0;
  int height = 0;
  if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2) return false;
  if (width < 320 || height < 240 || width > 4096 || height > 4096) return false;
  options.width = width;
  options.height = height;
  return true;
}

// The options after "--shots DIR"; nullopt on one it does not know.
std::optional<hm::LaunchOptions> shotOptions(int argc, char** argv) {
  hm::LaunchOptions options{.offscreen = true};
  if ((argc - 3) % 2 != 0) return std::nullopt;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    const bool known = option == "--lang"   ? value == "zh_CN" || value == "zh_TW"
                       : option == "--size" ? readSize(value, options)
                                            : option == "--only";
    if (!known) return std::nullopt;
    if (option == "--lang") options.language = value;
    if (option == "--only") options.only = hm::split(value, ',');
  }
  return options;
}

// The options after "--sweep"; nullopt on one it does not know.
std::optional<hm::SweepScope> sweepScope(int argc, char** argv) {
  hm::SweepScope scope;
  if ((argc - 2) % 2 != 0) return std::nullopt;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--lang" && (value == "zh_CN" || value == "zh_TW")) {
      scope.languages.push_back(value);
    } else if (option == "--only") {
      scope.only = hm::split(value, ',');
    } else if (option == "--size") {
      for (const std::string& size : hm::split(value, ',')) {
        hm::LaunchOptions window;
        if (!readSize(size, window)) return std::nullopt;
        scope.shapes.push_back({size, window.width, window.height});
      }
    } else {
      return std::nullopt;
    }
  }
  return scope;
}

int openShowcase(const std::string& name) {
  hm::Director& director = hm::Director::create({.title = "Hearthmarch: " + name});
  director.paths().setRoots(
      {std::filesystem::path(HM_BAKED_DIR), std::filesystem::path(HM_SOURCE_DIR) / "res"});
  director.replaceScene(engineShowcase(name));
  director.run();
  hm::Director::destroy();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--shots" && argc > 2) {
    const std::optional<hm::LaunchOptions> options = shotOptions(argc, argv);
    if (!options) {
      std::fprintf(
          stderr,
          "usage: hearthmarch-scene --shots DIR [--lang zh_CN|zh_TW] [--size WxH] [--only A,B]\n");
      return 2;
    }
    hm::SceneLauncher launcher(*options);
    const int written = launcher.shoot(argv[2]);
    std::printf("%d screens written to %s\n", written, argv[2]);
    return written > 0 ? 0 : 1;
  }
  if (first == "--sweep") {
    const std::optional<hm::SweepScope> scope = sweepScope(argc, argv);
    if (!scope) {
      std::fprintf(stderr,
                   "usage: hearthmarch-scene --sweep [--lang zh_CN|zh_TW] [--size WxH,WxH] "
                   "[--only A,B]\n");
      return 2;
    }
    hm::SceneLauncher launcher({.offscreen = true});
    const hm::SweepFindings found = launcher.sweep(*scope);
    for (const std::string& line : found.missing) std::printf("%s\n", line.c_str());
    std::printf("%zu things missing\n", found.missing.size());
    for (const std::string& line : found.spoilt) std::printf("%s\n", line.c_str());
    std::printf("%zu texts hard to read or buttons out of reach\n", found.spoilt.size());
    return found.missing.empty() && found.spoilt.empty() ? 0 : 1;
  }
  if (first.empty() || first[0] == '-') {
    std::fprintf(stderr,
                 "usage: hearthmarch-scene NAME | KitDemo | MediaDemo | --shots DIR | --sweep\n");
    return 2;
  }
  if (isShowcase(first)) return openShowcase(first);
  hm::SceneLauncher launcher({});
  return launcher.open(first) ? 0 : 1;
}
