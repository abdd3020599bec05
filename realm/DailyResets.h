#pragma once
// Daily renewals of a role's counters (purchases, free draws, daily quests). Each feature adds
// its reset with the local hour at which its day begins; before a role's command runs, every
// reset whose hour has passed since it last ran for that role runs once, in the command's
// transaction.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "realm/Store.h"

namespace hm::realm {

struct CommandContext;

using ResetAction = std::function<void(CommandContext&, int64_t guid)>;

class DailyResets {
 public:
  static std::vector<Migration> schema();

  void add(std::string name, int hour, ResetAction action);
  // Runs the resets that are due for the role. A role meets a reset for the first time with
  // the values it was created with, so the first meeting only starts its day.
  void runDue(CommandContext& context, int64_t guid) const;

 private:
  struct Reset {
    std::string name;
    int hour;
    ResetAction action;
  };
  std::vector<Reset> resets_;
};

}  // namespace hm::realm
