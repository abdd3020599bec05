#pragma once
// A role's power as the realm reckons it from its own records: the heroes of its first
// line-up with their levels, stars, stages, skill and fate levels, the pieces they wear and
// the suits those pieces complete, plus the role's guild skills and car: the same figure the
// client's hero screens show. Every list and ranking reads it; the figure a client reports is
// never stored.
#include <cstdint>
#include <string>

namespace hm::realm {

struct CommandContext;

class LineUpPower {
 public:
  explicit LineUpPower(CommandContext& context) : context_(context) {}

  // The power of the role's first line-up, from the store as it stands now.
  int64_t of(int64_t guid);
  // Works the power out again and stores it on the role, so that every list reading
  // `roles.power` shows the current figure; returns it.
  int64_t refresh(int64_t guid);
  // The same for every role a query lists: its first column, `param` its one parameter.
  void refreshEach(const std::string& guidQuery, int64_t param);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
