/*
 * Mails rank rewards once per activity, realm and run, driven by whichever role's daily reset gets
 * there first. `settleEnded` finds each activity's last ended run and inserts a row for it; the
 * call whose insert adds the row goes on to `pay`, which walks the realm's roles best first and
 * posts the letters. Later calls find the row and leave the board alone.
 */
#include "realm/commands/ActivityRanks.h"

#include <iterator>
#include <string>
#include <string_view>

#include "base/Format.h"
#include "realm/CommandContext.h"
#include "realm/RealmTexts.h"
#include "realm/Statement.h"
#include "realm/commands/ActivityWindow.h"
#include "realm/commands/Bots.h"
#include "realm/commands/Mailbox.h"
#include "realm/commands/Rivals.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

struct RankedActivity {
  std::string_view id;
  const char* field;  // the role record's number the board ranks by, best first
  const std::vector<RankBandRow>& (RewardTables::*bands)() const;
  const char* titleKey;
  const char* textKey;
};

constexpr RankedActivity kRanked[] = {
    {"activity_power_rank", "power", &RewardTables::rankingRewards, "POWER_RANK_TITLE",
     "POWER_RANK_TEXT"},
    {"activity_tower_rank", "tower", &RewardTables::towerRewards, "TOWER_RANK_TITLE",
     "TOWER_RANK_TEXT"},
};

// When this reset last ran for the role: it is called before its stamp moves on.
int64_t lastHere(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT stamp FROM role_resets WHERE guid = ? AND name = ?");
  st.with(guid, std::string(ActivityRanks::kReset));
  // A role with no stamp yet counts as here just now, so runs that ended earlier are passed over.
  return st.step() ? st.integer(0) : context.now();
}

// The band of a place, counted from 0; -1 past the last paid place.
int band(int64_t place) {
  // The ends are inclusive: place 10 gives 3, place 11 gives 4, and place 101 falls through.
  for (size_t i = 0; i < std::size(ActivityRanks::kBandEnds); ++i) {
    if (place <= ActivityRanks::kBandEnds[i]) return static_cast<int>(i);
  }
  return -1;
}

void pay(CommandContext& context, const RankedActivity& activity, int64_t realm) {
  otherRoles(context);  // the bots stand on the board as the ladder shows it
  Bots bots(context);
  const auto& bands = (context.content().tables().rewards().*activity.bands)();
  // A column name cannot be bound as a parameter, so it is joined into the SQL; it comes from
  // kRanked alone.
  const std::string field = activity.field;
  const std::string sql = "SELECT guid FROM roles WHERE realm_id = ? AND " + field +
                          " > 0 ORDER BY " + field + " DESC, level DESC, guid";
  auto st = context.store.prepare(sql);
  st.with(realm);
  int64_t place = 0;
  while (st.step()) {
    const int at = band(++place);
    // Places only grow, so the first one without a band or a reward row ends the walk.
    if (at < 0 || static_cast<size_t>(at) >= bands.size()) break;
    const int64_t guid = st.integer(0);
    // A bot uses up its place but gets no letter: a player behind a bot in place 1 is paid as
    // second.
    if (bots.isBot(guid)) continue;
    postLetter(context, guid,
               {.title = activity.titleKey,
                .text = activity.textKey,
                .sender = "ACTIVITY_SENDER",
                .args = {Value(place)},
                .reward = bands[static_cast<size_t>(at)].reward});
  }
}

}  // namespace

std::vector<Migration> ActivityRanks::schema() {
  return {{"activity_ranks_1",
           "CREATE TABLE activity_rank_runs ("
           "  activity TEXT NOT NULL, realm_id INTEGER NOT NULL, ended INTEGER NOT NULL,"
           "  PRIMARY KEY (activity, realm_id, ended));"}};
}

void ActivityRanks::settleEnded(CommandContext& context, int64_t guid) {
  const int64_t since = lastHere(context, guid);
  const int64_t realm = context.realm ? context.realm->id : 1;
  for (const RankedActivity& activity : kRanked) {
    const auto run = lastEndedRun(context, activity.id);
    if (!run || run->end < since) continue;
    // The primary key turns a second insert for the same run into no change, which the test of
    // `changes` relies on, so it must follow directly.
    context.store
        .prepare(
            "INSERT OR IGNORE INTO activity_rank_runs (activity, realm_id, ended) "
            "VALUES (?, ?, ?)")
        .with(std::string(activity.id), realm, run->end)
        .run();
    if (context.store.changes() == 0) continue;  // another player's day settled it
    pay(context, activity, realm);
  }
}

}  // namespace hm::realm
