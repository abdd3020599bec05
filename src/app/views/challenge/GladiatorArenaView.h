#pragma once
// A region's challenge map: its NPC stages side by side and its player stage beside them,
// each with the attempts left, the stars, the loot it may pay and its lock. A stage is fought
// (an NPC stage on this side, the player stage as the realm's decision), an open NPC stage is
// swept, and a stage out of attempts is bought one more. Progress lives in the region's
// challenge point, which the service writes before this screen hears of it.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ChallengeProxy;
class MapItemData;

class GladiatorArenaView : public ViewBase {
 public:
  static constexpr const char* kClass = "GladiatorArenaView";
  static constexpr int64_t kAttempts = 3;
  static constexpr float kStep = 288;

  struct Params {
    Value data;  // the "challenge.getInfo" retval
    std::shared_ptr<ChallengeProxy> proxy;
    std::string window = "mainView";  // the scene the battle returns to
    Value windowList = Value::list();
  };

  void onCreate() override;
  // Opened by name: {data, window, window_list}, or only the region's `catalog` and the
  // point's `mapid` (or its record as `item`), when the screen asks for the map itself. It
  // then sends through a service of its own.
  void update(const Value& data) override;
  void update(const Params& params);

  // The challenge point's three strings as the screen reads them: absent, empty or (for the
  // stars and purchases) "0" stand for ten zeros, which the point keeps from then on.
  static void fillPoint(Value& point);
  static int64_t numberAt(const std::string& text, size_t position);

  size_t selected() const { return selected_; }
  size_t stages() const { return stages_.size(); }

 private:
  struct Stage {
    Value entry;
    Widget* panel = nullptr;
    int64_t times = 0;
    int64_t useTimes = 0;
    int64_t star = 0;
    bool player() const { return entry["catalog"].integer() == 2; }
  };

  MapItemData* point() const;
  bool open(size_t index) const;
  void fill(size_t index);
  void select(size_t index);
  void fight();
  void buy(size_t index);
  Stage* stageOfSort(int64_t sort);
  void showArrows();

  std::shared_ptr<ChallengeProxy> proxy_;
  Params params_;
  std::vector<Stage> stages_;
  size_t selected_ = 0;
  bool waiting_ = false;  // for the map the screen asked for itself
};

}  // namespace hm
