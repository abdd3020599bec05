// Every registered screen, opened as the screen launcher opens it on the signed-in veteran with
// the real realm in this process: once to warm what a player has warmed by then (layouts,
// pictures, fonts, drawn texts), then again, timed from the request to the end of the first
// drawn frame, by this thread's CPU time (and the slowest by the wall clock). The screens are
// opened on an empty scene, so that closing the one before is not counted; nor are the few whose
// opener plays frames before the screen is ready. The slowest openings are printed by name, and the
// slowest frame while the screen fills with the realm's answers (that frame also runs the realm's
// own work).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "Bench.h"
#include "app/frame/ClassRegistry.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "scene/SceneLauncher.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 45;  // a call answered and a one-second spinner gone
constexpr int kTimedOpenings = 3;
constexpr int kFillFrames = 10;
constexpr size_t kSlowestShown = 8;
constexpr double kAimMs = 33;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The time this thread has run, in ms: on a shared, loaded machine the wall clock also counts
// the time the system gave to other programs.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

struct Opening {
  std::string screen;
  double openMs = 0;      // the median of the timed openings, by this thread's CPU time
  double openWallMs = 0;  // the same by the wall clock
  double fillMs = 0;      // the slowest frame after the first
  bool played = false;
};

// The screen on an empty scene: the median time to its first drawn frame, and the slowest of
// the frames that follow while its answers arrive.
Opening timeOpening(hm::SceneLauncher& launcher, const std::string& screen) {
  hm::Director& director = hm::Director::instance();
  Opening opening{.screen = screen};
  std::vector<double> opens;
  std::vector<double> wallOpens;
  for (int i = 0; i < kTimedOpenings; ++i) {
    director.replaceScene(std::make_unique<hm::Scene>());
    launcher.step(1);
    const auto start = Clock::now();
    const double startCpu = threadCpuMs();
    const uint64_t before = director.frameCount();
    if (!launcher.openAlone(screen)) return opening;
    // An opener that plays the screen's animation out before the picture is taken times the
    // animation, not the opening.
    if (director.frameCount() > before + 1) {
      opening.played = true;
      return opening;
    }
    director.forceRedraw();
    launcher.step(1);
    wallOpens.push_back(msSince(start));
    opens.push_back(threadCpuMs() - startCpu);
    for (int frame = 0; frame < kFillFrames; ++frame) {
      const auto filled = Clock::now();
      launcher.step(1);
      opening.fillMs = std::max(opening.fillMs, msSince(filled));
    }
  }
  opening.openMs = median(opens);
  opening.openWallMs = median(wallOpens);
  return opening;
}

}  // namespace

HM_BENCH(screensWarmOpening) {
  hm::SceneLauncher launcher({.offscreen = true});
  if (!launcher.signIn()) {
    report.figure("screen_open_warm_slowest", -1, "ms");
    return;
  }
  const std::vector<std::string> screens = hm::ScreenRegistry::names();
  for (const std::string& screen : screens) {
    if (launcher.openAlone(screen)) launcher.step(kWarmFrames);
  }
  std::vector<Opening> openings;
  int played = 0;
  for (const std::string& screen : screens) {
    Opening opening = timeOpening(launcher, screen);
    if (opening.played) ++played;
    if (opening.openMs > 0) openings.push_back(std::move(opening));
  }
  hm::Director::instance().replaceScene(std::make_unique<hm::Scene>());
  launcher.step(1);
  if (openings.empty()) return;

  std::sort(openings.begin(), openings.end(),
            [](const Opening& a, const Opening& b) { return a.openMs > b.openMs; });
  for (size_t i = 0; i < std::min(kSlowestShown, openings.size()); ++i) {
    report.figure("screen_open_warm_" + openings[i].screen, openings[i].openMs, "ms");
  }
  report.figure("screen_open_warm_slowest", openings.front().openMs, "ms");
  report.figure("screen_open_warm_median", openings[openings.size() / 2].openMs, "ms");
  const auto slowestWall = std::max_element(
      openings.begin(), openings.end(),
      [](const Opening& a, const Opening& b) { return a.openWallMs < b.openWallMs; });
  report.figure("screen_open_warm_wall_clock_slowest_" + slowestWall->screen,
                slowestWall->openWallMs, "ms");
  report.figure("screens_opened_warm", static_cast<double>(openings.size()), "screens");
  report.figure("screens_not_timed_opener_plays_frames", played, "screens");
  report.figure("screens_over_33ms_warm",
                static_cast<double>(
                    std::count_if(openings.begin(), openings.end(),
                                  [](const Opening& opening) { return opening.openMs > kAimMs; })),
                "screens");
  const auto slowestFill =
      std::max_element(openings.begin(), openings.end(),
                       [](const Opening& a, const Opening& b) { return a.fillMs < b.fillMs; });
  report.figure("screen_fill_frame_slowest_" + slowestFill->screen, slowestFill->fillMs, "ms");
}
