/*
 * Settles robberies against a role's captains and records them. The bot raid picks the captains
 * that are due, fights a duel for each, updates the captain's robbery counts and then files a
 * report with the share taken. The counts in the captains table are the shared state: they keep a
 * captain from being raided again.
 */
#include "realm/commands/SocietyRobberies.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "realm/CommandContext.h"
#include "realm/Outcome.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

std::optional<CombatData::Decided> SocietyRobberies::duel(int64_t attacker, int64_t defender,
                                                          BattleType type, Refusal& why) {
  CombatData combat(context_);
  BattleRecord fight;
  fight.attacks.push_back(combat.lineOf(attacker, 1));
  fight.defences.push_back(combat.lineOf(defender, 1));
  // Set before the check and left so when the fight goes ahead, so `why` means something only when
  // no result comes back.
  why = Refusal::TroopIsEmpty;
  if (fight.attacks[0].list.empty() || fight.defences[0].list.empty()) return std::nullopt;
  return combat.decide(fight, type);
}

std::string SocietyRobberies::share(const MissionRow& mission) {
  // Rounds down but takes at least 1: a reward of 12 loses 2, and a reward of 3 loses 1 instead of
  // 0.
  const int64_t amount = std::max<int64_t>(1, mission.reward * kSharePercent / 100);
  const std::string n = std::to_string(amount);
  switch (static_cast<MissionReward>(mission.reward_type)) {
    case MissionReward::Gold:
      return "3 1 " + n;
    case MissionReward::Stone:
      return "3 2 " + n;
    case MissionReward::RefineStone:
      return "1 2001 " + n;
    case MissionReward::Screw:
      return "1 2002 " + n;
    case MissionReward::Gear:
      return "1 2003 " + n;
    case MissionReward::Captain:
      break;
  }
  // An empty string means nothing is taken; a reward type outside the enum ends here too.
  return {};
}

int64_t SocietyRobberies::left(int64_t amount, int64_t robberies) {
  // Two robberies leave 30 of 50; from the third on the loss stays at 60 percent, which leaves 20.
  const int64_t lost = std::clamp<int64_t>(robberies * kSharePercent, 0, kMostLostPercent);
  return amount * (100 - lost) / 100;
}

std::string SocietyRobberies::stamp() const {
  const LocalTime t = context_.clock().local(context_.now());
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

void SocietyRobberies::report(int64_t robbed, int64_t robber, bool held, const std::string& lost) {
  Roles roles(context_.store);
  // The robber's name, level and looks are copied as they are now, so the report does not follow
  // later changes. Type 1 is a robbery held off, 2 one that succeeded.
  context_.store
      .prepare(
          "INSERT INTO rob_logs (guid, d_name, level, head, frame, stamp, type, reward) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .with(robbed, roles.text(robber, "char_name"), roles.number(robber, "level"),
            roles.number(robber, "head"), roles.number(robber, "frame"), stamp(), held ? 1 : 2,
            held ? std::string() : lost)
      .run();
}

void SocietyRobberies::botsRaid() {
  struct Out {
    int64_t idx;
    int64_t quest;
  };
  // The rows are gathered before the loop, because it updates the same table and the very column
  // this query filters on.
  std::vector<Out> out;
  auto st = context_.store.prepare(
      "SELECT idx, quest_id FROM captains WHERE guid = ? AND quest_id > 0 AND die_stamp = 0 "
      "AND rob_times_all = 0 AND start_stamp + ? <= ? ORDER BY idx");
  st.with(context_.guid, kRaidAfter, context_.now());
  while (st.step()) out.push_back({st.integer(0), st.integer(1)});
  if (out.empty()) return;
  const std::vector<int64_t> bots = Bots(context_).ensure();
  Roles roles(context_.store);
  for (const Out& captain : out) {
    const MissionRow* mission =
        context_.content().tables().quests().mission(static_cast<int>(captain.quest));
    const int64_t bot = bots[static_cast<size_t>(
        context_.random.between(0, static_cast<int64_t>(bots.size()) - 1))];
    Refusal why{};
    const auto decided = duel(bot, context_.guid, BattleType::Rob, why);
    // A captain skipped here keeps rob_times_all at 0, so a later raid can pick it again.
    if (!decided || !mission) continue;
    const bool robbed = decided->outcome == BattleOutcome::Win;
    // rob_times_all rises whether the bot wins or not, which takes the captain out of the next
    // raid's query; rob_times and rob_player change only on a win.
    context_.store
        .prepare(
            "UPDATE captains SET rob_times = rob_times + ?, rob_times_all = rob_times_all + 1, "
            "rob_player = CASE WHEN ? THEN ? ELSE rob_player END WHERE guid = ? AND idx = ?")
        .with(robbed ? 1 : 0, robbed ? 1 : 0, roles.text(bot, "char_name"), context_.guid,
              captain.idx)
        .run();
    report(context_.guid, bot, !robbed, share(*mission));
  }
}

}  // namespace hm::realm
