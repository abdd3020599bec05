#pragma once
// The role's action points as the server counts them: the stored points plus one for every
// whole refresh interval since the stored stamp, up to the cap (the configuration's
// `max_action_point` plus the team level). Points above the cap (from rewards and purchases)
// neither grow nor fall until they are spent below it.
#include <cstdint>

namespace hm::realm {

struct CommandContext;
class ResourceDelta;

class ActionPoints {
 public:
  explicit ActionPoints(CommandContext& context);

  // The points now, with the regeneration written to the store.
  int64_t current();
  // Spends points; false (nothing changed) when there are not enough, or fewer than none.
  bool spend(int64_t points, ResourceDelta& delta);
  void add(int64_t points, ResourceDelta& delta);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
