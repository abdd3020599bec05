#pragma once
// The stage entry dialog in front of a dungeon's next stage or a recruit point's battle: the
// stage's picture, name, level and story, the dungeon's progress through its stages, the loot
// it may pay, the second line-up as it will fight, and the start button with the action
// points it costs. Starting asks the map service for the fight and enters the battle, which
// returns to the scene named in `window`; a dungeon won with three stars may be swept five
// times at once.
//
//   app().showModal<MapDungeonView>({.proxy = proxy, .info = point, .catalog = 1},
//                                   {.parent = this});
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/heroes/TroopString.h"
#include "tables/content/MapTables.h"

namespace hm {

class DoorProxy;
class MapProxy;
class Node;
class SkeletonNode;
class TroopProxy;

class MapDungeonView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapDungeonView";
  static constexpr int kSweepTimes = 5;
  static constexpr int kSweepStars = 3;

  struct Params {
    // The service that starts the fight; the dialog keeps the first one it is given.
    std::shared_ptr<MapProxy> proxy;
    bool recruit = false;  // a recruit point's battle, not a dungeon stage
    // A time door's level: `info` is its row (`id` the door, `sort` the difficulty), and the
    // fight starts through `door`.
    bool timeDoor = false;
    std::shared_ptr<DoorProxy> door;
    std::string window = "MapView";    // the scene the battle returns to
    Value windowList = Value::list();  // dialogs that scene reopens
    Value info;                        // the point's record, with `mapid`
    int catalog = 0;
    bool showCheckpoint = false;  // animate the step to the next stage
  };

  void onCreate() override;
  void onModalClose() override;
  // Opened by name (the item-source screen): the dialog starts its fights through a map
  // service of its own.
  void update(const Value& data) override;
  void update(const Params& params);

  bool recruit() const { return recruit_; }
  bool timeDoor() const { return timeDoor_; }
  const DungeonLevelRow* stage() const { return stage_; }
  // The hero ids the line-up shows by slot: the heroes the fight will take.
  const TroopString& lineUp() const { return lineUp_; }
  // The heroes the enemies of the stage fight as, in the order they stand.
  const std::vector<int>& enemies() const { return enemies_; }

 private:
  void pickStage();
  void fillStage();
  void showLineUp();
  void showEnemies();
  struct Enemy {
    SkeletonNode* figure;
    Node* shadow;
  };
  void fitEnemies(const std::vector<Enemy>& row);
  void showHint();
  void showLoot();
  void showCheckpoints();
  void start();
  void sweep();
  bool affordable();
  bool dungeon() const { return !recruit_ && !timeDoor_; }

  std::shared_ptr<MapProxy> proxy_;
  std::shared_ptr<DoorProxy> door_;
  std::shared_ptr<TroopProxy> troops_;
  bool recruit_ = false;
  bool timeDoor_ = false;
  DungeonLevelRow doorStage_;  // a time door's level, shown as a stage
  std::string window_ = "MapView";
  Value windowList_ = Value::list();
  Value info_;
  int catalog_ = 0;
  int mapid_ = 0;
  int stages_ = 0;
  bool showCheckpoint_ = false;
  const DungeonLevelRow* stage_ = nullptr;
  TroopString lineUp_;
  std::vector<int> enemies_;
};

}  // namespace hm
