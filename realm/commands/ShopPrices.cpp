/*
 * Reads one price entry and spends it, and works out the rising refresh price. No state is held
 * here: what is paid goes through the ResourceDelta the caller passes in.
 */
#include "realm/commands/ShopPrices.h"

#include <algorithm>

#include "base/Strings.h"
#include "realm/ResourceDelta.h"

namespace hm::realm {

std::optional<Refusal> payPrice(ResourceDelta& delta, std::string_view sell,
                                std::string_view purpose) {
  const auto parts = splitWords(sell);
  if (parts.size() != 3) return Refusal::UnknownOffer;
  const int64_t kind = toInteger(parts[0], -1);
  const int64_t id = toInteger(parts[1], -1);
  const int64_t price = toInteger(parts[2], -1);
  // An unreadable price falls back to -1 and is refused here, before anything is spent.
  if (price < 0) return Refusal::UnknownOffer;
  switch (kind) {
    case 1:
      if (!delta.spendItem(id, price)) return Refusal::NotEnoughItems;
      return std::nullopt;
    case 2:
      return std::nullopt;
    case 3:
      if (id == 1)
        return delta.spendGold(price) ? std::nullopt : std::optional(Refusal::NotEnoughGold);
      if (id == 2) {
        return delta.spendStone(price, purpose) ? std::nullopt
                                                : std::optional(Refusal::NotEnoughStone);
      }
      if (id == 4) {
        return delta.spendHonor(price) ? std::nullopt : std::optional(Refusal::NotEnoughHonor);
      }
      return Refusal::UnknownOffer;
    default:
      return Refusal::UnknownOffer;
  }
}

int64_t refreshPrice(int64_t base, int64_t done) {
  const int64_t m = std::max<int64_t>(0, done) + 1;
  // Adding the divisor less one rounds the division up: done = 2 gives m = 3 and 56 / 30 = 1, done
  // = 3 gives 66 / 31 = 2. The factor never passes 9.
  const int64_t factor = (9 * m + (m + 27) - 1) / (m + 27);
  return base * factor;
}

}  // namespace hm::realm
