#pragma once
// Counts and amounts that come with a request, and the costs made from them. A count is taken
// only within the bounds its feature allows, and a cost is multiplied and summed with checked
// arithmetic: a result beyond the 64-bit range is no result, and the command refuses. So no
// huge count can wrap round to a small or negative price, nor keep a loop running.
//
//   const auto times = countWithin(context.request["times"].integer(), 1, kMostSweeps);
//   const auto cost = times ? checkedProduct(row.action_point, *times) : std::nullopt;
//   if (!cost) return Outcome::refuse(Refusal::UnknownPoint);
#include <cstdint>
#include <optional>

namespace hm::realm {

// `count` when it lies between `least` and `most`, both included; nothing otherwise.
constexpr std::optional<int64_t> countWithin(int64_t count, int64_t least, int64_t most) {
  if (count < least || count > most) return std::nullopt;
  return count;
}

// a × b; nothing when the product leaves the range.
constexpr std::optional<int64_t> checkedProduct(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

// a + b; nothing when the sum leaves the range.
constexpr std::optional<int64_t> checkedSum(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

// floor(amount × percent / 100) for amounts and percents of 0 and more; nothing when the
// product leaves the range.
constexpr std::optional<int64_t> checkedPercent(int64_t amount, int64_t percent) {
  const auto product = checkedProduct(amount, percent);
  if (!product) return std::nullopt;
  return *product / 100;
}

}  // namespace hm::realm
