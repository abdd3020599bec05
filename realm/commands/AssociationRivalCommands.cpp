// The society among other players: the captains out on missions that can be robbed, the
// players met on the region map and duels with them, the fight log and its replays, and the
// robbers a role meets when it stays long on the region maps. Robberies and duels are decided
// by the realm, a few a day; the day's counts start again at midnight.
#include <algorithm>
#include <string>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/SocietyPrestige.h"
#include "realm/commands/SocietyRobberies.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// Handlers for contact between players of one realm: listing captains to rob, looking up a player,
// fighting, and reading the fights back. A fight follows one path: the handler checks the day's
// counter or the time spent, lets SocietyRobberies decide the duel, stores the record through
// BattleFights and then writes society_fights rows that point at that record by its log id. The
// daily counters live in role_society, where rob and challenge raise them and the daily reset
// clears them. The robbery on the map is not a command but a news item, and its reply carries the
// log id that later fetches the replay.
constexpr int64_t kRobTargets = 6;
// Paid to the challenger for a won duel and also printed in the fight log row, as "+30". A lost
// duel takes no prestige here.
constexpr int64_t kDuelPrestige = 30;
// Seconds a role spends on the region maps before somebody robs it there.
constexpr int64_t kRobbedAfter = 600;

// Every bot keeps a captain out on a mission, so that there is always someone to rob.
void sendBotsOut(CommandContext& context) {
  // The empty check has to come before the random pick below, which would otherwise draw from the
  // range 0 to -1.
  const auto& missions = context.content().tables().quests().missions();
  if (missions.empty()) return;
  for (int64_t bot : Bots(context).ensure()) {
    // A captain's stamp is the length of the mission in seconds, so start_stamp + stamp is the
    // moment it ends. A bot whose captain is still out is left alone, which makes repeated calls
    // cheap and keeps a listed target from changing under the player.
    auto st = context.store.prepare(
        "SELECT start_stamp + stamp FROM captains WHERE guid = ? AND idx = 1");
    st.with(bot);
    if (st.step() && st.integer(0) > context.now()) continue;
    const MissionRow& mission = missions[static_cast<size_t>(
        context.random.between(0, static_cast<int64_t>(missions.size()) - 1))];
    // The captain id is derived from the bot's guid, so a bot sends the same captain each time:
    // guid 100 gives 1 + 100 % 48 = 5. REPLACE drops the finished row, and columns not named here,
    // such as rob_times, go back to their defaults.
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
  // Bots are sent out before the query so that their captains already appear in this reply.
  sendBotsOut(context);
  // The LEFT JOIN keeps players who have no role_society row yet and shows them with prestige 0.
  // Columns are named by position in the list below, so the SELECT and that list must change
  // together.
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
  // The realm defaults to the caller's own when the request leaves it out. Guid and realm must
  // both match, otherwise the player counts as unknown.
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
  // The id sent to the client is log_id, the key of the stored record, while the ordering uses the
  // row's own id. The newest 20 rows are returned.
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
  // The row describes the opponent, so name, level, head and frame are read from `other` and kept
  // as they are at the time of the fight. Type is 1 for a fight won by `guid` and 2 for one it did
  // not win.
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

// Reads one counter of the caller's society row by its field name. The limits in rob and challenge
// are checked against it.
int64_t societyCount(CommandContext& context, const char* field) {
  return prestigeOf(context)[field].integer();
}

// A captain of another player out on a mission: a won fight takes a share of its reward.
Outcome rob(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  const int64_t captainId = context.request["captain_id"].integer();
  // The limit is checked before anything is looked up or fought. With a limit of 3, a count of 2
  // still passes and a count of 3 is refused.
  if (societyCount(context, "rob_times") >= context.config()["rob_times"].integer()) {
    return Outcome::refuse(Refusal::RobsUsed);
  }
  auto st = context.store.prepare(
      "SELECT idx, quest_id FROM captains WHERE guid = ? AND captain_id = ? AND quest_id > 0 "
      "AND die_stamp = 0 AND start_stamp + stamp > ?");
  st.with(other, captainId, context.now());
  // A captain can be robbed only while its mission runs, and the caller's own captains are
  // answered as unknown.
  if (other == context.guid || !st.step()) return Outcome::refuse(Refusal::UnknownCaptain);
  const int64_t idx = st.integer(0);
  const MissionRow* mission =
      context.content().tables().quests().mission(static_cast<int>(st.integer(1)));
  Refusal why{};
  auto decided = SocietyRobberies(context).duel(context.guid, other, BattleType::Rob, why);
  if (!decided || !mission) return Outcome::refuse(why);
  // The attempt is counted once the duel has been decided, whether won or lost. A duel that was
  // refused costs nothing.
  context.store.prepare("UPDATE role_society SET rob_times = rob_times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  const bool won = decided->outcome == BattleOutcome::Win;
  Payout payout(context);
  std::string reward;
  if (won) {
    // The division drops fractions, so a small reward could shrink to 0; the floor of 1 keeps a
    // won robbery from paying no gold. Missions whose reward_type is not 2 pay a flat 1000
    // instead. The prestige share has no such floor and can be 0.
    const int64_t gold =
        std::max<int64_t>(1, mission->reward * SocietyRobberies::kSharePercent / 100);
    payout.delta().addGold(mission->reward_type == 2 ? gold : 1000);
    payout.delta().addPrestige(mission->prestige * SocietyRobberies::kSharePercent / 100);
    reward = "3 1 " + std::to_string(mission->reward_type == 2 ? gold : 1000);
    // The robbed captain keeps its mission; the row just gains the robbery counts and the robber's
    // name. A lost fight leaves it untouched.
    context.store
        .prepare(
            "UPDATE captains SET rob_times = rob_times + 1, rob_times_all = rob_times_all + 1, "
            "rob_player = ? WHERE guid = ? AND idx = ?")
        .with(Roles(context.store).text(context.guid, "char_name"), other, idx)
        .run();
  }
  // One stored record serves both sides: the two log rows share its id, with the opponents swapped
  // and the result inverted.
  const int64_t logId =
      BattleFights(context).log(LogKind::Association, context.guid, other, decided->record);
  logFight(context, logId, context.guid, other, won, "", reward);
  logFight(context, logId, other, context.guid, !won, "", reward);
  SocietyRobberies(context).report(other, context.guid, !won, SocietyRobberies::share(*mission));
  // The record is moved into the reply, so this must stay after the log call that reads it.
  Value reply = std::move(decided->record);
  return payout.reply(std::move(reply));
}

// A duel with a player met on the map, a few times a day.
Outcome challenge(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  const auto summary = Roles(context.store).find(other);
  // The target must exist, differ from the caller and belong to the same realm; all three failures
  // give the same refusal.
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
  // The count read before the duel is written back plus one and returned in the reply, so a count
  // of 4 becomes 5 in both places. A loss uses up an attempt too.
  context.store.prepare("UPDATE role_society SET challenge_times = ? WHERE guid = ?")
      .with(times + 1, context.guid)
      .run();
  Payout payout(context);
  const bool won = decided->outcome == BattleOutcome::Win;
  if (won) payout.delta().addPrestige(kDuelPrestige);
  const int64_t logId =
      BattleFights(context).log(LogKind::Association, context.guid, other, decided->record);
  // Unlike a robbery, a duel is logged for the challenger alone, and the prestige goes in the data
  // column with the reward left empty.
  logFight(context, logId, context.guid, other, won, won ? "+" + std::to_string(kDuelPrestige) : "",
           "");
  Value reply = std::move(decided->record);
  reply.set("challenge_times", times + 1);
  return payout.reply(std::move(reply));
}

// The replay of a robbery suffered, by the code its notice carries.
Outcome getLogResultByCode(CommandContext& context) {
  // The code is the decimal log id that robbedOnTheMap sends. Text that is no number becomes 0,
  // and the caller's guid is passed along with the id.
  const auto record = BattleFights(context).logged(
      LogKind::Association, toInteger(context.request["code"].text(), 0), context.guid);
  if (!record) return Outcome::refuse(Refusal::UnknownFightLog);
  return Outcome::reply(*record);
}

// Somebody robs a role that spends long enough on the region maps (the heartbeat's rob index
// counts its seconds there): a fight with one of the realm's players, and items lost to it.
Value robbedOnTheMap(CommandContext& context) {
  // An empty Value means no news. At 599 seconds nothing happens, from 600 on the robbery can take
  // place.
  if (context.request["robIdx"].integer() < kRobbedAfter) return Value();
  Roles roles(context.store);
  if (roles.number(context.guid, "level") <
      context.config()["open_level_limit_new"]["l_society"].integer()) {
    return Value();
  }
  const auto bots = Bots(context).ensure();
  // The index is drawn up to Bots::kCount - 1, so ensure() must return at least kCount bots.
  const int64_t robber = bots[static_cast<size_t>(context.random.between(0, Bots::kCount - 1))];
  Refusal why{};
  auto decided = SocietyRobberies(context).duel(robber, context.guid, BattleType::Rob, why);
  if (!decided) return Value();
  std::string loot;
  if (decided->outcome == BattleOutcome::Win) {
    ResourceDelta delta(context);
    // At most 2 pieces of item 2001 are lost, and no more than the role holds: with 1 held the
    // loot reads "2001 1", with none it stays empty.
    const int64_t lost = std::min<int64_t>(2, delta.itemAmount(2001));
    if (lost > 0 && delta.spendItem(2001, lost)) loot = "2001 " + std::to_string(lost);
  }
  const int64_t logId =
      BattleFights(context).log(LogKind::Association, robber, context.guid, decided->record);
  // The outcome is seen from the robber's side, so anything other than the robber's win is logged
  // as a win for the role.
  logFight(context, logId, context.guid, robber, decided->outcome != BattleOutcome::Win, "", "");
  // The result is not used, but the UPDATE that follows changes nothing for a role without a
  // role_society row.
  prestigeOf(context);
  context.store.prepare("UPDATE role_society SET robot_times = robot_times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  return Value{
      {"code", std::to_string(logId)},          {"char_name", roles.text(robber, "char_name")},
      {"level", roles.number(robber, "level")}, {"head", roles.number(robber, "head")},
      {"frame", roles.number(robber, "frame")}, {"d_loot", loot}};
}

// Clears the two counters that rob and challenge check. robot_times is left as it is. The role
// comes from the guid argument, not from the context.
void renewSocietyCounts(CommandContext& context, int64_t guid) {
  context.store.prepare("UPDATE role_society SET rob_times = 0, challenge_times = 0 WHERE guid = ?")
      .with(guid)
      .run();
}

}  // namespace

// The handlers above are local to this unit, so this is where they become reachable: six as
// commands for signed-in players, the map robbery as news under "rob", and the counter reset among
// the resets.
void addAssociationRivalCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({{"association.getRob", getRob},
                              {"association.getRoleCar", getRoleCar},
                              {"association.getLog", getLog},
                              {"association.rob", rob},
                              {"association.challenge", challenge},
                              {"association.getLogResultByCode", getLogResultByCode}});
  setup.news.add("rob", robbedOnTheMap);
  setup.resets.add("society_counts", 0, renewSocietyCounts);
}

}  // namespace hm::realm
