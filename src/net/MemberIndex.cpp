/*
 * Looks a name up by scanning while there are at most 16 members, and past that in a hash that
 * each call first brings level with the vector.
 */
#include "net/MemberIndex.h"

namespace hm {

size_t MemberIndex::find(const std::vector<ValueField>& fields, std::string_view name) {
  if (fields.size() <= kLinearSearch) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].first == name) return i;
    }
    return fields.size();
  }
  if (!hash_) hash_.emplace();
  // emplace keeps an existing key, so a name given twice yields its first position, as in the
  // scan.
  for (; indexed_ < fields.size(); ++indexed_) hash_->emplace(fields[indexed_].first, indexed_);
  const auto found = hash_->find(name);
  return found == hash_->end() ? fields.size() : found->second;
}

}  // namespace hm
