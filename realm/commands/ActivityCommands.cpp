// The sign-in and purchase family: the month calendar (one cell a day, counted from the first
// of the month, with a second claim on VIP days for a player of that VIP level), and the
// day's purchases of gold and action points for diamonds, as many as the VIP level allows.
// The role's `sign` holds "signed count, VIP flag, last sign stamp".
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/ActionPoints.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/VipLevel.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

struct SignState {
  int64_t count = 0;
  int64_t vipFlag = 0;
  int64_t stamp = 0;

  std::string text() const {
    return std::to_string(count) + " " + std::to_string(vipFlag) + " " + std::to_string(stamp);
  }
};

// The state of this month: a sign-in of an earlier month counts for nothing.
SignState signState(CommandContext& context) {
  const auto parts = splitWords(Roles(context.store).text(context.guid, "sign"));
  SignState state;
  if (parts.size() == 3) {
    state = {toInteger(parts[0], 0), toInteger(parts[1], 0), toInteger(parts[2], 0)};
  }
  const LocalTime then = context.clock().local(state.stamp);
  const LocalTime now = context.clock().local(context.now());
  if (state.stamp == 0 || then.year != now.year || then.month != now.month) {
    state = {0, 0, state.stamp};
  }
  return state;
}

const Value& monthRows(const CommandContext& context) {
  return context.content().rules()["month_sign"];
}

Outcome signInfo(CommandContext& context) {
  Value list = Value::list();
  for (const Value& row : monthRows(context).items()) list.push(row);
  return Outcome::reply(
      Value{{"sign", signState(context).text()}, {"vip", vipLevelOf(context)}, {"list", list}});
}

// Today's cell, or its second claim on a VIP day.
Outcome sign(CommandContext& context) {
  SignState state = signState(context);
  const Value& rows = monthRows(context);
  const bool signedToday = state.stamp >= context.clock().localMidnight(context.now());
  Payout payout(context);
  if (!signedToday) {
    if (state.count >= static_cast<int64_t>(rows.size())) {
      return Outcome::refuse(Refusal::AllSigned);
    }
    const Value& row = rows[static_cast<size_t>(state.count)];
    ++state.count;
    state.vipFlag = row["vip"].integer() > 0 ? 1 : 0;
    payout.pay(row["reward"].text(), 1, "sign");
  } else {
    if (state.vipFlag != 1 || state.count < 1) return Outcome::refuse(Refusal::ComeBackTomorrow);
    const Value& row = rows[static_cast<size_t>(state.count - 1)];
    if (vipLevelOf(context) < row["vip"].integer()) return Outcome::refuse(Refusal::VipTooLow);
    state.vipFlag = 0;
    payout.pay(row["reward"].text(), 1, "sign");
  }
  state.stamp = context.now();
  Roles(context.store).setText(context.guid, "sign", state.text());
  return payout.reply(Value{{"sign", state.text()}});
}

// The allowance of the role's VIP level for one kind of purchase.
int64_t allowance(const CommandContext& context, int VipDataRow::*field) {
  const VipDataRow* row =
      context.content().tables().shops().vipLevel(static_cast<int>(vipLevelOf(context)));
  return row ? row->*field : 0;
}

Outcome buyGold(CommandContext& context) {
  const int64_t times = context.request["times"].integer();
  if (times < 1 || times > 10) return Outcome::refuse(Refusal::UnknownOffer);
  Roles roles(context.store);
  const ShopTables& shops = context.content().tables().shops();
  int64_t done = roles.number(context.guid, "buy_gold");
  const BuyPriceRow* level = shops.buyPrice(static_cast<int>(roles.number(context.guid, "level")));
  Payout payout(context);
  for (int64_t i = 0; i < times; ++i) {
    const BuyPriceRow* price = shops.buyPrice(static_cast<int>(done + 1));
    if (done >= allowance(context, &VipDataRow::buy_gold) || !price || !level) {
      return Outcome::refuse(Refusal::PurchasesUsed);
    }
    if (!payout.delta().spendStone(price->buy_gold, "buy_gold")) {
      return Outcome::refuse(Refusal::NotEnoughStone);
    }
    payout.delta().addGold(int64_t{level->level_gold} * price->gold_rate);
    ++done;
  }
  roles.setNumber(context.guid, "buy_gold", done);
  return payout.reply(Value{{"buy_gold", done}});
}

Outcome buyActionPoints(CommandContext& context) {
  Roles roles(context.store);
  const int64_t done = roles.number(context.guid, "buy_ap");
  const BuyPriceRow* price =
      context.content().tables().shops().buyPrice(static_cast<int>(done + 1));
  if (done >= allowance(context, &VipDataRow::buy_action_point) || !price) {
    return Outcome::refuse(Refusal::PurchasesUsed);
  }
  Payout payout(context);
  if (!payout.delta().spendStone(price->buy_action_point, "buy_ap")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  ActionPoints(context).add(context.content().rules()["action_points_per_purchase"].integer(),
                            payout.delta());
  roles.setNumber(context.guid, "buy_ap", done + 1);
  return payout.reply(Value{{"buy_ap", done + 1}});
}

}  // namespace

void addActivityCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"activity.sign_info", signInfo},
      {"activity.sign", sign},
      {"activity.buy_gold", buyGold},
      {"activity.buy_ap", buyActionPoints},
  });
}

}  // namespace hm::realm
