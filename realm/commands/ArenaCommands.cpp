// The arena family: a score ladder of the realm's players. Each day a role has the
// configuration's `arena_times` fights, and may buy a few more by its VIP level; a fight is
// against one of the opponents offered to it, decided here between both sides' first
// line-ups, recorded for both sides' logs, and moves both scores. A season runs from Monday
// 00:00 to Sunday 24:00; when one has ended, a role that fought in the arena is paid by mail
// for its tier and its place on the board.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Mailbox.h"
#include "realm/commands/Payout.h"
#include "realm/commands/Rivals.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int64_t kStartScore = 1000;
constexpr int64_t kWinScore = 30;
constexpr int64_t kLossScore = 10;
constexpr int64_t kDefenceLoss = 15;
constexpr int64_t kDefenceWin = 10;
constexpr size_t kOffered = 4;
constexpr size_t kNearest = 8;
constexpr size_t kLogRows = 20;
// The score at which each tier begins, lowest first; a tier is its place from 1.
constexpr int64_t kTiers[] = {0, 1000, 1150, 1300, 1500, 1800};

struct Standing {
  int64_t integral = kStartScore;
  int64_t times = 0;
  int64_t buyTimes = 0;
  int64_t streak = 0;
  int64_t streakMax = 0;
  int64_t win = 0;
  int64_t attTimes = 0;
  std::string offered;
};

// Every player starts at the one score; a bot's start follows its level, so that the ladder a
// newcomer meets spreads over the whole range.
int64_t startScore(CommandContext& context, int64_t guid) {
  if (!Bots(context).isBot(guid)) return kStartScore;
  return 700 + 25 * Roles(context.store).number(guid, "level");
}

Standing load(CommandContext& context, int64_t guid) {
  context.store.prepare("INSERT OR IGNORE INTO arena (guid, integral, stamp) VALUES (?, ?, ?)")
      .with(guid, startScore(context, guid), context.now())
      .run();
  auto st = context.store.prepare(
      "SELECT integral, times, buy_times, win_streak, win_streak_max, win, att_times, offered "
      "FROM arena WHERE guid = ?");
  st.with(guid);
  st.step();
  return {st.integer(0), st.integer(1), st.integer(2), st.integer(3),
          st.integer(4), st.integer(5), st.integer(6), st.text(7)};
}

void save(CommandContext& context, int64_t guid, const Standing& s) {
  context.store
      .prepare(
          "UPDATE arena SET integral = ?, times = ?, buy_times = ?, win_streak = ?, "
          "win_streak_max = ?, win = ?, att_times = ?, offered = ?, stamp = ? WHERE guid = ?")
      .with(s.integral, s.times, s.buyTimes, s.streak, s.streakMax, s.win, s.attTimes, s.offered,
            context.now(), guid)
      .run();
}

int64_t tierOf(int64_t integral) {
  int64_t tier = 0;
  for (int64_t start : kTiers) {
    if (integral >= start) ++tier;
  }
  return std::max<int64_t>(1, tier);
}

Value standingRecord(const Standing& s, int64_t now) {
  return Value{{"times", s.times},
               {"buy_times", s.buyTimes},
               {"integral", s.integral},
               {"ladder", tierOf(s.integral)},
               {"win_streak", s.streak},
               {"win_streak_max", s.streakMax},
               {"win", s.win},
               {"att_times", s.attTimes},
               {"stamp", now}};
}

// A new set of opponents: a few of the players whose scores lie nearest the role's.
std::string offer(CommandContext& context, int64_t integral) {
  std::vector<std::pair<int64_t, int64_t>> near;
  for (int64_t guid : rankedRivals(context, RankedMode::Arena)) {
    near.emplace_back(std::llabs(load(context, guid).integral - integral), guid);
  }
  std::sort(near.begin(), near.end());
  if (near.size() > kNearest) near.resize(kNearest);
  std::vector<std::string> chosen;
  while (!near.empty() && chosen.size() < kOffered) {
    const auto pick =
        static_cast<size_t>(context.random.between(0, static_cast<int64_t>(near.size()) - 1));
    chosen.push_back(std::to_string(near[pick].second));
    near.erase(near.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return join(chosen, " ");
}

Value opponents(CommandContext& context, const Standing& s) {
  Value list = Value::list();
  for (const std::string& word : splitWords(s.offered)) {
    const int64_t guid = toInteger(word, 0);
    Value row = playerSummary(context, guid);
    row.set("playerguid", guid);
    list.push(std::move(row));
  }
  return list;
}

int64_t fightsPerDay(CommandContext& context) {
  return context.config()["arena_times"].integer(5);
}

Outcome info(CommandContext& context) {
  Standing s = load(context, context.guid);
  if (s.offered.empty()) {
    s.offered = offer(context, s.integral);
    save(context, context.guid, s);
  }
  return Outcome::reply(
      Value{{"arena", standingRecord(s, context.now())}, {"list", opponents(context, s)}});
}

Outcome refresh(CommandContext& context) {
  Standing s = load(context, context.guid);
  s.offered = offer(context, s.integral);
  save(context, context.guid, s);
  return Outcome::reply(Value{{"list", opponents(context, s)}});
}

Outcome fight(CommandContext& context) {
  Standing mine = load(context, context.guid);
  const int64_t rival = context.request["d_guid"].integer();
  const auto offered = splitWords(mine.offered);
  if (rival <= 0 ||
      std::find(offered.begin(), offered.end(), std::to_string(rival)) == offered.end()) {
    return Outcome::refuse(Refusal::NotAnOpponent);
  }
  if (mine.times >= fightsPerDay(context)) return Outcome::refuse(Refusal::ArenaFightsUsed);
  CombatData combat(context);
  BattleRecord fight;
  fight.attacks.push_back(combat.playerLine(kArenaLineUp));
  if (fight.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  fight.defences.push_back(combat.lineOf(rival, kArenaLineUp));
  auto decided = combat.decide(fight, BattleType::Arena);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  const bool won = decided->outcome == BattleOutcome::Win;

  Standing theirs = load(context, rival);
  RankedFight logged{LogKind::Arena, context.guid, rival, won, 0, 0};
  logged.attackerChange = won ? kWinScore : -std::min(kLossScore, mine.integral);
  logged.defenderChange = won ? -std::min(kDefenceLoss, theirs.integral) : kDefenceWin;
  mine.integral += logged.attackerChange;
  theirs.integral += logged.defenderChange;
  mine.times += 1;
  mine.attTimes += 1;
  mine.win += won ? 1 : 0;
  mine.streak = won ? mine.streak + 1 : 0;
  mine.streakMax = std::max(mine.streakMax, mine.streak);
  save(context, rival, theirs);
  mine.offered = offer(context, mine.integral);
  save(context, context.guid, mine);

  Value reply = std::move(decided->record);
  reply.set("win", won ? 1 : 0);
  reply.set("integral", mine.integral);
  reply.set("log_id", RankedLogs(context).log(logged, reply));
  if (won) {
    // The honour the row promised: ten and one more for every thousand of the rival's power.
    Payout payout(context);
    payout.delta().addHonor(10 + Roles(context.store).number(rival, "power") / 1000);
    payout.writeInto(reply);
  }
  return Outcome::reply(std::move(reply));
}

// The fights from the reader's side: won or lost, the other side, and the reader's change.
Outcome getLog(CommandContext& context) {
  RankedLogs logs(context);
  Value list = Value::list();
  for (const auto& [id, f] : logs.of(LogKind::Arena, context.guid, kLogRows)) {
    const bool attacked = f.attacker == context.guid;
    const int64_t other = attacked ? f.defender : f.attacker;
    const Value who = playerSummary(context, other);
    list.push(Value{{"id", id},
                    {"type", attacked == f.attackerWon ? 1 : 0},
                    {"d_name", who["char_name"]},
                    {"level", who["level"]},
                    {"head", who["head"]},
                    {"frame", who["frame"]},
                    {"stamp", logStamp(context, logs.stampOf(id))},
                    {"data", attacked ? f.attackerChange : f.defenderChange}});
  }
  return Outcome::reply(Value{{"list", std::move(list)}});
}

// One more fight today for diamonds, as many times as the VIP level allows.
Outcome addTimes(CommandContext& context) {
  Standing s = load(context, context.guid);
  const VipDataRow* vip = vipRowOf(context);
  const BuyPriceRow* price =
      context.content().tables().shops().buyPrice(static_cast<int>(s.buyTimes + 1));
  if (!vip || !price || s.buyTimes >= vip->buy_arena) {
    return Outcome::refuse(Refusal::PurchasesUsed);
  }
  Payout payout(context);
  if (!payout.delta().spendStone(price->buy_arena, "arena")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  s.buyTimes += 1;
  s.times = std::max<int64_t>(0, s.times - 1);
  save(context, context.guid, s);
  return payout.reply(Value{{"times", s.times}, {"buy_times", s.buyTimes}});
}

Outcome clear(CommandContext& context) {
  if (!RankedLogs(context).forget(LogKind::Arena, context.request["id"].integer(), context.guid)) {
    return Outcome::refuse(Refusal::UnknownFightLog);
  }
  return Outcome::reply(Value{{"id", context.request["id"].integer()}});
}

// ---- Seasons ----

// Local midnight of the Monday that begins the season holding `moment`.
int64_t seasonStart(const Clock& clock, int64_t moment) {
  int64_t day = clock.localMidnight(moment);
  while (clock.local(day).weekday != 1) day = clock.localMidnight(day - 1);
  return day;
}

// The reward of a tier and of a place, from the realm's rules; the place's only within the
// paid places.
std::string seasonReward(const Value& rules, int64_t tier, int64_t place) {
  std::string reward = rules["tiers"][static_cast<size_t>(tier - 1)].text();
  for (const Value& paid : rules["places"].items()) {
    if (place < 1 || place > paid["up_to"].integer()) continue;
    reward += "," + paid["reward"].text();
    break;
  }
  return reward;
}

// Once a day, when the role's day begins: the season that ended since the role was last
// paid (the one its arena record was made in, at first) pays its tier and place.
void settleSeason(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT season_paid, stamp, att_times FROM arena WHERE guid = ?");
  st.with(guid);
  if (!st.step()) return;
  const int64_t current = seasonStart(context.clock(), context.now());
  const int64_t paid =
      st.integer(0) > 0 ? st.integer(0) : seasonStart(context.clock(), st.integer(1));
  const bool fought = st.integer(2) > 0;
  if (paid >= current) return;
  context.store.prepare("UPDATE arena SET season_paid = ? WHERE guid = ?")
      .with(current, guid)
      .run();
  if (!fought) return;
  CommandContext as = context;
  as.guid = guid;
  int64_t place = 0;
  int64_t own = 0;
  arenaBoard(as, 0, place, own);
  const int64_t tier = tierOf(own);
  postLetter(context, guid,
             {.title = "ARENA_SEASON_TITLE",
              .text = "ARENA_SEASON_TEXT",
              .sender = "ARENA_SENDER",
              .args = {Value{{"key", "ARENA_TIER_" + std::to_string(tier)}}, Value(place)},
              .reward = seasonReward(context.content().rules()["arena_season"], tier, place)});
}

}  // namespace

// The arena board: the score of every player who opened the arena and of every bot, best
// first. A player who never opened it is not on the board, and looking does not put it there.
Value arenaBoard(CommandContext& context, size_t most, int64_t& place, int64_t& own) {
  for (int64_t guid : rankedRivals(context, RankedMode::Arena)) load(context, guid);
  auto mine = context.store.prepare("SELECT integral FROM arena WHERE guid = ?");
  mine.with(context.guid);
  own = mine.step() ? mine.integer(0) : 0;
  auto st = context.store.prepare(
      "SELECT a.guid, a.integral FROM arena a JOIN roles r ON r.guid = a.guid "
      "WHERE r.realm_id = ? ORDER BY a.integral DESC, a.guid");
  st.with(context.realm ? context.realm->id : 1);
  Value list = Value::list();
  place = 0;
  int64_t at = 0;
  while (st.step()) {
    ++at;
    if (st.integer(0) == context.guid) place = at;
    if (static_cast<size_t>(at) > most) continue;
    Value row = playerSummary(context, st.integer(0));
    row.set("val", st.integer(1));
    list.push(std::move(row));
  }
  return list;
}

void addArenaCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"arena_1",
       "CREATE TABLE arena ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  integral INTEGER NOT NULL, times INTEGER NOT NULL DEFAULT 0,"
       "  buy_times INTEGER NOT NULL DEFAULT 0,"
       "  win_streak INTEGER NOT NULL DEFAULT 0,"
       "  win_streak_max INTEGER NOT NULL DEFAULT 0,"
       "  win INTEGER NOT NULL DEFAULT 0, att_times INTEGER NOT NULL DEFAULT 0,"
       "  offered TEXT NOT NULL DEFAULT '', stamp INTEGER NOT NULL DEFAULT 0);"});
  for (Migration& migration : RankedLogs::schema()) setup.schema.push_back(std::move(migration));
  const auto add = [&setup](const char* name, Outcome (*handler)(CommandContext&)) {
    setup.commands.add({name, Server::Realm, Access::SignedIn, handler});
  };
  add("arena.info", info);
  add("arena.refresh", refresh);
  add("arena.fight", fight);
  add("arena.getLog", getLog);
  add("arena.addTimes", addTimes);
  add("arena.clear", clear);
  setup.schema.push_back(
      {"arena_2", "ALTER TABLE arena ADD COLUMN season_paid INTEGER NOT NULL DEFAULT 0;"});
  setup.resets.add("arena_season", 0, settleSeason);
  setup.resets.add("arena_fights", 0, [](CommandContext& context, int64_t guid) {
    context.store.prepare("UPDATE arena SET times = 0, buy_times = 0 WHERE guid = ?")
        .with(guid)
        .run();
  });
}

}  // namespace hm::realm
