// A monkey of seeded random touches on the signed-in game against the real realm: it must
// not crash or leak (the sanitizers watch), must leave a way back to the hub, and the client's
// balances must be the realm's afterwards. Also with every reply at risk: dropped, held back
// until its screen is gone, cut short, or with fields missing or of the wrong type.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "base/Log.h"
#include "robust/RobustJourney.h"

namespace hm::test {
namespace {

constexpr int64_t kShortRunTouches = 150;

class Monkey : public RobustJourney {};

TEST_F(Monkey, RandomTouchesBreakNothingAndLeaveTheBalancesOfTheRealm) {
  const uint64_t seed = seedFromEnvironment(20261229);
  SCOPED_TRACE("seed " + std::to_string(seed));
  signInToTheHub();
  Random random(seed);
  const size_t before = link().sentCount();
  monkey(random, touchesFromEnvironment(kShortRunTouches));
  std::printf("calls during the monkey: %zu\n", link().sentCount() - before);
  findTheWayHome();
  expectBalancesMatchTheRealm();
}

// What a bad network or a faulty server does to one answer.
enum class Spoil { None, Drop, Late, Cut, MissingField, WrongType };

Value* randomRecordInside(Value& value, Random& random) {
  Value* at = &value;
  for (int depth = 0; depth < 4; ++depth) {
    auto& fields = at->mutableFields();
    std::vector<Value*> deeper;
    for (auto& field : fields) {
      if (field.second.type() == Value::Type::Record && !field.second.empty()) {
        deeper.push_back(&field.second);
      }
    }
    if (deeper.empty() || random.chance(0.4)) break;
    at = deeper[static_cast<size_t>(random.between(0, static_cast<int64_t>(deeper.size()) - 1))];
  }
  return at->type() == Value::Type::Record && !at->empty() ? at : nullptr;
}

void spoilAField(Value& reply, Random& random, Spoil spoil) {
  Value* message = &reply.at("message");
  Value* record =
      message->type() == Value::Type::Record ? randomRecordInside(*message, random) : nullptr;
  if (!record) return;
  auto& fields = record->mutableFields();
  const size_t index =
      static_cast<size_t>(random.between(0, static_cast<int64_t>(fields.size()) - 1));
  if (spoil == Spoil::MissingField) {
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  Value& field = fields[index].second;
  if (field.isNumber()) {
    field = Value::list({Value("not a number")});
  } else if (field.isText()) {
    field = Value{{"unexpected", 1}};
  } else {
    field = Value(-1);
  }
}

class FaultyReplies : public RobustJourney {
 protected:
  void spoilReplies(uint64_t seed, double chance) {
    faults_.reseed(seed);
    link().setFault([this, chance](const RemoteCall& call, CallResult& result) {
      if (!faults_.chance(chance)) return 0;
      const auto spoil = static_cast<Spoil>(faults_.between(1, 5));
      ++spoiled_;
      if (std::getenv("HM_ROBUST_TRACE")) {
        std::printf("spoil %d of %s\n", static_cast<int>(spoil), call.target.c_str());
      }
      switch (spoil) {
        case Spoil::Drop:
          result = {CallOutcome::TimedOut, 0, {}, "dropped"};
          return static_cast<int>(faults_.between(1, 90));
        case Spoil::Late:
          return static_cast<int>(faults_.between(30, 200));
        case Spoil::Cut:
          result = {CallOutcome::Undecodable, 200, {}, "cut short"};
          return 0;
        case Spoil::MissingField:
        case Spoil::WrongType:
          spoilAField(result.reply, faults_, spoil);
          return 0;
        case Spoil::None:
          return 0;
      }
      return 0;
    });
  }
  void healTheLink() { link().setFault({}); }

  Random faults_;
  int spoiled_ = 0;
};

TEST_F(FaultyReplies, SpoiltAnswersNeitherCrashNorLeaveAScreenStuck) {
  const uint64_t seed = seedFromEnvironment(1229);
  SCOPED_TRACE("seed " + std::to_string(seed));
  spoilReplies(seed, 0.3);
  startWithAVeteran();
  // The sign-in road and the loads under a bad network, then careless play.
  findTheWayHome(false);
  Random random(seed + 1);
  monkey(random, touchesFromEnvironment(kShortRunTouches));
  const int spoiled = spoiled_;
  healTheLink();
  findTheWayHome();
  EXPECT_GT(spoiled, 0);
  std::printf("answers spoilt: %d\n", spoiled);
}

}  // namespace
}  // namespace hm::test
