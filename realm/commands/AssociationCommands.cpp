// The society family: the role's prestige record, its captains (up to three, hired for
// diamonds) and their timed missions, the mission offers, and the robberies of the role's
// captains not yet shown. A captain comes back from a mission or falls on it, by its
// mission's odds; a fallen one is revived for diamonds or buried. A role meets its prestige
// record with every count at zero. Robbing and duelling other players is in
// AssociationRivalCommands.cpp.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/SocietyPrestige.h"
#include "realm/commands/SocietyRanking.h"
#include "realm/commands/SocietyRobberies.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

Value prestigeOf(CommandContext& context) {
  // Creates the record on first use and leaves an existing one alone, so the SELECT below finds
  // its row and the step needs no check.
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

namespace {

// Slots are numbered from 1 to this, which leaves 0 free to mean that no slot is open.
constexpr int64_t kMaxCaptains = 3;
constexpr size_t kOffers = 4;
constexpr int64_t kReviveStone = 50;
constexpr int64_t kFailedPrestigePercent = 20;  // of the mission's, for a captain who fell
// A captain's level is 1 plus one for each 100 exp, so the top level of 10 is reached at 900.
constexpr int64_t kExpPerLevel = 100;
constexpr int64_t kMaxCaptainLevel = 10;
constexpr int kStrongClass = 3;  // captains of this grade and above use the better odds

// Matches the field list in captainRows name for name and in order; a column added here needs its
// entry there.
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

// The captain in a slot, or nothing when the slot is empty. The result is a copy of the row as it
// was read, so later updates do not show in it; getReward relies on that.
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
  // Read before the UPDATE below marks the rows as shown; the other way round this would find
  // none.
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
  // The offers are kept as mission ids separated by spaces in the role's `association` text. A
  // role that was never given any has an empty list, which is how getInit recognises it.
  std::vector<int64_t> ids;
  for (const std::string& word : splitWords(Roles(context.store).text(context.guid, "association")))
    ids.push_back(toInteger(word, 0));
  return ids;
}

// Tops the offers up to their number with missions not on offer yet.
std::string refillOffers(CommandContext& context, std::vector<int64_t> ids) {
  const auto& missions = context.content().tables().quests().missions();
  // A mission already on the list is drawn again, so the loop counts on the table holding at least
  // kOffers different missions. Offers passed in keep their place and new ones go to the end.
  while (ids.size() < kOffers && !missions.empty()) {
    const MissionRow& pick = missions[static_cast<size_t>(
        context.random.between(0, static_cast<int64_t>(missions.size()) - 1))];
    if (std::find(ids.begin(), ids.end(), pick.id) == ids.end()) ids.push_back(pick.id);
  }
  std::vector<std::string> words;
  words.reserve(ids.size());
  for (int64_t id : ids) words.push_back(std::to_string(id));
  std::string text = join(words, " ");
  // Written even when nothing was added, because `go` takes the accepted mission out of the list
  // in memory only and relies on this to store the change.
  Roles(context.store).setText(context.guid, "association", text);
  return text;
}

// ---- Captains ----

constexpr int64_t kFirstCaptainGold = 10000;  // per team level

// The lowest empty slot, so one emptied by firing or burying is used again before a higher one; 0
// when all are taken.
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
  // Each grade weighs a quarter of the one below it: 64, 16, 4 and 1 for grades 1 to 4. With one
  // captain of each grade in the table, the first comes up 64 times in 85. Grades must not go
  // above 4, or the shift count turns negative.
  for (const CaptainRow& row : captains) weights.push_back(int64_t{1} << (2 * (4 - row.class_)));
  // The weights were pushed in table order, so the drawn index is also the captain's index.
  const CaptainRow& row = captains[static_cast<size_t>(context.random.weighted(weights))];
  // The caller passes an empty slot, as (guid, idx) is the primary key. Level, exp and mission
  // start from the column defaults.
  context.store.prepare("INSERT INTO captains (guid, idx, captain_id) VALUES (?, ?, ?)")
      .with(context.guid, idx, row.id)
      .run();
  return *captain(context, idx);
}

// May be null when the table lacks the captain; `bonus` and the odds in `go` both allow for that.
const CaptainRow* captainRow(CommandContext& context, const Value& captain) {
  return context.content().tables().guild().captain(captain["captain_id"].toInt());
}

// The captain's bonus of a kind, in percent, for a mission of that reward.
int64_t bonus(const CaptainRow* row, CaptainBonus kind, int rewardType) {
  if (!row || row->catalog != kind) return 0;
  // A bonus with reward type 0 works for every mission, any other only for missions paying that
  // type.
  return row->reward_type == 0 || row->reward_type == rewardType ? row->effect : 0;
}

Outcome getInit(CommandContext& context) {
  // Comes before the rows are read, so that whatever it changes is already in the captains and the
  // log of this reply.
  SocietyRobberies(context).botsRaid();
  Value reply{{"prestige", prestigeOf(context)},
              {"captain", captainsOf(context)},
              {"log", unseenRobberies(context)}};
  // Offers are sent here only to a role that has none yet; getInfo tops them up and sends them
  // each time.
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
  // Checked before any payment, so a role with no room is not charged.
  if (idx == 0) return Outcome::refuse(Refusal::CaptainsFull);
  Payout payout(context);
  bool first = true;
  // Stays true only when every slot is empty, so a role that has lost all its captains pays gold
  // for the next one again. At team level 12 that is 120000 gold.
  for (int64_t slot = 1; slot <= kMaxCaptains && first; ++slot) first = !captain(context, slot);
  if (first) {
    const int64_t price = Roles(context.store).number(context.guid, "level") * kFirstCaptainGold;
    if (!payout.delta().spendGold(price)) return Outcome::refuse(Refusal::NotEnoughGold);
  } else if (!payout.delta().spendStone(context.config()["add_captain"].integer(), "captain")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  return payout.reply(Value{{"captain", hire(context, idx)}});
}

// A mission on offer for an idle captain; whether it comes back is rolled now.
Outcome go(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const int64_t questId = context.request["quest_id"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  // A fallen captain keeps its quest_id until it is revived or buried, so it counts as busy too.
  if ((*man)["quest_id"].integer() > 0) return Outcome::refuse(Refusal::CaptainBusy);
  auto ids = offers(context);
  const MissionRow* mission =
      context.content().tables().quests().mission(static_cast<int>(questId));
  const auto offered = std::find(ids.begin(), ids.end(), questId);
  // Being in the table is not enough: the mission must also be among this role's stored offers.
  if (!mission || offered == ids.end()) return Outcome::refuse(Refusal::UnknownMission);
  const CaptainRow* row = captainRow(context, *man);
  // In seconds, multiplied before dividing to keep the precision: a mission of 3600 with a 25
  // percent bonus takes 3600 * 75 / 100 = 2700.
  const int64_t length =
      mission->time * (100 - bonus(row, CaptainBonus::MissionTime, mission->reward_type)) / 100;
  const int64_t odds = row && row->class_ >= kStrongClass ? mission->success2 : mission->success1;
  const int64_t start = context.now();
  // A roll from 1 to 100 succeeds up to the odds, so odds of 70 succeed 70 times in 100. die_stamp
  // 0 means the captain will come back; otherwise it is the mission's end, and until then the
  // captain is still under way.
  const int64_t dies = context.random.between(1, 100) <= odds ? 0 : start + length;
  // The `stamp` column holds the mission's length, not a moment; the end is start_stamp + stamp.
  // The robbery columns begin afresh because payMission cuts the reward by rob_times.
  context.store
      .prepare(
          "UPDATE captains SET quest_id = ?, start_stamp = ?, stamp = ?, die_stamp = ?, "
          "rob_times = 0, rob_times_all = 0, rob_player = '' WHERE guid = ? AND idx = ?")
      .with(questId, start, length, dies, context.guid, idx)
      .run();
  // Once removed, the mission is no longer a duplicate for refillOffers, which may draw it again
  // at once.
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
  // The bonus is added first and the robbers' part comes off the raised amount: a reward of 200
  // with 10 percent more is 220 before the robberies count.
  const int64_t amount = SocietyRobberies::left(mission.reward * (100 + more) / 100, robberies);
  switch (static_cast<MissionReward>(mission.reward_type)) {
    case MissionReward::Captain:
      // The reward is a captain, so the amount plays no part. The one who went still holds its
      // slot, and when the others are taken too, the mission pays its prestige alone.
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
  // Robberies do not lessen prestige. Passing reward type 0 lets only bonuses that are not tied to
  // a type count here.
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
  // A captain whose mission failed is refused here both before and after its end; it leaves the
  // mission only through `bury` or `revive`.
  if (!mission || (*man)["die_stamp"].integer() != 0 || !back) {
    return Outcome::refuse(Refusal::MissionNotDone);
  }
  // One exp for each full minute of the mission's listed time, whatever a time bonus saved: 3600
  // seconds give 60. A captain with 250 exp is level 3; past the top level exp still grows.
  const int64_t exp = (*man)["exp"].integer() + mission->time / 60;
  const int64_t level = std::min(kMaxCaptainLevel, 1 + exp / kExpPerLevel);
  // Clearing quest_id frees the captain and keeps the same mission from being paid twice.
  // die_stamp needs no reset, being 0 for every captain that gets this far.
  context.store
      .prepare(
          "UPDATE captains SET quest_id = 0, start_stamp = 0, stamp = 0, level = ?, exp = ?, "
          "rob_times = 0, rob_times_all = 0, rob_player = '' WHERE guid = ? AND idx = ?")
      .with(level, exp, context.guid, idx)
      .run();
  Payout payout(context);
  Value reply{{"idx", idx}, {"level", level}, {"exp", exp}};
  // `man` still holds the row from before the UPDATE, so the robberies counted here are those of
  // the finished mission.
  payMission(context, *mission, captainRow(context, *man), (*man)["rob_times"].integer(), payout,
             reply);
  return payout.reply(std::move(reply));
}

// A mission that failed still earns a little prestige, paid when the fallen captain is
// revived or buried.
void payFailedMission(CommandContext& context, const Value& captain, Payout& payout) {
  const MissionRow* mission =
      context.content().tables().quests().mission(captain["quest_id"].toInt());
  // Rounded down: a mission worth 30 prestige gives 6, one worth 4 gives none. A mission no longer
  // in the table pays nothing.
  if (mission) payout.delta().addPrestige(mission->prestige * kFailedPrestigePercent / 100);
}

// True only once the end of a failed mission has been reached. Until then die_stamp lies ahead,
// and `bury` and `revive` refuse the captain.
bool fallen(const CommandContext& context, const Value& captain) {
  const int64_t dies = captain["die_stamp"].integer();
  return captain["quest_id"].integer() > 0 && dies > 0 && dies <= context.now();
}

Outcome fire(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  // This turns away fallen captains as well as those under way; a fallen one goes through `bury`,
  // which pays what its mission still earned.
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
  // The prestige is worked out from the copy in `man`, which names the mission the captain fell
  // on. Deleting the row then frees the slot for a new hire.
  payFailedMission(context, *man, payout);
  context.store.prepare("DELETE FROM captains WHERE guid = ? AND idx = ?")
      .with(context.guid, idx)
      .run();
  return payout.reply(Value{{"idx", idx}});
}

Outcome revive(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  const auto man = captain(context, idx);
  if (!man) return Outcome::refuse(Refusal::UnknownCaptain);
  if (!fallen(context, *man)) return Outcome::refuse(Refusal::CaptainNotFallen);
  Payout payout(context);
  // Paid before anything changes, so a role short of diamonds keeps its captain fallen and can
  // still bury it.
  if (!payout.delta().spendStone(kReviveStone, "captain")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  payFailedMission(context, *man, payout);
  // Leaves the captain idle with its level and exp as they were; a failed mission teaches it
  // nothing. Unlike getReward, this has a die_stamp to clear.
  context.store
      .prepare(
          "UPDATE captains SET quest_id = 0, start_stamp = 0, stamp = 0, die_stamp = 0, "
          "rob_times = 0, rob_times_all = 0, rob_player = '' WHERE guid = ? AND idx = ?")
      .with(context.guid, idx)
      .run();
  return payout.reply(Value{{"idx", idx}});
}

}  // namespace

void addAssociationCommands(RealmSetup& setup) {
  // The order of these entries matters: society_3 and society_4 alter the table that society_2
  // creates, so a further change belongs in a new entry after them.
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
  // SQLite adds a NOT NULL column to an existing table only with a default that is not null;
  // fights already stored get 0.
  setup.schema.push_back(
      {"society_3", "ALTER TABLE society_fights ADD COLUMN log_id INTEGER NOT NULL DEFAULT 0;"});
  // The fight itself is kept by the fight log under `log_id`.
  setup.schema.push_back({"society_4", "ALTER TABLE society_fights DROP COLUMN record;"});
  setup.commands.addSignedIn({{"association.getInit", getInit},
                              {"association.getInfo", getInfo},
                              {"association.add", add},
                              {"association.go", go},
                              {"association.getReward", getReward},
                              {"association.fire", fire},
                              {"association.bury", bury},
                              {"association.revive", revive}});
  for (Migration& migration : SocietyRanking::schema())
    setup.schema.push_back(std::move(migration));
  // The reset names the role by `guid`, so the payment goes by that argument and not by the
  // context's own role. It is set for kRewardHour, where the arena's resets use hour 0.
  setup.resets.add(
      "society_rank_reward", SocietyRanking::kRewardHour,
      [](CommandContext& context, int64_t guid) { SocietyRanking(context).payDayEnded(guid); });
}

}  // namespace hm::realm
