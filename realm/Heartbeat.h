#pragma once
// The news that "heartbeat.read" carries. Each feature that has news for a signed-in role
// (chat lines, marquee entries, robberies, paid orders, mail, guild changes) adds a source
// under the name of its part of the reply; a source answers Absent when it has nothing.
#include <functional>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm::realm {

struct CommandContext;

using NewsSource = std::function<Value(CommandContext&)>;

class HeartbeatNews {
 public:
  void add(std::string part, NewsSource source);
  // The parts that have news, in the order their sources were added.
  Value collect(CommandContext& context) const;

 private:
  std::vector<std::pair<std::string, NewsSource>> sources_;
};

}  // namespace hm::realm
