// Whole fights from seeded random line-ups: each ends, no number goes wrong, the same seed
// gives the same fight, and the fight's record replays to the same outcome, deaths and hit
// points.
#include <cmath>
#include <map>

#include "base/Json.h"
#include "battle/support/BattleFixture.h"
#include "battle/support/FightWatch.h"
#include "battle/support/LineUps.h"
#include "net/Amf3Reader.h"
#include "net/Amf3Writer.h"

namespace hm {
namespace {

struct Outcome {
  bool over = false;
  BattleOutcome outcome = BattleOutcome::Lose;
  int frames = 0;
  std::map<test::UnitKey, int> deaths;
  std::map<test::UnitKey, double> hp;
  std::string record;  // the recorded fight as JSON, to compare runs
  Value recorded;
  int nonFinite = 0;
};

bool finite(const BattleUnitBase& unit) {
  return std::isfinite(unit.getHp()) && std::isfinite(unit.getAngry().value_or(0)) &&
         std::isfinite(unit.getPositionX()) && std::isfinite(unit.getPositionY()) &&
         std::isfinite(unit.picture().x) && std::isfinite(unit.picture().y);
}

// Hits that name one attacker but no skill: a replay pays such an attacker nothing, so every
// hit that paid its attacker in the fight must name the skill it came from.
void countBareHits(const BattleUnitRecord& unit, int& bare) {
  if (!unit.routes) return;
  for (const RouteEntry& e : *unit.routes) {
    if (e.kind == RouteKind::Hit && e.other.index > 0 && e.skillId == 0) ++bare;
    for (const BattleUnitRecord& summon : e.summons) countBareHits(summon, bare);
  }
}

int bareHits(const BattleRecord& record) {
  int bare = 0;
  for (const auto* lines : {&record.attacks, &record.defences}) {
    for (const BattleLineRecord& line : *lines) {
      for (const auto* units : {&line.list, &line.backup}) {
        for (const BattleUnitRecord& unit : *units) countBareHits(unit, bare);
      }
    }
  }
  return bare;
}

Outcome play(const BattleRecord& record, BattleType type, uint64_t seed) {
  Outcome out;
  const FightCore* watched = nullptr;
  test::FightWatch watch(&watched);
  BattleSetup setup = test::setup(seed, type);
  setup.presenter = &watch;
  auto made = FightCore::create(record, setup);
  EXPECT_TRUE(made.ok()) << made.error();
  if (!made) return out;
  BattleLoop loop(std::move(made).value());
  watched = &loop.fight();
  while (!loop.over()) {
    loop.step();
    for (const auto& unit : loop.fight().units()) {
      if (!finite(*unit)) ++out.nonFinite;
    }
  }
  out.over = loop.over();
  out.outcome = loop.outcome();
  out.frames = loop.frame();
  out.deaths = watch.deaths;
  out.nonFinite += watch.nonFinite;
  for (const auto& unit : loop.fight().units()) {
    if (unit->origin().side != 0) out.hp[test::keyOf(*unit)] = unit->getHp();
  }
  out.recorded = watch.record(record.toValue(), loop.fight(), loop.outcome());
  out.record = toJson(out.recorded);
  return out;
}

TEST(SeededFights, EndCleanlyRepeatAndReplay) {
  test::LogGuard guard;
  constexpr int kFights = 200;
  int wins = 0;
  int timeouts = 0;
  for (int seed = 1; seed <= kFights; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const test::LineUp up = test::randomLineUp(static_cast<uint64_t>(seed));
    const Outcome live = play(up.record, up.type, static_cast<uint64_t>(seed));
    ASSERT_TRUE(live.over);
    EXPECT_EQ(live.nonFinite, 0);
    if (live.outcome == BattleOutcome::Win) ++wins;
    if (live.frames >= test::setup(1, up.type).config.MAX_FRAME) ++timeouts;

    const Outcome again = play(up.record, up.type, static_cast<uint64_t>(seed));
    EXPECT_EQ(again.record, live.record) << "the same seed must give the same fight";

    // The record travels as the server sends it: AMF3.
    auto decoded = decodeAmf3(encodeAmf3(live.recorded));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    auto recorded = BattleRecord::fromValue(*decoded);
    ASSERT_TRUE(recorded.ok()) << recorded.error();
    EXPECT_EQ(bareHits(*recorded), 0);
    // A replay draws nothing that matters: another seed gives the same fight.
    const Outcome replay = play(*recorded, up.type, static_cast<uint64_t>(seed) + 7777);
    EXPECT_EQ(replay.outcome, live.outcome);
    EXPECT_EQ(replay.deaths, live.deaths);
    EXPECT_EQ(replay.hp, live.hp);
    EXPECT_EQ(replay.nonFinite, 0);
  }
  std::printf("wins %d of %d, %d timed out\n", wins, kFights, timeouts);
}

}  // namespace
}  // namespace hm
