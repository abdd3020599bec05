// Recorded fights with their routes scrambled: each is refused with a message or replays to
// an end, under the sanitizers, and never crashes.
#include "base/Random.h"
#include "battle/support/BattleFixture.h"
#include "battle/support/FightWatch.h"

namespace hm {
namespace {

// Plays one fight to its end and returns its record with the routes filled in. The watch gets the
// address of watched, which is still null while the fight is being created; it must be set before
// run so that the watch can reach the fight.
Value recordedFight(uint64_t seed) {
  const FightCore* watched = nullptr;
  test::FightWatch watch(&watched);
  BattleRecord record = test::duel({14, 17, 13}, {9, 3, 30}, 20, 3);
  int index = 4;
  record.attacks[0].backup.push_back(StandardUnit::record(*test::catalog().hero(2), 20, index, 3));
  BattleSetup setup = test::setup(seed);
  setup.presenter = &watch;
  BattleLoop loop(std::move(FightCore::create(record, setup)).value());
  watched = &loop.fight();
  loop.run();
  return watch.record(record.toValue(), loop.fight(), loop.outcome());
}

// Both ends of between are included, so there are fourteen outcomes and 13 falls to the default.
Value oddValue(Random& r) {
  switch (r.between(0, 13)) {
    case 0:
      return -1;
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
      return 3;
    case 4:
      return 999999;
    case 5:
      return -999999999.0;
    case 6:
      return "x";
    case 7:
      return Value(nullptr);
    case 8:
      return Value::list();
    case 9:
      return 1e300;
    case 10:
      return 2.5;
    case 11:
      return Value(ValueList{Value(ValueList{1, 1})});
    case 12:
      return Value(ValueList{Value(ValueList{0, 2}), Value(ValueList{99, 1})});
    default:
      return Value{{"id", 201}, {"index", 0}, {"routes", Value{{"data", "z"}}}};
  }
}

// Scrambles an item or two of one unit's route, and may add a stray entry of any kind.
void scramble(Value& record, Random& r) {
  // Gathers the routes of front and backup units on both sides. The pointers reach into record and
  // stay good because no line or unit is added after this; only the one chosen route changes.
  std::vector<Value*> routes;
  for (const char* side : {"attacks", "defences"}) {
    for (Value& line : record.at(side).at("list").mutableItems()) {
      for (const char* group : {"list", "backup"}) {
        for (Value& unit : line.at(group).mutableItems()) {
          routes.push_back(&unit.at("routes").at("data"));
        }
      }
    }
  }
  auto& route = routes[static_cast<size_t>(r.between(0, routes.size() - 1))]->mutableItems();
  // A pick that lands on an entry without items still uses up a turn, so a record may get fewer
  // changes than drawn.
  for (int n = static_cast<int>(r.between(1, 2)); n > 0 && !route.empty(); --n) {
    auto& items = route[static_cast<size_t>(r.between(0, route.size() - 1))].mutableItems();
    if (items.empty()) continue;
    if (r.between(0, 3) == 0) {
      items[0] = static_cast<int>(r.between(1, 20));  // the same items read as another kind
    } else {
      items[static_cast<size_t>(r.between(0, items.size() - 1))] = oddValue(r);
    }
  }
  if (r.between(0, 1)) {
    // The stray entry has twelve items: a kind, a number and ten that are odd or plain 1 by an
    // even draw. It goes after the recorded entries.
    ValueList stray{Value(static_cast<int>(r.between(1, 20))),
                    Value(static_cast<int>(r.between(1, 300)))};
    for (int k = 0; k < 10; ++k) stray.push_back(r.between(0, 1) ? oddValue(r) : Value(1));
    route.push_back(Value(std::move(stray)));
  }
}

TEST(HostileRecords, ScrambledRoutesAreRefusedOrReplayedToAnEnd) {
  test::LogGuard guard;
  const Value clean = recordedFight(5);
  int refused = 0;
  int replayed = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    Random r(seed);
    // Value copies are deep, so scrambling this one leaves clean intact for the next seed.
    Value record = clean;
    scramble(record, r);
    auto parsed = BattleRecord::fromValue(record);
    // A record can be refused here, while it is parsed, or below, when the fight is created from
    // it. One that passes both must play until over() is true.
    if (!parsed) {
      ++refused;
      EXPECT_FALSE(parsed.error().empty());
      continue;
    }
    auto fight = FightCore::create(*parsed, test::setup(seed));
    if (!fight) {
      ++refused;
      continue;
    }
    BattleLoop loop(std::move(fight).value());
    loop.run();
    EXPECT_TRUE(loop.over());
    ++replayed;
  }
  // Fails if the scrambling is so harsh that every record is refused, which would leave the replay
  // untested.
  EXPECT_GT(replayed, 0);
  std::printf("%d refused, %d replayed\n", refused, replayed);
}

}  // namespace
}  // namespace hm
