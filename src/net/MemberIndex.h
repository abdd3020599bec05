#pragma once
// Finds a record's member by name while the record is being read: in a row for small
// records, in a hash past that, so that a record with a great many members costs no
// quadratic time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Value.h"

namespace hm {

class MemberIndex {
 public:
  // The member's position in `fields`, or fields.size() when there is none of that name.
  // `fields` only grows between calls.
  size_t find(const std::vector<ValueField>& fields, std::string_view name);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  static constexpr size_t kLinearSearch = 16;
  // Made only for large records: most records are small, and an empty map still costs.
  std::optional<std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>> hash_;
  size_t indexed_ = 0;
};

}  // namespace hm
