/*
 * Serves references to values already read. copy() finds the value through locate(), sizes it with
 * measure(), charges the budget and only then duplicates it. Entries name their parent by index
 * and slot rather than by address, so they still hold after a parent's storage has grown and
 * moved.
 */
#include "net/ObjectTable.h"

namespace hm {

namespace {

// Walks a value to learn its height and memory, stopping as soon as the memory passes
// `limit`, so that measuring a huge copy costs no more than the budget it would exceed.
bool measure(const Value& value, size_t limit, size_t& cost, int& height) {
  // The sum runs on through the whole recursion, so the limit applies to the tree and not to each
  // branch.
  cost += ownCost(value);
  if (cost > limit) return false;
  int tallest = 0;
  for (const auto& item : value.items()) {
    int h = 0;
    if (!measure(item, limit, cost, h)) return false;
    tallest = std::max(tallest, h);
  }
  for (const auto& [key, field] : value.fields()) {
    int h = 0;
    cost += memberCost(key);
    if (!measure(field, limit, cost, h)) return false;
    tallest = std::max(tallest, h);
  }
  // A plain value has height 0, an empty list 1, and a list holding a list 2.
  height = tallest + (value.isContainer() ? 1 : 0);
  return true;
}

}  // namespace

void ObjectTable::clear() {
  entries_.clear();
  kept_.clear();
}

Value* ObjectTable::locate(size_t index) {
  const Entry& entry = entries_[index];
  if (entry.open || !entry.place.table) return entry.value;
  Value* parent = entry.place.table->locate(entry.place.parent);
  if (!parent) return nullptr;
  const uint32_t slot = entry.place.slot;
  // A parent that has since changed type or lost the slot gives null, which copy() reports as a
  // replaced object.
  if (parent->type() == Value::Type::List && slot < parent->size()) {
    return &parent->mutableItems()[slot];
  }
  if (parent->type() == Value::Type::Record && slot < parent->size()) {
    return &parent->mutableFields()[slot].second;
  }
  return nullptr;
}

Result<Value> ObjectTable::copy(size_t index, int depth, DecodeBudget& budget) {
  if (index >= entries_.size()) return fail("reference to an object not yet read");
  if (entries_[index].open) return fail("reference loop: an object contains itself");
  const Value* target = locate(index);
  if (!target) return fail("reference to an object that was replaced");
  size_t cost = 0;
  int height = 0;
  if (!measure(*target, budget.left(), cost, height) || !budget.charge(cost)) {
    return fail("references expand beyond the memory allowed");
  }
  // A value of height 2 placed at depth 3 reaches level 5, so maxDepth must be at least 5.
  if (depth + height > budget.limits().maxDepth) return fail("references nest too deep");
  return *target;
}

}  // namespace hm
