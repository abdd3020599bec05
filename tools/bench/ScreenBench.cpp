// Every registered screen, opened as the screen launcher opens it on the signed-in veteran with
// the real realm in this process: once to warm what a player has warmed by then (layouts,
// pictures, fonts, drawn texts), then again, timed by this thread's CPU time (and the slowest by
// the wall clock). An opening is timed from the last moment the screen was not yet in the scene
// to the end of the first drawn frame that shows it. Most screens are opened on an empty scene
// between frames, so that is the opening call and its first frame, and closing the screen
// before is not counted. A few openers play frames first: the sign-in screens appear over the
// splash once its patch list is in, and the treasure dig over the region map. Their frames
// before the screen exists belong to the splash or the map and are left out; the frame in which
// the splash opens the account screen itself is counted whole, and the dig's animation after
// its first frame is not counted. The slowest openings are printed by name, and the slowest
// frame while the screen fills with the realm's answers (that frame also runs the realm's own
// work).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Bench.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "base/Lifetime.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "scene/SceneLauncher.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 45;  // a call answered and a one-second spinner gone
constexpr int kTimedOpenings = 3;
constexpr int kFillFrames = 10;
constexpr int kSettleLimit = 5;  // frames to wait for a screen that opens a frame late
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
  bool played = false;    // its opener played frames before the first that shows it
};

// Is a screen of that class open in the running scene?
bool showing(const std::string& screen) {
  const std::string className = screen.substr(screen.rfind('/') + 1);
  std::function<bool(const hm::Node&)> look = [&](const hm::Node& node) {
    if (const auto* view = dynamic_cast<const hm::ViewBase*>(&node);
        view && view->className() == className && !view->closing()) {
      return true;
    }
    return std::any_of(node.children().begin(), node.children().end(),
                       [&](const auto& child) { return look(*child); });
  };
  const hm::Scene* scene = hm::Director::instance().scene();
  return scene && look(*scene);
}

// One timed opening, followed frame by frame: the last moment the screen was not there yet and
// the end of the first drawn frame that shows it.
class OpeningClock {
 public:
  explicit OpeningClock(std::string screen) : screen_(std::move(screen)) {
    mark();
    hm::Director::instance().watchFrames(
        lifetime_, {.began = [this] { atEdge(Edge::Began, false); },
                    .ended = [this](bool drawn) { atEdge(Edge::Ended, drawn); }});
  }
  bool shown() const { return shown_; }
  int framesBefore() const { return framesBefore_; }
  double cpuMs() const { return endCpu_ - startCpu_; }
  double wallMs() const { return std::chrono::duration<double, std::milli>(end_ - start_).count(); }

 private:
  void mark() {
    start_ = Clock::now();
    startCpu_ = threadCpuMs();
  }
  enum class Edge { Began, Ended };

  // At each frame's beginning and end. The clocks are read before the scene is searched, so
  // the search is not counted at the end of the opening.
  void atEdge(Edge edge, bool drawn) {
    if (shown_) return;
    const auto now = Clock::now();
    const double nowCpu = threadCpuMs();
    if (!showing(screen_)) {
      start_ = now;
      startCpu_ = nowCpu;
      if (edge == Edge::Ended) ++framesBefore_;
      return;
    }
    if (!drawn) return;
    end_ = now;
    endCpu_ = nowCpu;
    shown_ = true;
  }

  std::string screen_;
  hm::Lifetime lifetime_;
  Clock::time_point start_;
  Clock::time_point end_;
  double startCpu_ = 0;
  double endCpu_ = 0;
  bool shown_ = false;
  int framesBefore_ = 0;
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
    OpeningClock clock(screen);
    if (!launcher.openAlone(screen)) return opening;
    // openAlone steps the empty scene's frame first; any more are the opener's.
    if (clock.framesBefore() > 1) opening.played = true;
    for (int frame = 0; frame < kSettleLimit && !clock.shown(); ++frame) {
      director.forceRedraw();
      launcher.step(1);
    }
    if (!clock.shown()) return opening;
    wallOpens.push_back(clock.wallMs());
    opens.push_back(clock.cpuMs());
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
    if (opening.openMs > 0) {
      if (opening.played) ++played;
      openings.push_back(std::move(opening));
    } else {
      std::fprintf(stderr, "hearthmarch-bench: %s did not open\n", screen.c_str());
    }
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
  report.figure("screens_opened_warm_after_frames_of_their_opener", played, "screens");
  report.figure("screens_not_timed", static_cast<double>(screens.size() - openings.size()),
                "screens");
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
