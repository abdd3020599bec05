// The society family: the role's prestige record, its captains (up to three, hired for
// diamonds) and their timed missions, the mission offers, robbing targets among the other
// players' captains, the players met on the map, and the robberies of the role's captains not
// yet shown. A captain comes back from a mission or falls on it, by its mission's odds; a
// fallen one is revived for diamonds or buried. A role meets its prestige record with every
// count at zero.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/SocietyRanking.h"
#include "realm/commands/SocietyRobberies.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int64_t kMaxCaptains = 3;
constexpr size_t kOffers = 4;
constexpr int64_t kReviveStone = 50;
constexpr int64_t kFailedPrestigePercent = 20;  // of the mission's, for a captain who fell
constexpr int64_t kExpPerLevel = 100;
constexpr int64_t kMaxCaptainLevel = 10;
constexpr int kStrongClass = 3;  // captains of this grade and above use the better odds
constexpr int64_t kRobTargets = 6;
constexpr int64_t kDuelPrestige = 30;
// Seconds a role spends on the region maps before somebody robs it there.
constexpr int64_t kRobbedAfter = 600;

Value prestigeOf(CommandContext& context) {
  context.store.prepare("INSERT OR IGNORE INTO role_society (guid) VALUES (?)")
      .with(context.guid)
      .run();
  auto st = context.store.prepare(
      "SELECT prestige3, rob_times, robot_times, challenge_times FROM role_society "
      "WHERE guid = ?");
  st.with(context.guid);
  st.step();
  return replyRow(st, {{"prestige3"}, {"rob_times"}, {"robot_times"}, {"challenge_times"}});
}

constexpr const char* kCaptainColumns =
    "idx, captain_id, level, exp, quest_id, start_stamp, stamp, die_stamp, rob_times, "
    "rob_times_all, rob_player";

Value captainRows(Statement& st) {
  return replyRows(st, {{"idx"},
                        {"captain_id"},
                        {"level"},
                        {"exp"},
                        {"quest_id"},
                        {"start_stamp"},
                        {"stamp"},
                        {"die_stamp"},
                        {"rob_times"},
                        {"rob_times_all"},
                        {"rob_player", Column::Text}});
}

Value captainsOf(CommandContext& context) {
  auto st = context.store.prepare(std::string("SELECT ") + kCaptainColumns +
                                  " FROM captains WHERE guid = ? ORDER BY idx");
  st.with(context.guid);
  return captainRows(st);
}

std::optional<Value> captain(CommandContext& context, int64_t idx) {
  auto st = context.store.prepare(std::string("SELECT ") + kCaptainColumns +
                                  " FROM captains WHERE guid = ? AND idx = ?");
  st.with(context.guid, idx);
  const Value rows = captainRows(st);
  if (rows.empty()) return std::nullopt;
  return rows[0];
}

// The robberies of the role's captains since it last signed in; each is shown once.
Value unseenRobberies(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT d_name, level, head, frame, stamp, type, reward FROM rob_logs "
      "WHERE guid = ? AND shown = 0 ORDER BY id");
  st.with(context.guid);
  Value list = replyRows(st, {{"d_name", Column::Text},
                              {"level"},
                              {"head"},
                              {"frame"},
                              {"stamp", Column::Text},
                              {"type"},
                              {"reward", Column::Text}});
  context.store.prepare("UPDATE rob_logs SET shown = 1 WHERE guid = ?").with(context.guid).run();
  return list;
}

// ---- Mission offers ----

std::vector<int64_t> offers(CommandContext& context) {
  std::vector<int64_t> ids;
  for (const std::string& word : splitWords(Roles(context.store).text(context.guid, "association")))
    ids.push_back(toInteger(word, 0));
  return ids;
}

// Tops the offers up to their number with missions not on offer yet.
std::string refillOffers(CommandContext& context, std::vector<int64_t> ids) {
  const auto& missions = context.content().tables().quests().missions();
  while (ids.size() < kOffers && !missions.empty()) {
    const MissionRow& pick = missions[static_cast<size_t>(
        context.random.between(0, static_cast<int64_t>(missions.size()) - 1))];
    if (std::find(ids.begin(), ids.end(), pick.id) == ids.end()) ids.push_back(pick.id);
  }
  std::vector<std::string> words;
  words.reserve(ids.size());
  for (int64_t id : ids) words.push_back(std::to_string(id));
  std::string text = join(words, " ");
  Roles(context.store).setText(context.guid, "association", text);
  return text;
}

// ---- Captains ----

constexpr int64_t kFirstCaptainGold = 10000;  // per team level

int64_t freeSlot(CommandContext& context) {
  for (int64_t idx = 1; idx <= kMaxCaptains; ++idx) {
    if (!captain(context, idx)) return idx;
  }
  return 0;
}

// A new captain in the first free slot: a better grade is rarer.
Value hire(CommandContext& context, int64_t idx) {
  const auto& captains = context.content().tables().guild().captains();
  std::vector<int64_t> weights;
  weights.reserve(captains.size());
  for (const CaptainRow& row : captains) weights.push_back(int64_t{1} << (2 * (4 - row.class_)));
  const CaptainRow& row = captains[static_cast<size_t>(context.random.weighted(weights))];
  context.store.prepare("INSERT INTO captains (guid, idx, captain_id) VALUES (?, ?, ?)")
      .with(context.guid, idx, row.id)
      .run();
  return *captain(context, idx);
}

const CaptainRow* captainRow(CommandContext& context, const Value& captain) {
  return context.content().tables().guild().captain(captain["captain_id"].toInt());
}

// The captain's bonus of a kind, in percent, for a mission of that reward.
int64_t bonus(const CaptainRow* row, CaptainBonus kind, int rewardType) {
  if (!row || row->catalog != kind) return 0;
  return row->reward_type == 0 || row->reward_type == rewardType ? row->effect : 0;
}

Outcome getInit(CommandContext& context) {
  SocietyRobberies(context).botsRaid();
  Value reply{{"prestige", prestigeOf(context)},
              {"captain", captainsOf(context)},
              {"log", unseenRobberies(context)}};
  if (offers(context).empty()) reply.set("association", refillOffers(context, {}));
  return Outcome::reply(std::move(reply));
}

Outcome getInfo(CommandContext& context) {
  return Outcome::reply(Value{{"prestige", prestigeOf(context)},
                              {"captain", captainsOf(context)},
                              {"association", refillOffers(context, offers(context))}});
}

// The first captain is paid in gold by the team level, as the society screen says; every
// later one in diamonds.
Outcome add(CommandContext& context) {
  const int64_t idx = freeSlot(context);
  if (idx == 0) return Outcome::refuse(Refusal::CaptainsFull);
  Payout payout(context);
  bool first = true;
  for (int64_t slot = 1; slot <= kMaxCaptains && first; ++slot) first = !captain(context, slot);
  if (first) {
    const int64_t price = Roles(context.store).number(context.guid, "level") * kFirstCaptainGold;
    if (!payout.delta().spendGold(price)) return Outcome::refuse(Refusal::NotEnoughGold);
  } else if (!payout.delta().spendStone(context.config()["add_captain"].integer(), "captain")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  Value reply{{"captain", hire(context, idx)}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// A mission on offer for an idle captain; whether it comes back is rolled now.
Outcome go(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const int64_t questId = context.request["quest_id"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  if ((*man)["quest_id"].integer() > 0) return Outcome::refuse(Refusal::CaptainBusy);
  auto ids = offers(context);
  const MissionRow* mission =
      context.content().tables().quests().mission(static_cast<int>(questId));
  const auto offered = std::find(ids.begin(), ids.end(), questId);
  if (!mission || offered == ids.end()) return Outcome::refuse(Refusal::UnknownMission);
  const CaptainRow* row = captainRow(context, *man);
  const int64_t length =
      mission->time * (100 - bonus(row, CaptainBonus::MissionTime, mission->reward_type)) / 100;
  const int64_t odds = row && row->class_ >= kStrongClass ? mission->success2 : mission->success1;
  const int64_t start = context.now();
  const int64_t dies = context.random.between(1, 100) <= odds ? 0 : start + length;
  context.store
      .prepare(
          "UPDATE captains SET quest_id = ?, start_stamp = ?, stamp = ?, die_stamp = ?, "
          "rob_times = 0, rob_times_all = 0, rob_player = '' WHERE guid = ? AND idx = ?")
      .with(questId, start, length, dies, context.guid, idx)
      .run();
  ids.erase(offered);
  return Outcome::reply(Value{{"idx", idx},
                              {"quest_id", questId},
                              {"start_stamp", start},
                              {"stamp", length},
                              {"die_stamp", dies},
                              {"association", refillOffers(context, ids)}});
}

// The mission's reward with the captain's bonus, less what robbers took on the way.
void payMission(CommandContext& context, const MissionRow& mission, const CaptainRow* row,
                int64_t robberies, Payout& payout, Value& reply) {
  const int64_t more = bonus(row, CaptainBonus::MissionReward, mission.reward_type);
  const int64_t amount = SocietyRobberies::left(mission.reward * (100 + more) / 100, robberies);
  switch (static_cast<MissionReward>(mission.reward_type)) {
    case MissionReward::Captain:
      if (const int64_t idx = freeSlot(context); idx != 0) reply.set("captain", hire(context, idx));
      break;
    case MissionReward::Gold:
      payout.delta().addGold(amount);
      break;
    case MissionReward::Stone:
      payout.delta().addStone(amount, "captain");
      break;
    case MissionReward::RefineStone:
      payout.delta().addItem(2001, amount);
      break;
    case MissionReward::Screw:
      payout.delta().addItem(2002, amount);
      break;
    case MissionReward::Gear:
      payout.delta().addItem(2003, amount);
      break;
  }
  payout.delta().addPrestige(mission.prestige *
                             (100 + bonus(row, CaptainBonus::MissionPrestige, 0)) / 100);
}

Outcome getReward(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  const MissionRow* mission =
      context.content().tables().quests().mission((*man)["quest_id"].toInt());
  const bool back = (*man)["start_stamp"].integer() + (*man)["stamp"].integer() <= context.now();
  if (!mission || (*man)["die_stamp"].integer() != 0 || !back) {
    return Outcome::refuse(Refusal::MissionNotDone);
  }
  const int64_t exp = (*man)["exp"].integer() + mission->time / 60;
  const int64_t level = std::min(kMaxCaptainLevel, 1 + exp / kExpPerLevel);
  context.store
      .prepare(
          "UPDATE captains SET quest_id = 0, start_stamp = 0, stamp = 0, level = ?, exp = ?, "
          "rob_times = 0, rob_times_all = 0, rob_player = '' WHERE guid = ? AND idx = ?")
      .with(level, exp, context.guid, idx)
      .run();
  Payout payout(context);
  Value reply{{"idx", idx}, {"level", level}, {"exp", exp}};
  payMission(context, *mission, captainRow(context, *man), (*man)["rob_times"].integer(), payout,
             reply);
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// A mission that failed still earns a little prestige, paid when the fallen captain is
// revived or buried.
void payFailedMission(CommandContext& context, const Value& captain, Payout& payout) {
  const MissionRow* mission =
      context.content().tables().quests().mission(captain["quest_id"].toInt());
  if (mission) payout.delta().addPrestige(mission->prestige * kFailedPrestigePercent / 100);
}

bool fallen(const CommandContext& context, const Value& captain) {
  const int64_t dies = captain["die_stamp"].integer();
  return captain["quest_id"].integer() > 0 && dies > 0 && dies <= context.now();
}

Outcome fire(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  if ((*man)["quest_id"].integer() > 0) return Outcome::refuse(Refusal::CaptainBusy);
  context.store.prepare("DELETE FROM captains WHERE guid = ? AND idx = ?")
      .with(context.guid, idx)
      .run();
  return Outcome::reply(Value{{"idx", idx}});
}

Outcome bury(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  if (!fallen(context, *man)) return Outcome::refuse(Refusal::CaptainNotFallen);
  Payout payout(context);
  payFailedMission(context, *man, payout);
  context.store.prepare("DELETE FROM captains WHERE guid = ? AND idx = ?")
      .with(context.guid, idx)
      .run();
  Value reply{{"idx", idx}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome revive(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  if (!fallen(context, *man)) return Outcome::refuse(Refusal::CaptainNotFallen);
  Payout payout(context);
  if (!payout.delta().spendStone(kReviveStone, "captain")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  payFailedMission(context, *man, payout);
  context.store
      .prepare(
          "UPDATE captains SET quest_id = 0, start_stamp = 0, stamp = 0, die_stamp = 0, "
          "rob_times = 0, rob_times_all = 0, rob_player = '' WHERE guid = ? AND idx = ?")
      .with(context.guid, idx)
      .run();
  Value reply{{"idx", idx}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// ---- Other players ----

// Every bot keeps a captain out on a mission, so that there is always someone to rob.
void sendBotsOut(CommandContext& context) {
  const auto& missions = context.content().tables().quests().missions();
  if (missions.empty()) return;
  for (int64_t bot : Bots(context).ensure()) {
    auto st = context.store.prepare(
        "SELECT start_stamp + stamp FROM captains WHERE guid = ? AND idx = 1");
    st.with(bot);
    if (st.step() && st.integer(0) > context.now()) continue;
    const MissionRow& mission = missions[static_cast<size_t>(
        context.random.between(0, static_cast<int64_t>(missions.size()) - 1))];
    context.store
        .prepare(
            "INSERT OR REPLACE INTO captains (guid, idx, captain_id, quest_id, start_stamp, "
            "stamp) VALUES (?, 1, ?, ?, ?, ?)")
        .with(bot, 1 + bot % 48, mission.id, context.now(), mission.time)
        .run();
  }
}

// Captains of other players out on missions.
Outcome getRob(CommandContext& context) {
  sendBotsOut(context);
  auto st = context.store.prepare(
      "SELECT c.guid, c.captain_id, r.char_name, r.level, r.head, r.frame, "
      "  COALESCE(s.prestige3, 0), c.quest_id, c.rob_times FROM captains c "
      "JOIN roles r ON r.guid = c.guid LEFT JOIN role_society s ON s.guid = c.guid "
      "WHERE r.realm_id = ? AND c.guid != ? AND c.quest_id > 0 AND c.die_stamp = 0 "
      "  AND c.start_stamp + c.stamp > ? ORDER BY c.start_stamp DESC LIMIT ?");
  st.with(context.realm->id, context.guid, context.now(), kRobTargets);
  return Outcome::reply(Value{{"list", replyRows(st, {{"guid"},
                                                      {"captain_id"},
                                                      {"char_name", Column::Text},
                                                      {"level"},
                                                      {"head"},
                                                      {"frame"},
                                                      {"prestige"},
                                                      {"quest_id"},
                                                      {"rob_times"}})}});
}

// A player met on the region map.
Outcome getRoleCar(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  auto st = context.store.prepare(
      "SELECT r.guid, r.realm_id, r.char_name, r.level, COALESCE(s.prestige3, 0), r.head, "
      "  r.frame FROM roles r LEFT JOIN role_society s ON s.guid = r.guid "
      "WHERE r.guid = ? AND r.realm_id = ?");
  st.with(other, context.request["d_realm"].integer(context.realm->id));
  if (!st.step()) return Outcome::refuse(Refusal::UnknownPlayer);
  return Outcome::reply(Value{{"data", replyRow(st, {{"playerguid"},
                                                     {"realm"},
                                                     {"char_name", Column::Text},
                                                     {"level"},
                                                     {"prestige"},
                                                     {"head"},
                                                     {"frame"}})}});
}

// The society fight log: the robberies and duels the role fought.
Outcome getLog(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT log_id, type, d_name, level, head, frame, stamp, data, reward FROM society_fights "
      "WHERE guid = ? ORDER BY id DESC LIMIT 20");
  st.with(context.guid);
  return Outcome::reply(Value{{"list", replyRows(st, {{"id"},
                                                      {"type"},
                                                      {"d_name", Column::Text},
                                                      {"level"},
                                                      {"head"},
                                                      {"frame"},
                                                      {"stamp", Column::Text},
                                                      {"data", Column::Text},
                                                      {"reward", Column::Text}})}});
}

// ---- Fights with other players ----

// A fight of the fight log, on the side of `guid` against `other`.
void logFight(CommandContext& context, int64_t logId, int64_t guid, int64_t other, bool won,
              const std::string& data, const std::string& reward) {
  Roles roles(context.store);
  context.store
      .prepare(
          "INSERT INTO society_fights (guid, log_id, type, d_name, level, head, frame, stamp, "
          "data, reward) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .with(guid, logId, won ? 1 : 2, roles.text(other, "char_name"), roles.number(other, "level"),
            roles.number(other, "head"), roles.number(other, "frame"),
            SocietyRobberies(context).stamp(), data, reward)
      .run();
}

int64_t societyCount(CommandContext& context, const char* field) {
  return prestigeOf(context)[field].integer();
}

// A captain of another player out on a mission: a won fight takes a share of its reward.
Outcome rob(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  const int64_t captainId = context.request["captain_id"].integer();
  if (societyCount(context, "rob_times") >= context.config()["rob_times"].integer()) {
    return Outcome::refuse(Refusal::RobsUsed);
  }
  auto st = context.store.prepare(
      "SELECT idx, quest_id FROM captains WHERE guid = ? AND captain_id = ? AND quest_id > 0 "
      "AND die_stamp = 0 AND start_stamp + stamp > ?");
  st.with(other, captainId, context.now());
  if (other == context.guid || !st.step()) return Outcome::refuse(Refusal::UnknownCaptain);
  const int64_t idx = st.integer(0);
  const MissionRow* mission =
      context.content().tables().quests().mission(static_cast<int>(st.integer(1)));
  Refusal why{};
  auto decided = SocietyRobberies(context).duel(context.guid, other, BattleType::Rob, why);
  if (!decided || !mission) return Outcome::refuse(why);
  context.store.prepare("UPDATE role_society SET rob_times = rob_times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  const bool won = decided->outcome == BattleOutcome::Win;
  Payout payout(context);
  std::string reward;
  if (won) {
    const int64_t gold =
        std::max<int64_t>(1, mission->reward * SocietyRobberies::kSharePercent / 100);
    payout.delta().addGold(mission->reward_type == 2 ? gold : 1000);
    payout.delta().addPrestige(mission->prestige * SocietyRobberies::kSharePercent / 100);
    reward = "3 1 " + std::to_string(mission->reward_type == 2 ? gold : 1000);
    context.store
        .prepare(
            "UPDATE captains SET rob_times = rob_times + 1, rob_times_all = rob_times_all + 1, "
            "rob_player = ? WHERE guid = ? AND idx = ?")
        .with(Roles(context.store).text(context.guid, "char_name"), other, idx)
        .run();
  }
  const int64_t logId =
      BattleFights(context).log(LogKind::Association, context.guid, other, decided->record);
  logFight(context, logId, context.guid, other, won, "", reward);
  logFight(context, logId, other, context.guid, !won, "", reward);
  SocietyRobberies(context).report(other, context.guid, !won, SocietyRobberies::share(*mission));
  Value reply = std::move(decided->record);
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// A duel with a player met on the map, a few times a day.
Outcome challenge(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  const auto summary = Roles(context.store).find(other);
  if (!summary || other == context.guid || summary->realm != context.realm->id) {
    return Outcome::refuse(Refusal::UnknownPlayer);
  }
  const int64_t times = societyCount(context, "challenge_times");
  if (times >= context.config()["map_challenge_max_times"].integer()) {
    return Outcome::refuse(Refusal::DuelsUsed);
  }
  Refusal why{};
  auto decided = SocietyRobberies(context).duel(context.guid, other, BattleType::PlayerBattle, why);
  if (!decided) return Outcome::refuse(why);
  context.store.prepare("UPDATE role_society SET challenge_times = ? WHERE guid = ?")
      .with(times + 1, context.guid)
      .run();
  Payout payout(context);
  const bool won = decided->outcome == BattleOutcome::Win;
  if (won) payout.delta().addPrestige(kDuelPrestige);
  const int64_t logId =
      BattleFights(context).log(LogKind::Association, context.guid, other, decided->record);
  logFight(context, logId, context.guid, other, won, won ? "+" + std::to_string(kDuelPrestige) : "",
           "");
  Value reply = std::move(decided->record);
  reply.set("challenge_times", times + 1);
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// The replay of a robbery suffered, by the code its notice carries.
Outcome getLogResultByCode(CommandContext& context) {
  const auto record = BattleFights(context).logged(
      LogKind::Association, toInteger(context.request["code"].text(), 0), context.guid);
  if (!record) return Outcome::refuse(Refusal::UnknownFightLog);
  return Outcome::reply(*record);
}

// Somebody robs a role that spends long enough on the region maps (the heartbeat's rob index
// counts its seconds there): a fight with one of the realm's players, and items lost to it.
Value robbedOnTheMap(CommandContext& context) {
  if (context.request["robIdx"].integer() < kRobbedAfter) return Value();
  Roles roles(context.store);
  if (roles.number(context.guid, "level") <
      context.config()["open_level_limit_new"]["l_society"].integer()) {
    return Value();
  }
  const auto bots = Bots(context).ensure();
  const int64_t robber = bots[static_cast<size_t>(context.random.between(0, Bots::kCount - 1))];
  Refusal why{};
  auto decided = SocietyRobberies(context).duel(robber, context.guid, BattleType::Rob, why);
  if (!decided) return Value();
  std::string loot;
  if (decided->outcome == BattleOutcome::Win) {
    ResourceDelta delta(context);
    const int64_t lost = std::min<int64_t>(2, delta.itemAmount(2001));
    if (lost > 0 && delta.spendItem(2001, lost)) loot = "2001 " + std::to_string(lost);
  }
  const int64_t logId =
      BattleFights(context).log(LogKind::Association, robber, context.guid, decided->record);
  logFight(context, logId, context.guid, robber, decided->outcome != BattleOutcome::Win, "", "");
  prestigeOf(context);
  context.store.prepare("UPDATE role_society SET robot_times = robot_times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  return Value{
      {"code", std::to_string(logId)},          {"char_name", roles.text(robber, "char_name")},
      {"level", roles.number(robber, "level")}, {"head", roles.number(robber, "head")},
      {"frame", roles.number(robber, "frame")}, {"d_loot", loot}};
}

void renewSocietyCounts(CommandContext& context, int64_t guid) {
  context.store.prepare("UPDATE role_society SET rob_times = 0, challenge_times = 0 WHERE guid = ?")
      .with(guid)
      .run();
}

}  // namespace

void addAssociationCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"society_1",
       "CREATE TABLE role_society ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  prestige3 INTEGER NOT NULL DEFAULT 0, rob_times INTEGER NOT NULL DEFAULT 0,"
       "  robot_times INTEGER NOT NULL DEFAULT 0, challenge_times INTEGER NOT NULL DEFAULT 0);"
       "CREATE TABLE captains ("
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  idx INTEGER NOT NULL, captain_id INTEGER NOT NULL,"
       "  level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
       "  quest_id INTEGER NOT NULL DEFAULT 0, start_stamp INTEGER NOT NULL DEFAULT 0,"
       "  stamp INTEGER NOT NULL DEFAULT 0, die_stamp INTEGER NOT NULL DEFAULT 0,"
       "  rob_times INTEGER NOT NULL DEFAULT 0, rob_times_all INTEGER NOT NULL DEFAULT 0,"
       "  rob_player TEXT NOT NULL DEFAULT '',"
       "  PRIMARY KEY (guid, idx));"
       "CREATE TABLE rob_logs ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  d_name TEXT NOT NULL, level INTEGER NOT NULL, head INTEGER NOT NULL,"
       "  frame INTEGER NOT NULL, stamp TEXT NOT NULL, type INTEGER NOT NULL,"
       "  reward TEXT NOT NULL DEFAULT '', shown INTEGER NOT NULL DEFAULT 0);"});
  setup.schema.push_back({"society_2",
                          "CREATE TABLE society_fights ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  type INTEGER NOT NULL, d_name TEXT NOT NULL, level INTEGER NOT NULL,"
                          "  head INTEGER NOT NULL, frame INTEGER NOT NULL, stamp TEXT NOT NULL,"
                          "  data TEXT NOT NULL DEFAULT '', reward TEXT NOT NULL DEFAULT '',"
                          "  record TEXT NOT NULL DEFAULT '');"});
  setup.schema.push_back(
      {"society_3", "ALTER TABLE society_fights ADD COLUMN log_id INTEGER NOT NULL DEFAULT 0;"});
  const struct {
    const char* name;
    CommandHandler handler;
  } commands[] = {{"association.getInit", getInit},
                  {"association.getInfo", getInfo},
                  {"association.add", add},
                  {"association.go", go},
                  {"association.getReward", getReward},
                  {"association.fire", fire},
                  {"association.bury", bury},
                  {"association.revive", revive},
                  {"association.getRob", getRob},
                  {"association.getRoleCar", getRoleCar},
                  {"association.getLog", getLog},
                  {"association.rob", rob},
                  {"association.challenge", challenge},
                  {"association.getLogResultByCode", getLogResultByCode}};
  for (const auto& command : commands) {
    setup.commands.add({command.name, Server::Realm, Access::SignedIn, command.handler});
  }
  setup.news.add("rob", robbedOnTheMap);
  setup.resets.add("society_counts", 0, renewSocietyCounts);
  for (Migration& migration : SocietyRanking::schema())
    setup.schema.push_back(std::move(migration));
  setup.resets.add(
      "society_rank_reward", SocietyRanking::kRewardHour,
      [](CommandContext& context, int64_t guid) { SocietyRanking(context).payDayEnded(guid); });
}

}  // namespace hm::realm
