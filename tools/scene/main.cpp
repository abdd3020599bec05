// hearthmarch-scene NAME          one screen in a window, on a prepared save
// hearthmarch-scene --shots DIR   DIR/<ScreenClass>.png for every screen
#include <cstdio>
#include <string>

#include "scene/SceneLauncher.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--shots" && argc > 2) {
    hm::SceneLauncher launcher(true);
    const int written = launcher.shoot(argv[2]);
    std::printf("%d screens written to %s\n", written, argv[2]);
    return written > 0 ? 0 : 1;
  }
  if (first.empty() || first[0] == '-') {
    std::fprintf(stderr, "usage: hearthmarch-scene NAME | --shots DIR\n");
    return 2;
  }
  hm::SceneLauncher launcher(false);
  return launcher.open(first) ? 0 : 1;
}
