// A long session of the whole game, in a process of its own with the real realm, as the screen
// launcher runs it: the veteran signed in, then 200 rounds of opening the screens a player
// opens most and of fighting a stage. It runs alone so that its memory is the session's and
// holds nothing the other groups left. Its figures:
//   session_resident_round_N           resident memory at the end of round N's fight
//   session_peak_resident              the highest resident memory of the whole process
//   session_resident_after_warm_up     resident memory at the end of round 10 (caches warm)
//   session_resident_after_200_rounds  resident memory at the end of the last round
//   session_resident_drift             how far the second moved from the first, in %: a level
//                                      that keeps rising is a leak
//   session_heap_after_warm_up         what the program holds from the allocator after round 10
//   session_heap_drift                 how far that moved by the last round, in %; unlike the
//                                      resident figure it leaves out freed pages the allocator
//                                      keeps, so the two together tell a leak from fragmentation
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Bench.h"
#include "app/frame/ClassRegistry.h"
#include "scene/SceneLauncher.h"

namespace {

constexpr int kRounds = 200;
constexpr int kWarmRounds = 10;
constexpr int kReportEvery = 50;
constexpr int kScreenFrames = 20;
constexpr int kFightFrames = 300;
// The screens of a round, those a player opens again and again; a name the game lacks is
// passed over.
constexpr const char* kScreens[] = {"HerosView",  "StorageView", "QuestView", "ShopView",
                                    "MailView",   "InnView",     "ArenaView", "ChargeView",
                                    "FriendView", "TowerView"};

// What the program holds from the allocator, in MiB: unlike the resident figure it does not
// count freed pages the allocator keeps, so the two together tell a leak from fragmentation.
double heapMiB() {
  return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
}

}  // namespace

HM_BENCH_ALONE(session) {
  hm::SceneLauncher launcher({.offscreen = true});
  if (!launcher.signIn()) {
    report.figure("session_peak_resident", -1, "MiB");
    return;
  }
  // Measured at the same moment of every round, at the end of its fight.
  double warm = -1;
  double last = -1;
  double warmHeap = -1;
  double lastHeap = -1;
  for (int round = 1; round <= kRounds; ++round) {
    for (const char* screen : kScreens) {
      if (!hm::ScreenRegistry::find(screen)) continue;
      launcher.openAlone(screen);
      launcher.step(kScreenFrames);
    }
    launcher.openAlone("battleView");
    launcher.step(kFightFrames);
    last = hm::bench::statusMiB("VmRSS");
    lastHeap = heapMiB();
    if (round == kWarmRounds) {
      warm = last;
      warmHeap = lastHeap;
    }
    if (round % kReportEvery == 0) {
      report.figure("session_resident_round_" + std::to_string(round), last, "MiB");
    }
  }
  report.figure("session_peak_resident", hm::bench::statusMiB("VmHWM"), "MiB");
  report.figure("session_resident_after_warm_up", warm, "MiB");
  report.figure("session_resident_after_200_rounds", last, "MiB");
  report.figure("session_resident_drift", warm > 0 ? (last - warm) * 100 / warm : -1, "%");
  report.figure("session_heap_after_warm_up", warmHeap, "MiB");
  report.figure("session_heap_drift", warmHeap > 0 ? (lastHeap - warmHeap) * 100 / warmHeap : -1,
                "%");
}
