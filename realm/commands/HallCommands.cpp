// The hall family: a ladder of places. A newcomer joins at the bottom; a role challenges one
// of the few places just above its own, in a fight decided here between both first
// line-ups, and on a win the two trade places. Five fights a day; the log is kept from the
// attacker's side for both. Each day at 22:00 the first ten places are paid by mail.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Format.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Mailbox.h"
#include "realm/commands/Rivals.h"

namespace hm::realm {

namespace {

constexpr int kHallLineUp = 1;
constexpr int64_t kFightsPerDay = 5;
constexpr int64_t kOffered = 5;
constexpr size_t kLogRows = 20;
constexpr int kRewardHour = 22;

int64_t realmOf(const CommandContext& context) {
  return context.realm ? context.realm->id : 1;
}

// Places are made on first sight: the realm's other players by level, best first, then each
// newcomer below the last.
int64_t placeOf(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT rank FROM hall WHERE guid = ?");
  st.with(guid);
  if (st.step()) return st.integer(0);
  auto last = context.store.prepare("SELECT COALESCE(MAX(rank), 0) FROM hall WHERE realm_id = ?");
  last.with(realmOf(context));
  last.step();
  const int64_t rank = last.integer(0) + 1;
  context.store.prepare("INSERT INTO hall (guid, realm_id, rank) VALUES (?, ?, ?)")
      .with(guid, realmOf(context), rank)
      .run();
  return rank;
}

void seed(CommandContext& context) {
  std::vector<std::pair<int64_t, int64_t>> byLevel;
  Roles roles(context.store);
  for (int64_t guid : rankedRivals(context, RankedMode::Hall)) {
    byLevel.emplace_back(-roles.number(guid, "level"), guid);
  }
  std::sort(byLevel.begin(), byLevel.end());
  for (const auto& [level, guid] : byLevel) placeOf(context, guid);
}

int64_t holderOf(CommandContext& context, int64_t rank) {
  auto st = context.store.prepare("SELECT guid FROM hall WHERE realm_id = ? AND rank = ?");
  st.with(realmOf(context), rank);
  return st.step() ? st.integer(0) : 0;
}

int64_t timesOf(CommandContext& context) {
  auto st = context.store.prepare("SELECT times FROM hall WHERE guid = ?");
  st.with(context.guid);
  return st.step() ? st.integer(0) : 0;
}

// The places a role may challenge: the few just above its own; the top place looks below.
std::vector<int64_t> challengeable(int64_t own, int64_t last) {
  std::vector<int64_t> ranks;
  for (int64_t r = std::max<int64_t>(1, own - kOffered); r < own; ++r) ranks.push_back(r);
  for (int64_t r = own + 1; ranks.empty() && r <= std::min(last, own + kOffered); ++r) {
    ranks.push_back(r);
  }
  return ranks;
}

int64_t lastPlace(CommandContext& context) {
  auto st = context.store.prepare("SELECT COALESCE(MAX(rank), 0) FROM hall WHERE realm_id = ?");
  st.with(realmOf(context));
  st.step();
  return st.integer(0);
}

// The hall opens at a team level; below it the role is on no place.
bool locked(CommandContext& context) {
  return Roles(context.store).number(context.guid, "level") <
         context.config()["open_level_limit_new"]["l_hall"].integer();
}

Outcome info(CommandContext& context) {
  if (locked(context)) return Outcome::refuse(Refusal::FeatureLocked);
  seed(context);
  const int64_t own = placeOf(context, context.guid);
  Roles roles(context.store);
  Value list = Value::list();
  for (int64_t rank : challengeable(own, lastPlace(context))) {
    const int64_t guid = holderOf(context, rank);
    if (guid == 0) continue;
    Value row = playerSummary(context, guid);
    row.set("rank", rank);
    row.set("playerguid", guid);
    list.push(std::move(row));
  }
  return Outcome::reply(Value{{"info", Value{{"rank", own},
                                             {"head", roles.number(context.guid, "head")},
                                             {"frame", roles.number(context.guid, "frame")},
                                             {"times", timesOf(context)}}},
                              {"list", std::move(list)}});
}

Outcome fight(CommandContext& context) {
  if (locked(context)) return Outcome::refuse(Refusal::FeatureLocked);
  seed(context);
  const int64_t own = placeOf(context, context.guid);
  const int64_t target = context.request["rank"].integer();
  const auto ranks = challengeable(own, lastPlace(context));
  if (std::find(ranks.begin(), ranks.end(), target) == ranks.end()) {
    return Outcome::refuse(Refusal::NotAnOpponent);
  }
  const int64_t rival = holderOf(context, target);
  if (rival == 0) return Outcome::refuse(Refusal::NotAnOpponent);
  if (timesOf(context) >= kFightsPerDay) return Outcome::refuse(Refusal::HallFightsUsed);
  CombatData combat(context);
  BattleRecord battle;
  battle.attacks.push_back(combat.playerLine(kHallLineUp));
  if (battle.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  battle.defences.push_back(combat.lineOf(rival, kHallLineUp));
  auto decided = combat.decide(battle, BattleType::Hall);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  const bool won = decided->outcome == BattleOutcome::Win;
  // A win above trades places; the change is counted in places climbed.
  const bool climbs = won && target < own;
  if (climbs) {
    context.store.prepare("UPDATE hall SET rank = ? WHERE guid = ?").with(own, rival).run();
    context.store.prepare("UPDATE hall SET rank = ? WHERE guid = ?")
        .with(target, context.guid)
        .run();
  }
  context.store.prepare("UPDATE hall SET times = times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  const int64_t change = climbs ? own - target : 0;
  Value reply = std::move(decided->record);
  reply.set("win", won ? 1 : 0);
  reply.set("rank", climbs ? target : own);
  reply.set("log_id",
            RankedLogs(context).log(
                RankedFight{LogKind::Hall, context.guid, rival, won, change, -change}, reply));
  return Outcome::reply(std::move(reply));
}

// Rows from the attacker's side, whichever side the reader fought on.
Outcome getLog(CommandContext& context) {
  RankedLogs logs(context);
  Value list = Value::list();
  for (const auto& [id, f] : logs.of(LogKind::Hall, context.guid, kLogRows)) {
    const Value attacker = playerSummary(context, f.attacker);
    const Value defender = playerSummary(context, f.defender);
    list.push(Value{{"id", id},
                    {"type", f.attackerWon ? 1 : 0},
                    {"playerguid", f.attacker},
                    {"realm", realmOf(context)},
                    {"name", attacker["char_name"]},
                    {"level", attacker["level"]},
                    {"head", attacker["head"]},
                    {"frame", attacker["frame"]},
                    {"d_name", defender["char_name"]},
                    {"d_level", defender["level"]},
                    {"d_head", defender["head"]},
                    {"d_frame", defender["frame"]},
                    {"stamp", logStamp(context, logs.stampOf(id))},
                    {"data", f.attackerChange}});
  }
  return Outcome::reply(Value{{"list", std::move(list)}});
}

// The day's reward of the role's place, at the role's first command after the hour.
void payPlace(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT rank FROM hall WHERE guid = ?");
  st.with(guid);
  if (!st.step()) return;
  const int64_t place = st.integer(0);
  const Value& rewards = context.content().rules()["hall_rank_rewards"];
  if (place < 1 || static_cast<size_t>(place) > rewards.size()) return;
  postLetter(context, guid,
             {.title = "HALL_RANK_TITLE",
              .text = "HALL_RANK_TEXT",
              .sender = "HALL_SENDER",
              .args = {Value(place)},
              .reward = rewards[static_cast<size_t>(place - 1)].text()});
}

}  // namespace

void addHallCommands(RealmSetup& setup) {
  setup.schema.push_back({"hall_1",
                          "CREATE TABLE hall ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  realm_id INTEGER NOT NULL, rank INTEGER NOT NULL,"
                          "  times INTEGER NOT NULL DEFAULT 0);"
                          "CREATE INDEX hall_ranks ON hall (realm_id, rank);"});
  setup.commands.addSignedIn({
      {"hall.info", info},
      {"hall.refresh", info},
      {"hall.fight", fight},
      {"hall.getLog", getLog},
  });
  setup.resets.add("hall_rank_reward", kRewardHour, payPlace);
  setup.resets.add("hall_fights", 0, [](CommandContext& context, int64_t guid) {
    context.store.prepare("UPDATE hall SET times = 0 WHERE guid = ?").with(guid).run();
  });
}

}  // namespace hm::realm
