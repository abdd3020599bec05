// Frame costs of the battle scene in the busiest fight: six heroes a side on the arena's
// backdrop, every figure, hit, number and projectile drawn on the offscreen software renderer.
// The update (the fight's frame and the pictures following it) and the draw submission are
// measured together at the 99th percentile, by the wall clock and by this thread's own CPU
// time (which leaves out what other programs took of a loaded machine); the whole frame with the
// software rasterising gives the frame rate without a GPU; the resident memory is read at the end,
// in a process of its own, so that it is this fight's and not what groups before it left.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench.h"
#include "BenchFights.h"
#include "app/frame/TextTables.h"
#include "app/views/battle/Background.h"
#include "app/views/battle/BattleBackgroundLayout.h"
#include "app/views/battle/BattleStage.h"
#include "battle/BattleLoop.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/RigLibrary.h"
#include "tables/HeroCatalog.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 1500;

class QuietHost : public hm::BattleStageHost {};

constexpr uint64_t kBusiestSeed = 5;

// The time this thread has run, in ms: unlike the wall clock it leaves out the time the system
// gave to other programs, which on a shared, loaded machine is most of a slow frame.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(samples.size() - 1));
  return samples[at];
}

}  // namespace

HM_BENCH_ALONE(battleSceneSixAgainstSix) {
  const fs::path source = HM_SOURCE_DIR;
  hm::Director::create({.width = 960, .height = 640, .offscreen = true});
  hm::Director& director = hm::Director::instance();
  director.paths().setRoots({fs::path(HM_BAKED_DIR), source / "res", source / "languages/zh_CN"});
  hm::RigLibrary::shared().clear();
  auto tables = hm::HeroCatalog::load(source / "languages/zh_CN/tables");
  hm::TextTables texts;
  if (!tables || !texts.load(director.paths())) return;

  auto owned = std::make_unique<hm::Scene>();
  hm::Scene& scene = *owned;
  director.replaceScene(std::move(owned));
  director.step();
  hm::Node* roadParent = scene.add<hm::Node>();
  roadParent->setContentSize(director.visibleSize());
  hm::Node* back = roadParent->add<hm::Node>();
  hm::Node* road = roadParent->add<hm::Node>();
  hm::Node* front = scene.add<hm::Node>();
  std::vector<std::unique_ptr<hm::Background>> layers;
  auto layout = hm::MapLoader::load("map_arena", director.paths());
  if (layout) {
    for (const hm::BackgroundLayer& layer : layout->layers) {
      hm::Node* node = (layer.inFront() ? front : back)->add<hm::Node>();
      layers.push_back(
          std::make_unique<hm::Background>(*node, layer.ratio, &layer, director.visibleSize()));
      layers.back()->tick(0, 0);
    }
  }
  QuietHost host;
  hm::BattleStage stage(*road, *roadParent, host, texts, 9, director.visibleSize());
  hm::BattleSetup setup;
  setup.catalog = tables->get();
  setup.seed = 3;
  setup.config.setType(hm::BattleType::Arena);
  setup.presenter = &stage;
  auto fight = hm::FightCore::create(hm::bench::sixAgainstSix(**tables, kBusiestSeed), setup);
  if (!fight) return;
  stage.attach(**fight);
  hm::BattleLoop loop(std::move(fight).value());
  while (!loop.fight().isLoadCompleted()) {
    loop.step();
    stage.sync();
    director.step();
  }

  hm::Renderer& renderer = director.renderer();
  const hm::Rect pixel{0, 0, 1, 1};
  std::vector<double> submission;
  std::vector<double> submissionCpu;
  double whole = 0;
  double calls = 0;
  int frames = 0;
  for (; frames < kFrames && !loop.over(); ++frames) {
    const auto start = Clock::now();
    const double startCpu = threadCpuMs();
    loop.step();
    const double step = loop.fight().camera().lastStep();
    if (step != 0) {
      for (auto& layer : layers) layer->tick(0, step);
    }
    stage.sync();
    const auto updated = Clock::now();
    // The submission alone: a one-pixel clip leaves the software renderer none of the
    // filling, which a GPU does. It is the renderer's own, so that the clips of the scene's
    // nodes nest inside it rather than lift it.
    renderer.resetStats();
    renderer.pushClip(pixel);
    scene.visit(renderer, {hm::Affine(), hm::Color::white()});
    renderer.flush();
    renderer.popClip();
    calls += renderer.drawCalls();
    const auto submitted = Clock::now();
    submissionCpu.push_back(threadCpuMs() - startCpu);
    // The frame as the game runs it: actions, timers, removals, and the whole picture drawn
    // by the software renderer.
    director.forceRedraw();
    director.step();
    const auto drawn = Clock::now();
    const auto ms = [](auto a, auto b) {
      return std::chrono::duration<double, std::milli>(b - a).count();
    };
    submission.push_back(ms(start, submitted));
    whole += ms(start, updated) + ms(submitted, drawn);
  }
  report.figure("battle_scene_6v6_update_and_submission_p99", percentile(submission, 0.99), "ms");
  report.figure("battle_scene_6v6_update_and_submission_median", percentile(submission, 0.5), "ms");
  report.figure("battle_scene_6v6_update_and_submission_cpu_p99", percentile(submissionCpu, 0.99),
                "ms");
  report.figure("battle_scene_6v6_software_frames_per_second",
                whole > 0 ? 1000.0 * frames / whole : 0, "frames/s");
  report.figure("battle_scene_6v6_resident_memory", hm::bench::statusMiB("VmRSS"), "MiB");
  report.figure("battle_scene_6v6_draw_calls", frames > 0 ? calls / frames : 0, "calls/frame");
  hm::Director::destroy();
}
