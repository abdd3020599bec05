#pragma once
// What the castle list and the castle dialog show of a castle record, worked out once for
// both: whether it is the player's own, the holding's countdown, the payouts it holds, the
// requirements of the attack line-up, and how many castles the player holds.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm {

class CastleLook {
 public:
  static constexpr int64_t kHolding = 86400;
  static constexpr int64_t kPayoutPeriod = 10800;

  // A castle is the player's own when both the holder and the holder's realm are the player's.
  static bool own(const Value& castle, int64_t guid, int64_t realmId);
  // h:mm:ss of the holding left at server time `now`; "00:00:00" when nobody holds it, and
  // never below zero for a record that outlived its day.
  static std::string countdown(const Value& castle, int64_t now);
  // The payouts the reward shows: one for an empty castle, else those due and not yet paid.
  static int64_t pendingPayouts(const Value& castle, int64_t now);
  // The hero level cap of the requirements (the last kind-1 clause; 0 without one), and the
  // other clauses' (kind, value) pairs in order.
  static int64_t levelCap(const std::string& condition);
  static std::vector<std::pair<int, int>> requirementIcons(const std::string& condition);
  // The picture of a requirement's value (a gender, a main attribute, a formation row); empty
  // for a value without one.
  static std::string iconPicture(int kind, int value);
  static int64_t held(const Value& list, int64_t guid, int64_t realmId);
  // Leaving empties the row: no holder, no holding time left, the payouts the reply reports.
  static void markLeft(Value& castle, const Value& info);
};

}  // namespace hm
