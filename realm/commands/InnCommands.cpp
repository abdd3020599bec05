// The inn family: hero draws for gold or diamonds, singly or ten at a time, and the free
// single draws. A role starts with the day's free draws, ready since ever, and has them again
// every midnight; a free gold draw is followed by a wait. Every diamond draw moves the
// ten-draw counter, and the tenth brings a hero for sure; a ten-draw holds at least one
// hero, and a role's very first gold draw is a hero too, so that the inn's lesson shows one.
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/ActivityWindow.h"
#include "realm/commands/Families.h"
#include "realm/commands/OwnedHeroes.h"
#include "realm/commands/Payout.h"
#include "tables/HeroCatalog.h"

namespace hm::realm {

namespace {

enum class DrawKind { Gold = 1, Stone = 3 };
constexpr int64_t kTen = 10;
constexpr int64_t kAnnouncedStar = 4;  // the inn's rarest heroes are announced
constexpr int64_t kFullPrice = 10;     // discount factors are in tenths

struct InnRecord {
  int64_t gold = 0;
  int64_t goldStamp = 0;
  int64_t stone = 0;
  Value toValue() const {
    return Value{{"inn_gold", gold}, {"inn_gold_stamp", goldStamp}, {"inn_stone", stone}};
  }
};

InnRecord loadRecord(CommandContext& context) {
  const Value& inn = context.content().newRole()["inn"];
  context.store
      .prepare(
          "INSERT OR IGNORE INTO role_inn (guid, inn_gold, inn_gold_stamp, inn_stone) "
          "VALUES (?, ?, ?, ?)")
      .with(context.guid, inn["inn_gold"].integer(), 0, inn["inn_stone"].integer())
      .run();
  auto st = context.store.prepare(
      "SELECT inn_gold, inn_gold_stamp, inn_stone FROM role_inn WHERE guid = ?");
  st.with(context.guid);
  st.step();
  return {st.integer(0), st.integer(1), st.integer(2)};
}

void saveRecord(CommandContext& context, const InnRecord& record) {
  context.store
      .prepare("UPDATE role_inn SET inn_gold = ?, inn_gold_stamp = ?, inn_stone = ? WHERE guid = ?")
      .with(record.gold, record.goldStamp, record.stone, context.guid)
      .run();
}

Outcome getInfo(CommandContext& context) {
  return Outcome::reply(Value{{"info", loadRecord(context).toValue()}});
}

std::optional<DrawKind> drawKind(const Value& catalog) {
  const int64_t code = catalog.integer();
  if (code == static_cast<int64_t>(DrawKind::Gold)) return DrawKind::Gold;
  if (code == static_cast<int64_t>(DrawKind::Stone)) return DrawKind::Stone;
  return std::nullopt;
}

// The offer's price: the configuration's base price times its discount factor in tenths,
// the inn discount activity's factors replacing the configuration's while it runs.
int64_t price(const CommandContext& context, DrawKind kind, int64_t times) {
  const size_t offer = (kind == DrawKind::Gold ? 0 : 2) + (times == kTen ? 1 : 0);
  const Value& config = context.config();
  int64_t factor = config["twisted_inn_zhekou"][offer].integer(kFullPrice);
  if (activityOpen(context, "activity_inn_discount")) {
    for (const Value& row : config["system_activity_config"].items()) {
      if (row["id"].text() != "activity_inn_discount") continue;
      const auto factors = split(row["extra"].text(), ',');
      if (offer < factors.size()) factor = toInteger(trim(factors[offer]), kFullPrice);
    }
  }
  return config["twisted_inn_req"][offer].integer() * factor / kFullPrice;
}

// The ten-draw counter "gold diamonds": draws of each kind since its last sure hero.
struct Counter {
  int64_t gold = 0;
  int64_t stone = 0;
};

Counter loadCounter(CommandContext& context) {
  const auto values = splitWords(Roles(context.store).text(context.guid, "ten_pump"));
  return {!values.empty() ? toInteger(values[0], 0) : 0,
          values.size() > 1 ? toInteger(values[1], 0) : 0};
}

class Draw {
 public:
  Draw(CommandContext& context, DrawKind kind)
      : context_(context),
        kind_(kind),
        pool_(context.content().rules()["inn"][kind == DrawKind::Gold ? "gold" : "stone"]),
        payout_(context),
        counter_(loadCounter(context)) {}

  Payout& payout() { return payout_; }

  // `times` draws; a ten-draw without a hero turns its last draw into one.
  void run(int64_t times) {
    int64_t heroes = 0;
    const bool firstGold = kind_ == DrawKind::Gold && everDrawnGold() == 0;
    for (int64_t i = 0; i < times; ++i) {
      const bool last = i + 1 == times;
      const bool sure = (firstGold && i == 0) || counted() + 1 >= guarantee() ||
                        (times == kTen && last && heroes == 0);
      if (sure || context_.random.between(1, 100) <= pool_["hero_percent"].integer()) {
        payHero(firstGold && i == 0);
        ++heroes;
        if (sure)
          counted() = 0;
        else
          ++counted();
      } else {
        payItem();
        ++counted();
      }
    }
    const Value& bonus = context_.config()["twisted_inn_add"][kind_ == DrawKind::Gold ? 0 : 1];
    if (bonus.integer() > 0) payout_.delta().addItem(bonus.integer(), times);
    Roles(context_.store)
        .setText(context_.guid, "ten_pump",
                 std::to_string(counter_.gold) + " " + std::to_string(counter_.stone));
    context_.store.prepare("UPDATE role_inn SET gold_draws = gold_draws + ? WHERE guid = ?")
        .with(kind_ == DrawKind::Gold ? times : 0, context_.guid)
        .run();
  }

  void writeInto(Value& reply, int64_t times) const {
    reply.set("times", times);
    reply.set("ten_pump", std::to_string(counter_.gold) + " " + std::to_string(counter_.stone));
    payout_.writeInto(reply);
  }

 private:
  int64_t& counted() { return kind_ == DrawKind::Gold ? counter_.gold : counter_.stone; }
  int64_t guarantee() const {
    return context_.content().rules()["inn"]["guarantee_every"].integer(kTen);
  }
  int64_t everDrawnGold() {
    auto st = context_.store.prepare("SELECT gold_draws FROM role_inn WHERE guid = ?");
    st.with(context_.guid);
    return st.step() ? st.integer(0) : 0;
  }

  void payHero(bool lesson) {
    const Value& heroes = pool_["heroes"];
    int64_t hero = heroes[static_cast<size_t>(
                              context_.random.between(0, static_cast<int64_t>(heroes.size()) - 1))]
                       .integer();
    if (lesson) hero = context_.content().rules()["inn"]["first_gold_hero"].integer(hero);
    payout_.pay(RewardItem{RewardItem::Kind::Hero, hero, 1});
    announce(hero);
  }

  // A four-star hero is news for the whole realm: the banner names who drew it.
  void announce(int64_t hero) {
    const HeroCatalog& heroes = context_.content().heroes();
    const HeroRow* row = heroes.hero(static_cast<int>(hero));
    if (!row || !context_.realm || OwnedHeroes::joiningStar(heroes, hero) < kAnnouncedStar) return;
    postMarquee(context_, context_.realm->id, "hero",
                Value{{"name", Roles(context_.store).text(context_.guid, "char_name")},
                      {"hero", row->getName()}});
  }

  void payItem() {
    std::vector<int64_t> weights;
    for (const Value& entry : pool_["items"].items()) weights.push_back(entry[1].integer());
    const int picked = context_.random.weighted(weights);
    payout_.pay(pool_["items"][static_cast<size_t>(picked)][0].text(), 1, "inn");
  }

  CommandContext& context_;
  DrawKind kind_;
  const Value& pool_;
  Payout payout_;
  Counter counter_;
};

// A paid draw: the server checks nothing but the purse.
Outcome twisted(CommandContext& context) {
  const auto kind = drawKind(context.request["catalog"]);
  const int64_t times = context.request["times"].integer();
  if (!kind || (times != 1 && times != kTen)) return Outcome::refuse(Refusal::UnknownDraw);
  Draw draw(context, *kind);
  const int64_t cost = price(context, *kind, times);
  if (*kind == DrawKind::Gold && !draw.payout().delta().spendGold(cost)) {
    return Outcome::refuse(Refusal::NotEnoughGold);
  }
  if (*kind == DrawKind::Stone && !draw.payout().delta().spendStone(cost, "inn")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  draw.run(times);
  Value reply{{"catalog", static_cast<int>(*kind)}};
  draw.writeInto(reply, times);
  return Outcome::reply(std::move(reply));
}

// A free single draw: gold ones left and the wait over, or diamond ones left.
Outcome twistedFree(CommandContext& context) {
  const auto kind = drawKind(context.request["catalog"]);
  if (!kind) return Outcome::refuse(Refusal::UnknownDraw);
  InnRecord record = loadRecord(context);
  if (*kind == DrawKind::Gold) {
    if (record.gold <= 0 || record.goldStamp > context.now()) {
      return Outcome::refuse(Refusal::NoFreeDraw);
    }
    --record.gold;
    record.goldStamp = context.now() + context.content().rules()["inn"]["gold_free_wait"].integer();
  } else {
    if (record.stone <= 0) return Outcome::refuse(Refusal::NoFreeDraw);
    --record.stone;
  }
  saveRecord(context, record);
  Draw draw(context, *kind);
  draw.run(1);
  Value reply{{"catalog", static_cast<int>(*kind)}, {"info", record.toValue()}};
  draw.writeInto(reply, 1);
  return Outcome::reply(std::move(reply));
}

void renewFreeDraws(CommandContext& context, int64_t guid) {
  const Value& inn = context.content().newRole()["inn"];
  context.store.prepare("UPDATE role_inn SET inn_gold = ?, inn_stone = ? WHERE guid = ?")
      .with(inn["inn_gold"].integer(), inn["inn_stone"].integer(), guid)
      .run();
}

}  // namespace

void addInnCommands(RealmSetup& setup) {
  setup.schema.push_back({"role_inn_1",
                          "CREATE TABLE role_inn ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  inn_gold INTEGER NOT NULL,"
                          "  inn_gold_stamp INTEGER NOT NULL,"
                          "  inn_stone INTEGER NOT NULL);"});
  setup.schema.push_back(
      {"role_inn_2", "ALTER TABLE role_inn ADD COLUMN gold_draws INTEGER NOT NULL DEFAULT 0;"});
  setup.commands.addSignedIn({
      {"inn.getInfo", getInfo},
      {"inn.twisted", twisted},
      {"inn.twisted_free", twistedFree},
  });
  setup.resets.add("inn_free_draws", 0, renewFreeDraws);
}

}  // namespace hm::realm
