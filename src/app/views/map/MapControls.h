#pragma once
// The controls laid over a region map: the way out, the buttons of the features a player
// reaches from the road (heroes, bag, quests, the rob log, chat, car, treasure hunt, stage
// list, players around), the action points with their regeneration clock, the exploration
// bar's explanation, the red dots of the features with something to do, and the locks of
// the features the team level has not yet opened, each unlocked once with its animation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm {

class AssociationProxy;
class MapView;
class Node;
class Widget;

class MapControls {
 public:
  // The lock of one feature: its button and the key of its level in the configuration.
  struct Lock {
    const char* button;
    const char* key;
  };

  // Tags of a button's lock icon and red dot.
  static constexpr int kLockTag = 1001;
  static constexpr int kBadgeTag = 1002;

  explicit MapControls(MapView& scene);

  // Wires every control; the map's own points act once it is built.
  void wire();
  // Once the map stands: the locks, then every badge of this region.
  void built(int catalog);
  // The team level rose: on the next frame the locks, and one notice per feature it opens.
  void levelUp();
  // A feature's control waits for its team level; below it the tip names the level.
  bool unlocked(const char* key) const;
  void showStamina();
  void tickActionPoints();

  // The settings key of the highest feature level whose unlocking has been shown.
  static std::string lookLevelKey(int64_t guid);

 private:
  int64_t actionPointCap() const;
  int64_t levelOf(const char* key) const;
  int64_t lookLevel() const;
  void storeLookLevel(int64_t level);
  void updateLock();
  void unlockNext();
  void onTips(const Value& payload);
  void setBadge(int index, bool on);
  Widget* buttonOf(const Lock& lock) const;

  MapView& scene_;
  std::shared_ptr<AssociationProxy> society_;
  std::vector<Lock> locks_;  // still to announce, in order
  bool unlocking_ = false;   // an unlock animation plays
};

}  // namespace hm
