#pragma once
// The level-up popup: the new team level, the action points it gives, the raised action-point
// cap and hero level cap, and the next feature a higher level unlocks. Touching it anywhere
// closes it; on leaving, the role announces that the player has seen the new level.
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class LevelUpView : public ViewBase {
 public:
  static constexpr const char* kClass = "LevelUpView";

  // Action points a team level gives: 20 for levels 2 to 4, 25 for 5 to 8, and so on.
  static int64_t actionPointsFor(int64_t level);

  struct Unlock {
    std::string key;  // a key of `open_level_limit_new`
    int64_t level = 0;
    std::string name;
  };
  // The first feature, by level, that opens above `level`; none when all are open.
  static std::optional<Unlock> nextUnlock(const TextTables& texts, int64_t level);

  void onCreate() override;
  void onModalClose() override;
  // Opened by name with the new level; the popup reads the level from the role.
  void update(const Value& data) override;

 private:
  void celebrate();
  void showNextUnlock(int64_t level);
};

}  // namespace hm
