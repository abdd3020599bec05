// The tutorial's opening battle: a fight recorded once and kept with the tables, so that every
// new player sees the same one, paused by the tutorial at its frames. The stored record must
// match what the engine records from the line-up now (HM_UPDATE_EXPECTATIONS=1 rewrites it),
// last past the tutorial's last pause, end in a win, and replay to the same end.
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "battle/BattleRecorder.h"
#include "battle/RouteEntry.h"
#include "battle/support/BattleFixture.h"
#include "battle/support/FightWatch.h"

namespace hm {
namespace {

constexpr int kLastPause = 703;
const std::vector<int> kPauses = {50, 270, 386, 450, 546, 620, 698, kLastPause};
constexpr uint64_t kSeed = 3;

BattleRecord lineUp() {
  BattleRecord record;
  int a = 1;
  int d = 1;
  // A backup behind each of the three, as the tutorial brings each one in by its portrait.
  record.attacks.push_back(test::line({1, 14, 28}, 12, a, {15, 5, 9}, 2));
  record.attacks[0].list[0].x = 300;
  record.waves = true;
  record.defences.push_back(test::line({400, 401, 403}, 8, d, {}, 1));
  record.defences.push_back(test::line({406, 404, 409}, 10, d, {}, 1));
  return record;
}

struct Played {
  Value record;
  BattleOutcome outcome = BattleOutcome::Lose;
  int frames = 0;
  std::map<test::UnitKey, int> deaths;
};

// The tutorial's three switch prompts, each on a frame of `kPauses`: the backup of that slot
// comes in as the fight resumes, so the hero whose portrait the player touched steps onto the
// road (and later casts the skill the next prompts point at).
const std::map<int, int> kSwitchAt = {{386, 1}, {450, 2}, {546, 3}};
constexpr int kSwitchTries = 60;  // frames a front hero may still be busy mid-blow

// Plays the record; a live fight takes the tutorial's switches, a stored one replays them.
Played play(const BattleRecord& record, bool live) {
  const FightCore* watched = nullptr;
  test::FightWatch watch(&watched);
  BattleSetup setup = test::setup(kSeed, BattleType::Nav);
  setup.presenter = &watch;
  auto made = FightCore::create(record, setup);
  EXPECT_TRUE(made.ok()) << made.error();
  if (!made) return {};
  BattleLoop loop(std::move(made).value());
  watched = &loop.fight();
  std::map<int, int> waiting;  // slot -> the frame its prompt came
  while (!loop.over()) {
    if (auto it = kSwitchAt.find(loop.frame()); live && it != kSwitchAt.end()) {
      waiting[it->second] = it->first;
    }
    for (auto it = waiting.begin(); it != waiting.end();) {
      const bool tooLate = loop.frame() > it->second + kSwitchTries;
      EXPECT_FALSE(tooLate) << "slot " << it->first << " never switched";
      if (tooLate || loop.fight().switchHero(it->first, true, nullptr, false, std::nullopt,
                                             false) == std::optional<bool>(true)) {
        it = waiting.erase(it);
      } else {
        ++it;
      }
    }
    loop.step();
  }
  Played out;
  out.outcome = loop.outcome();
  out.frames = loop.frame();
  out.deaths = watch.deaths;
  out.record = watch.record(record.toValue(), loop.fight(), loop.outcome());
  ValueList pauses;
  for (int frame : kPauses) pauses.push_back(frame);
  out.record.set("pause", Value::list(std::move(pauses)));
  return out;
}

TEST(OpeningBattle, IsRecordedLastsPastTheTutorialAndReplays) {
  test::LogGuard guard;
  const Played live = play(lineUp(), true);
  EXPECT_EQ(live.outcome, BattleOutcome::Win);
  EXPECT_GT(live.frames, kLastPause + 30) << "the fight must still run at the last pause";
  const Value& side = live.record["attacks"]["list"][0];
  EXPECT_EQ(side["backup"].size(), side["list"].size())
      << "each of the tutorial's three switch prompts points at a backup's frame";
  // The hero touched at a switch prompt comes in as the fight resumes from it.
  for (const auto& [frame, slot] : kSwitchAt) {
    bool switched = false;
    for (const Value& entry :
         side["list"][static_cast<size_t>(slot) - 1]["routes"]["data"].items()) {
      switched |=
          entry[0].toInt() == static_cast<int>(RouteKind::Switch) && entry[1].toInt() == frame;
    }
    EXPECT_TRUE(switched) << "slot " << slot << " does not switch at the prompt of frame " << frame;
  }

  const auto path = test::tablesFolder() / "battle_opening.json";
  const std::string text = toJson(live.record, 1) + "\n";
  if (std::getenv("HM_UPDATE_EXPECTATIONS")) std::ofstream(path) << text;
  EXPECT_EQ(readFile(path).value_or(""), text)
      << path << " is out of date with the engine (HM_UPDATE_EXPECTATIONS=1 rewrites it)";

  auto stored = BattleRecord::fromValue(*parseJson(text));
  ASSERT_TRUE(stored.ok()) << stored.error();
  const Played replay = play(*stored, false);
  EXPECT_EQ(replay.outcome, live.outcome);
  EXPECT_EQ(replay.deaths, live.deaths);
}

}  // namespace
}  // namespace hm
