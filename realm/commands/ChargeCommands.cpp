// The top-up family. No real money is involved: the local realm stands in for the payment
// service and marks each order paid as it is made. An order is credited here exactly once,
// when it is paid: its diamonds (with the package's first-top-up bonus the first time), VIP
// experience, the month card, the top-up sums and the record of past top-ups. Orders that a
// verification found unpaid and that were paid later reach the client through the heartbeat.
#include <string>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/RealmTexts.h"
#include "realm/Roles.h"
#include "realm/commands/ChargeOrders.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

constexpr int64_t kDiamondsPerUnit = 10;  // pay_money is counted in tens of diamonds
constexpr int64_t kHeartbeatReports = 2;  // a late order is reported this often

const Value& chargeRules(const CommandContext& context) {
  return context.content().rules()["charge"];
}

std::string payFirst(CommandContext& context) {
  const size_t length = static_cast<size_t>(chargeRules(context)["pay_first_length"].integer());
  auto st = context.store.prepare("SELECT pay_first FROM charge_first WHERE guid = ?");
  st.with(context.guid);
  std::string flags = st.step() ? st.text(0) : std::string();
  flags.resize(std::max(flags.size(), length), '0');
  // A package without a first top-up bonus, the month card, has none to offer: its flag
  // reads as taken, so that the top-up screen promises it no bonus. (The first package never
  // shows a bonus line, whatever its flag.)
  for (const Value& package : chargeRules(context)["packages"].items()) {
    const int64_t sku = package["sku"].integer();
    if (sku > 1 && static_cast<size_t>(sku) <= flags.size() && package["first"].integer() == 0) {
      flags[static_cast<size_t>(sku - 1)] = '1';
    }
  }
  return flags;
}

void savePayFirst(CommandContext& context, const std::string& flags) {
  context.store
      .prepare(
          "INSERT INTO charge_first (guid, pay_first) VALUES (?, ?) "
          "ON CONFLICT (guid) DO UPDATE SET pay_first = excluded.pay_first")
      .with(context.guid, flags)
      .run();
}

struct Order {
  std::string orderid;
  int64_t sku = 0;
  int64_t stone = 0;
  int64_t payMoney = 0;
  bool month = false;
  bool completed = false;
};

std::optional<Order> findOrder(CommandContext& context, std::string_view orderid) {
  auto st = context.store.prepare(
      "SELECT orderid, sku, stone, pay_money, month, completed FROM charge_orders "
      "WHERE guid = ? AND orderid = ?");
  st.with(context.guid, std::string(orderid));
  if (!st.step()) return std::nullopt;
  return Order{st.text(0),    st.integer(1),      st.integer(2),
               st.integer(3), st.integer(4) != 0, st.integer(5) != 0};
}

// The order as the client reads it: what it gave and the role's state after it.
Value orderValue(CommandContext& context, const Order& order) {
  Roles roles(context.store);
  Value value{{"orderid", order.orderid},
              {"completed", order.completed ? 1 : 0},
              {"stone", order.stone},
              {"vipExp", roles.number(context.guid, "vip_exp")},
              {"pay_money", order.payMoney},
              {"item_id", order.sku},
              {"type", chargeRules(context)["unit"].text()},
              {"pay_first", payFirst(context)}};
  if (order.month && order.completed) {
    value.set("month", Value{{"month_start", roles.number(context.guid, "month_start")},
                             {"month_get", roles.text(context.guid, "month_get")}});
  }
  return value;
}

// The packages' names and lines are words of the realm's texts, so that each arrives in the
// caller's language.
Outcome getList(CommandContext& context) {
  Value list = Value::list();
  const Value& rules = chargeRules(context);
  const RealmTexts& texts = context.texts();
  for (const Value& package : rules["packages"].items()) {
    const std::string sku = package["sku"].text();
    list.push(Value{{"money", package["money"].integer()},
                    {"unit", rules["unit"].text()},
                    {"desc", texts.text("CHARGE_DESC_" + sku)},
                    {"sku", package["sku"].integer()},
                    {"name", texts.text("CHARGE_NAME_" + sku)},
                    {"icon", "images/shop/charge_" + package["sku"].text() + ".png"},
                    {"recommend", package["recommend"].truthy()}});
  }
  return Outcome::reply(
      Value{{"pay_list", std::move(list)}, {"info", Value{{"pay_first", payFirst(context)}}}});
}

// `id` is the package's place in the list, from 1.
Outcome addOrder(CommandContext& context) {
  const Value& packages = chargeRules(context)["packages"];
  const int64_t id = context.request["id"].integer();
  if (id < 1 || id > static_cast<int64_t>(packages.size())) {
    return Outcome::refuse(Refusal::UnknownPackage);
  }
  const Value& package = packages[static_cast<size_t>(id - 1)];
  auto count = context.store.prepare("SELECT COUNT(*) FROM charge_orders WHERE guid = ?");
  count.with(context.guid);
  count.step();
  const std::string orderid =
      "HM" + std::to_string(context.guid) + "-" + std::to_string(count.integer(0) + 1);
  context.store
      .prepare(
          "INSERT INTO charge_orders (orderid, guid, sku, stone, pay_money, month, stamp) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .with(orderid, context.guid, package["sku"].integer(), package["stone"].integer(),
            package["money"].integer(), package["month"].truthy() ? 1 : 0, context.now())
      .run();
  if (!paysThroughPlatform(context, context.guid)) markOrderPaid(context, orderid);
  return Outcome::reply(Value{{"order", orderValue(context, *findOrder(context, orderid))}});
}

Outcome checkOrder(CommandContext& context) {
  const auto order = findOrder(context, context.request["orderId"].text());
  if (!order) return Outcome::refuse(Refusal::UnknownOrder);
  if (!order->completed) {
    context.store.prepare("UPDATE charge_orders SET waited = 1 WHERE orderid = ?")
        .with(order->orderid)
        .run();
  }
  return Outcome::reply(Value{{"order", orderValue(context, *order)}});
}

// Orders a verification found unpaid and that are paid now, each reported a few times.
Value paidOrders(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT orderid FROM charge_orders WHERE guid = ? AND completed = 1 AND waited = 1 "
      "AND reports < ? ORDER BY stamp");
  st.with(context.guid, kHeartbeatReports);
  std::vector<std::string> ids;
  while (st.step()) ids.push_back(st.text(0));
  if (ids.empty()) return Value();
  Value list = Value::list();
  for (const std::string& id : ids) {
    list.push(orderValue(context, *findOrder(context, id)));
    context.store.prepare("UPDATE charge_orders SET reports = reports + 1 WHERE orderid = ?")
        .with(id)
        .run();
  }
  return list;
}

}  // namespace

bool paysThroughPlatform(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT 1 FROM charge_platform_roles WHERE guid = ?");
  st.with(guid);
  return st.step();
}

void setPaysThroughPlatform(CommandContext& context, int64_t guid) {
  context.store.prepare("INSERT OR IGNORE INTO charge_platform_roles (guid) VALUES (?)")
      .with(guid)
      .run();
}

bool markOrderPaid(CommandContext& context, std::string_view orderid) {
  auto st = context.store.prepare(
      "SELECT guid, sku, stone, pay_money, month, completed FROM charge_orders WHERE orderid = ?");
  st.with(std::string(orderid));
  if (!st.step() || st.integer(5) != 0) return false;
  const int64_t guid = st.integer(0), sku = st.integer(1), payMoney = st.integer(3);
  int64_t stone = st.integer(2);
  const bool month = st.integer(4) != 0;

  // The role's own context, so that the per-role reads below look at the order's role.
  CommandContext own{
      context.services, context.store, context.random, context.request, context.locale,
      context.realm,    guid};
  std::string flags = payFirst(own);
  for (const Value& package : chargeRules(context)["packages"].items()) {
    if (package["sku"].integer() != sku || sku < 1) continue;
    char& flag = flags[static_cast<size_t>(sku - 1)];
    if (flag == '0' && sku > 1) stone += package["first"].integer();
    flag = '1';
  }
  savePayFirst(own, flags);

  Roles roles(context.store);
  roles.add(guid, "stone", stone);
  roles.add(guid, "vip_exp", payMoney * kDiamondsPerUnit);
  if (month) {
    roles.setNumber(guid, "month_start", context.now());
    roles.setText(guid, "month_get", std::string(30, '0'));
  }
  context.store.prepare("INSERT OR IGNORE INTO role_money (guid) VALUES (?)").with(guid).run();
  // The limited top-up's sum is counted from the payments of its run (the old
  // `money_limit` column stays in the table, unused).
  context.store
      .prepare(
          "UPDATE role_money SET money = money + ?, money_today = money_today + ? WHERE guid = ?")
      .with(payMoney, payMoney, guid)
      .run();
  context.store
      .prepare(
          "INSERT INTO payments (guid, orderid, pay_money, stone, stamp) VALUES (?, ?, ?, ?, ?)")
      .with(guid, std::string(orderid), payMoney, stone, context.now())
      .run();
  context.store.prepare("UPDATE charge_orders SET completed = 1, stone = ? WHERE orderid = ?")
      .with(stone, std::string(orderid))
      .run();
  return true;
}

void addChargeCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"charge_1",
       "CREATE TABLE charge_orders ("
       "  orderid TEXT PRIMARY KEY,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  sku INTEGER NOT NULL, stone INTEGER NOT NULL,"
       "  pay_money INTEGER NOT NULL, month INTEGER NOT NULL DEFAULT 0,"
       "  stamp INTEGER NOT NULL, completed INTEGER NOT NULL DEFAULT 0,"
       "  waited INTEGER NOT NULL DEFAULT 0, reports INTEGER NOT NULL DEFAULT 0);"
       "CREATE INDEX charge_orders_by_role ON charge_orders (guid);"
       "CREATE TABLE charge_first ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  pay_first TEXT NOT NULL);"
       "CREATE TABLE charge_platform_roles ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE);"});
  setup.commands.addSignedIn({
      {"charge.getList", getList},
      {"charge.addOrder", addOrder},
      {"charge.checkOrder", checkOrder},
  });
  setup.news.add("orders", paidOrders);
}

}  // namespace hm::realm
