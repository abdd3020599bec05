// The car family: the role's car climbs the rows of the car table. A level step is passed by
// spending its car-level material; a stage step is a refit, paid with car-stage material or,
// when that is short, with diamonds, which may fail: each failure adds blessing, a full meter
// makes the next refit succeed, and the blessing of the day is lost at midnight.
#include <algorithm>

#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int64_t kLevelMaterial = 2002;
constexpr int64_t kStageMaterial = 2003;
constexpr int kLevelStep = 1;
enum RefitPayment : int64_t { PayWithMaterial = 1, PayWithDiamonds = 2 };
constexpr int64_t kBlessingPerFailure = 10;
// A refit's chance in percent: the base, rising with the blessing towards the full meter.
constexpr int64_t kBaseChance = 20;
constexpr int64_t kBlessedChance = 60;

struct CarState {
  int64_t level = 0;
  const CarRow* row = nullptr;
  const CarRow* next = nullptr;
};

CarState carOf(CommandContext& context) {
  const auto& maps = context.content().tables().maps();
  const int64_t level = Roles(context.store).number(context.guid, "car");
  return {level, maps.carLevel(static_cast<int>(level)),
          maps.carLevel(static_cast<int>(level + 1))};
}

Value raised(CommandContext& context, int64_t level, Payout& payout) {
  Roles(context.store).setNumber(context.guid, "car", level);
  Value reply{{"car", level}};
  payout.writeInto(reply);
  return reply;
}

Outcome upLevel(CommandContext& context) {
  const CarState car = carOf(context);
  if (!car.row || !car.next) return Outcome::refuse(Refusal::CarAtTop);
  if (car.row->type != kLevelStep) return Outcome::refuse(Refusal::NotACarLevelStep);
  Payout payout(context);
  if (!payout.delta().spendItem(kLevelMaterial, car.row->items1)) {
    return Outcome::refuse(Refusal::NotEnoughItems);
  }
  return Outcome::reply(raised(context, car.level + 1, payout));
}

Outcome upStage(CommandContext& context) {
  const CarState car = carOf(context);
  if (!car.row || !car.next) return Outcome::refuse(Refusal::CarAtTop);
  if (car.row->type == kLevelStep) return Outcome::refuse(Refusal::NotACarStageStep);
  Payout payout(context);
  const int64_t payment = context.request["type"].integer();
  if (payment == PayWithMaterial) {
    if (!payout.delta().spendItem(kStageMaterial, car.row->items2)) {
      return Outcome::refuse(Refusal::NotEnoughItems);
    }
  } else if (payment == PayWithDiamonds) {
    if (!payout.delta().spendStone(car.row->stone, "car")) {
      return Outcome::refuse(Refusal::NotEnoughStone);
    }
  } else {
    return Outcome::refuse(Refusal::NotACarStageStep);
  }
  Roles roles(context.store);
  const int64_t meter = std::max(1, car.row->max_blessing);
  const int64_t blessing = std::clamp<int64_t>(roles.number(context.guid, "blessing"), 0, meter);
  const int64_t chance = kBaseChance + blessing * (kBlessedChance - kBaseChance) / meter;
  const bool success = blessing >= meter || context.random.between(1, 100) <= chance;
  if (!success) {
    const int64_t now = std::min(meter, blessing + kBlessingPerFailure);
    roles.setNumber(context.guid, "blessing", now);
    return payout.reply(Value{{"car", car.level}, {"blessing", now}, {"bOk", 0}});
  }
  roles.setNumber(context.guid, "blessing", 0);
  Value reply = raised(context, car.level + 1, payout);
  reply.set("blessing", 0);
  reply.set("bOk", 1);
  return Outcome::reply(std::move(reply));
}

}  // namespace

void addCarCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"car.up_level", upLevel},
      {"car.up_stage", upStage},
  });
  setup.resets.add("car_blessing", 0, [](CommandContext& context, int64_t guid) {
    Roles(context.store).setNumber(guid, "blessing", 0);
  });
}

}  // namespace hm::realm
