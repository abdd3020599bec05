#pragma once
// Prices of the shops: a good's price as its `sell` entry ("kind id price") paid from the
// role, and the paid refresh of a shop's goods, which costs more the more often it ran today.
#include <cstdint>
#include <optional>
#include <string_view>

#include "realm/Outcome.h"

namespace hm::realm {

class ResourceDelta;

// Pays the price of a `sell` entry: kind 1 an item as currency, kind 3 gold, diamonds or
// honor, kind 2 nothing. The refusal when the role cannot pay (and nothing was spent), or
// when the entry names no currency we know.
std::optional<Refusal> payPrice(ResourceDelta& delta, std::string_view sell,
                                std::string_view purpose);

// The price of a refresh after `done` refreshes today: `base` × ⌈9m / (m + 27)⌉ with
// m = done + 1, in whole numbers.
int64_t refreshPrice(int64_t base, int64_t done);

}  // namespace hm::realm
