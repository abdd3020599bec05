/*
 * Reads the part of a reward string before its first ';' entry by entry into a GainList, then
 * turns what that list holds into signed, coloured loot icons.
 */
#include "app/views/battle/BattleRewardIcons.h"

#include "app/models/GainList.h"
#include "base/Strings.h"

namespace hm {

namespace {
constexpr Color kGain{89, 248, 46, 255};
}  // namespace

std::vector<LootIcon> rewardIcons(const GameData& data, const std::string& rewards, bool gain,
                                  Color lossColour) {
  GainList gains(data);
  for (const std::string& entry : split(rewards.substr(0, rewards.find(';')), ',')) {
    const std::vector<std::string> parts = splitWords(entry);
    if (parts.size() < 3) continue;
    const int64_t type = toInteger(parts[0]);
    const int id = static_cast<int>(toInteger(parts[1]));
    const int64_t amount = toInteger(parts[2]);
    if (type == 1) gains.item(id, amount, 0);
    if (type == 2) gains.hero(id);
    // Currencies are booked under the negated id, so "3 2 500" becomes currency -2 with amount
    // 500; ids outside 1 to 5 are dropped.
    if (type == 3 && id >= 1 && id <= 5) gains.currency(static_cast<GainCurrency>(-id), amount);
  }
  std::vector<LootIcon> icons;
  for (const GainedItemEntry& entry : gains.entries()) {
    icons.push_back({entry.url, entry.quality, (gain ? "+" : "-") + std::to_string(entry.amount),
                     gain ? kGain : lossColour});
  }
  return icons;
}

}  // namespace hm
