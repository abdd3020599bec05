/*
 * Pure functions over a castle record, its requirement string and the server time; they keep no
 * state, and only markLeft changes a record. A record whose time is zero or less counts as unheld,
 * a rule countdown and pendingPayouts share and markLeft relies on.
 */
#include "app/views/challenge/CastleLook.h"

#include <algorithm>
#include <vector>

#include "app/models/Config.h"
#include "base/Strings.h"

namespace hm {

namespace {

std::string twoDigits(int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

bool CastleLook::own(const Value& castle, int64_t guid, int64_t realmId) {
  // An empty castle has holder 0, as markLeft writes it, so without the first test a player id of
  // 0 would own every empty castle of its realm.
  return guid > 0 && castle["playerguid"].integer() == guid && castle["realm"].integer() == realmId;
}

std::string CastleLook::countdown(const Value& castle, int64_t now) {
  if (castle["time"].integer() <= 0) return "00:00:00";
  // With a start at 1000 and now at 5000, 82400 seconds are left, shown as 22:53:20.
  const int64_t left = std::max<int64_t>(0, kHolding + castle["start_time"].integer() - now);
  return std::to_string(left / 60 / 60) + ":" + twoDigits((left / 60) % 60) + ":" +
         twoDigits(left % 60);
}

int64_t CastleLook::pendingPayouts(const Value& castle, int64_t now) {
  if (castle["time"].integer() <= 0) return 1;
  const int64_t held = std::max<int64_t>(0, now - castle["start_time"].integer());
  // The first payout is due at once and another after each full period: 25000 seconds held gives 2
  // + 1 = 3, and with 1 already paid 2 remain.
  return std::max<int64_t>(0, held / kPayoutPeriod + 1 - castle["amount"].integer());
}

int64_t CastleLook::levelCap(const std::string& condition) {
  int64_t cap = 0;
  for (const std::string& clause : split(condition, ',')) {
    const std::vector<std::string> words = splitWords(clause);
    // Later clauses overwrite earlier ones, and a clause without a value is ignored.
    if (words.size() >= 2 && toInteger(words[0], 0) == 1) cap = toInteger(words[1], 0);
  }
  return cap;
}

std::vector<std::pair<int, int>> CastleLook::requirementIcons(const std::string& condition) {
  std::vector<std::pair<int, int>> icons;
  for (const std::string& clause : split(condition, ',')) {
    const std::vector<std::string> words = splitWords(clause);
    if (words.size() < 2) continue;
    const int kind = static_cast<int>(toInteger(words[0], 0));
    if (kind == 1) continue;
    // One clause can yield several icons: the words 2, 1 and 3 give the pairs (2, 1) and (2, 3).
    for (size_t i = 1; i < words.size(); ++i) {
      icons.emplace_back(kind, static_cast<int>(toInteger(words[i], 0)));
    }
  }
  return icons;
}

std::string CastleLook::iconPicture(int kind, int value) {
  const std::vector<std::string_view> names = Config::castleIcons(kind);
  // Values count from 1 while the names are indexed from 0; the range is checked before the
  // subtraction.
  if (value < 1 || static_cast<size_t>(value) > names.size()) return {};
  return "images/herosview/" + std::string(names[static_cast<size_t>(value - 1)]) + ".png";
}

int64_t CastleLook::held(const Value& list, int64_t guid, int64_t realmId) {
  int64_t count = 0;
  for (const Value& castle : list.items()) count += own(castle, guid, realmId) ? 1 : 0;
  return count;
}

void CastleLook::markLeft(Value& castle, const Value& info) {
  // Holder 0 makes own false, and time 0 makes countdown show zeros and pendingPayouts return 1.
  castle.set("playerguid", 0);
  castle.set("time", 0);
  castle.set("amount", info["amount"].integer());
}

}  // namespace hm
