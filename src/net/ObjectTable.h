#pragma once
// The table of complex values already read, which later bytes may refer to by index.
// Values are read in place and never copied for the table: while a container is being read
// its entry points at the Value under construction, and once done the entry only records
// where its parent keeps it. A reference then finds the value by walking down from the
// nearest container still open, and copies it, charged to the budget. A reference to a value
// still being read is a loop, which a tree of Values cannot hold, and is refused.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"
#include "net/DecodeLimits.h"

namespace hm {

class ObjectTable;

// Where a value is kept: slot `slot` of the entry `parent` of `table`, or, with no table,
// a Value that stays put for the whole decode (the caller's, or one the table keeps).
// Sixteen bytes, so that it travels in registers.
struct Place {
  ObjectTable* table = nullptr;
  uint32_t parent = 0;
  uint32_t slot = 0;
};

class ObjectTable {
 public:
  explicit ObjectTable(const DecodeLimits& limits)
      : limits_(limits), maxEntries_(std::min<size_t>(limits.maxReferences, UINT32_MAX)) {}

  // The place of slot `slot` of the container at `entry`.
  Place childPlace(size_t entry, size_t slot) {
    return {this, static_cast<uint32_t>(entry), static_cast<uint32_t>(slot)};
  }

  // Registers a value that is being read into `value`, kept at `place`; nothing when the
  // table is full or the budget spent.
  std::optional<size_t> open(Value* value, Place place, DecodeBudget& budget) {
    if (entries_.size() >= maxEntries_ || !budget.charge(sizeof(Entry))) return std::nullopt;
    entries_.push_back({value, place, true});
    return entries_.size() - 1;
  }
  void close(size_t index) { entries_[index].open = false; }
  // A Value that stays put as long as the table, for values that are read but kept nowhere
  // else (dictionary keys, members given twice).
  Value& keep() { return kept_.emplace_back(); }

  // A copy of entry `index` to be placed at nesting depth `depth`.
  Result<Value> copy(size_t index, int depth, DecodeBudget& budget);
  size_t size() const { return entries_.size(); }
  void clear();

 private:
  struct Entry {
    Value* value;
    Place place;
    bool open;
  };
  Value* locate(size_t index);

  DecodeLimits limits_;
  size_t maxEntries_;
  std::vector<Entry> entries_;
  std::deque<Value> kept_;
};

// The memory a Value holds by itself, without its children: what decoders charge per value.
inline size_t ownCost(const Value& value) {
  return sizeof(Value) + value.rawText().size();
}

// Turns `out` into an empty record or list being read and gives its members or items. A
// decoder's target is Absent, so this builds the container in place, without a temporary.
inline std::vector<ValueField>& startRecord(Value& out) {
  if (!out.isAbsent()) out = Value();
  return out.mutableFields();
}
inline ValueList& startList(Value& out) {
  if (!out.isAbsent()) out = Value();
  return out.mutableItems();
}

// What a record member costs beside its value: the key and its slot.
inline size_t memberCost(std::string_view name) {
  return sizeof(ValueField) - sizeof(Value) + name.size();
}

}  // namespace hm
