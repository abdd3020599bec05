#pragma once
// Pays a reward into a role: the entries of a `RewardString` (items, heroes, currencies, team
// experience, equipment) and team experience with its level-ups, written to the store at once
// and reported in the reply fields the client applies. It wraps the command's ResourceDelta,
// so spends and gains of one command land in one set of fields.
//
//   Payout payout(context);
//   if (!payout.delta().spendGold(cost)) return Outcome::refuse(Refusal::NotEnoughGold);
//   payout.pay(row.reward);
//   return payout.reply({{"id", id}});
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "realm/Outcome.h"
#include "realm/ResourceDelta.h"

namespace hm::realm {

struct CommandContext;

// One entry of a RewardString: a kind, an id and an amount; an equipment entry of the part
// after ";" carries its enchantment and stage.
struct RewardItem {
  enum class Kind { Item = 1, Hero = 2, Currency = 3, Equip = 4, Icon = -1 };
  Kind kind = Kind::Item;
  int64_t id = 0;
  int64_t amount = 0;
  std::string enchant;
  int64_t stage = 0;
};

// The currencies of a currency entry, by id.
enum class Currency { Gold = 1, Stone = 2, Exp = 3, Honor = 4, Prestige = 5 };

// The entries of a RewardString in order; malformed entries are left out.
std::vector<RewardItem> parseRewards(std::string_view rewards);

// The enchantments a new piece of equipment rolls from its pool: as many as its definition
// says, each an attribute of the pool with a value between the pool's bounds, written as the
// piece's `equip_enchant` ("attributeId value" joined by ","). Empty for a piece without any.
std::string rollEnchant(CommandContext& context, int64_t equipId);

class Payout {
 public:
  explicit Payout(CommandContext& context);

  ResourceDelta& delta() { return delta_; }
  // Every entry `times` over; `reason` is the diamond gain's reason for analytics.
  void pay(std::string_view rewards, int64_t times = 1, std::string_view reason = "reward");
  void pay(const RewardItem& item, int64_t times = 1, std::string_view reason = "reward");
  // Team experience: levels rise while the experience of the level is reached, each level
  // granting its action points; the last level keeps what is left below its need.
  void addTeamExp(int64_t exp);
  bool levelRose() const { return levelRose_; }

  void writeInto(Value& reply) const;
  // The command's reply with what was paid and spent written in.
  Outcome reply(Value reply) const;

 private:
  void payHero(int64_t heroId);

  CommandContext& context_;
  ResourceDelta delta_;
  int64_t addedExp_ = 0;
  bool levelRose_ = false;
};

}  // namespace hm::realm
