/*
 * Builds a realm's board from stored prestige rows and computed bot gains. Prestige is added to a
 * row keyed by role and local midnight, and the board sums the rows whose midnights fall in its
 * window. Bot gains are worked out from the bot and the day instead of being stored, so the board
 * of a past moment can be built again, which is how the reward for an ended day finds its place.
 */
#include "realm/commands/SocietyRanking.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "realm/CommandContext.h"
#include "realm/Statement.h"
#include "realm/commands/Bots.h"
#include "realm/commands/Mailbox.h"

namespace hm::realm {

namespace {

// A bot gains between these each day, fixed by the bot and the day, so that every board of
// the same moment agrees.
constexpr int64_t kBotLeast = 200;
// The remainder runs from 0 to 1599, so a bot's whole day is worth 200 to 1799.
constexpr uint64_t kBotSpread = 1600;

int64_t botGain(int64_t guid, int64_t day) {
  uint64_t mixed = static_cast<uint64_t>(guid) * 0x9E3779B97F4A7C15ULL;
  mixed ^= static_cast<uint64_t>(day / 3600) * 0xC2B2AE3D27D4EB4FULL;
  // Folds high bits into the low ones, which after the multiplications depend only on the low bits
  // of the inputs.
  mixed ^= mixed >> 29;
  return kBotLeast + static_cast<int64_t>(mixed % kBotSpread);
}

}  // namespace

std::vector<Migration> SocietyRanking::schema() {
  return {{"society_prestige_1",
           "CREATE TABLE prestige_days ("
           "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
           "  day INTEGER NOT NULL, amount INTEGER NOT NULL DEFAULT 0,"
           "  PRIMARY KEY (guid, day));"}};
}

void SocietyRanking::gain(int64_t guid, int64_t amount) {
  if (amount <= 0) return;
  context_.store
      .prepare(
          "INSERT INTO prestige_days (guid, day, amount) VALUES (?, ?, ?) "
          "ON CONFLICT (guid, day) DO UPDATE SET amount = amount + excluded.amount")
      .with(guid, context_.clock().localMidnight(context_.now()), amount)
      .run();
}

std::vector<int64_t> SocietyRanking::days(int64_t moment) const {
  std::vector<int64_t> midnights;
  int64_t day = context_.clock().localMidnight(moment);
  for (int i = 0; i < kDays; ++i) {
    midnights.push_back(day);
    // One second before a midnight lies in the previous day whatever that day's length, so days of
    // 23 or 25 hours are neither skipped nor counted twice.
    day = context_.clock().localMidnight(day - 1);
  }
  return midnights;
}

std::vector<SocietyRanking::Place> SocietyRanking::board(int64_t moment) {
  const std::vector<int64_t> midnights = days(moment);
  Bots bots(context_);
  bots.ensure();
  // The day limits belong to the join: in WHERE they would drop the roles without prestige in the
  // window, which now stay with 0.
  auto st = context_.store.prepare(
      "SELECT r.guid, r.level, COALESCE(SUM(p.amount), 0) FROM roles r "
      "LEFT JOIN prestige_days p ON p.guid = r.guid AND p.day <= ? AND p.day >= ? "
      "WHERE r.realm_id = ? GROUP BY r.guid");
  st.with(midnights.front(), midnights.back(), context_.realm ? context_.realm->id : 1);
  struct Row {
    Place place;
    int64_t level;
  };
  std::vector<Row> rows;
  while (st.step()) rows.push_back({{st.integer(0), st.integer(2)}, st.integer(1)});
  // A bot's day is spread over its hours: by `moment` it has gained that share of today's.
  const int64_t today = moment - midnights.front() + 1;
  for (Row& row : rows) {
    if (!bots.isBot(row.place.guid)) continue;
    for (int64_t day : midnights) {
      // At noon of a 24-hour day `today` is 43201, so a whole gain of 1000 counts as 500. The cap
      // stops a longer day from giving more than the whole.
      const int64_t whole = botGain(row.place.guid, day);
      row.place.prestige +=
          day == midnights.front() ? whole * std::min<int64_t>(today, 86400) / 86400 : whole;
    }
  }
  // The guid settles the last tie, so equal roles do not swap places from one board to the next.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.place.prestige != b.place.prestige) return a.place.prestige > b.place.prestige;
    if (a.level != b.level) return a.level > b.level;
    return a.place.guid < b.place.guid;
  });
  std::vector<Place> places;
  places.reserve(rows.size());
  for (const Row& row : rows) places.push_back(row.place);
  return places;
}

SocietyRanking::Place SocietyRanking::find(const std::vector<Place>& board, int64_t guid,
                                           int64_t& place) {
  for (size_t i = 0; i < board.size(); ++i) {
    if (board[i].guid != guid) continue;
    place = static_cast<int64_t>(i) + 1;
    return board[i];
  }
  place = 0;
  return {guid, 0};
}

void SocietyRanking::payDayEnded(int64_t guid) {
  const Value& rewards = context_.content().rules()["society_rank_rewards"];
  // The last second of yesterday makes yesterday the newest day of the board, with the bots' gains
  // for it nearly or fully grown.
  const int64_t dayEnded = context_.clock().localMidnight(context_.now()) - 1;
  int64_t place = 0;
  const Place mine = find(board(dayEnded), guid, place);
  // A role with no prestige still has a place on the board, so the amount is checked as well.
  // Place 1 reads rewards[0].
  if (place == 0 || mine.prestige <= 0 || static_cast<size_t>(place) > rewards.size()) return;
  postLetter(context_, guid,
             {.title = "SOCIETY_RANK_TITLE",
              .text = "SOCIETY_RANK_TEXT",
              .sender = "SOCIETY_SENDER",
              .args = {Value(place)},
              .reward = rewards[static_cast<size_t>(place - 1)].text()});
}

}  // namespace hm::realm
