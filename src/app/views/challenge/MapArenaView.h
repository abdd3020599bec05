#pragma once
// The player stage of every region's challenge map side by side, by level cap: the attempts
// left on each stage of a region the player has reached, its fight (decided by the realm,
// replayed, then back to the world overview), a bought attempt, and line-up 2. Stages of
// regions the player has not reached are shown but can be neither fought nor bought for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ChallengeProxy;
class MapItemData;

class MapArenaView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapArenaView";
  static constexpr int64_t kAttempts = 3;
  static constexpr int kInView = 3;
  static constexpr int kTitles = 11;

  struct Params {
    Value data;  // the "challenge.getList" retval
    std::shared_ptr<ChallengeProxy> proxy;
    std::string window;  // the scene the battle returns to; empty: the hub
    Value windowList = Value::list();
  };

  void onCreate() override;
  // Opened by name: {data}; the screen then sends through a service of its own.
  void update(const Value& data) override;
  void update(const Params& params);

  struct Entry {
    Value stage;           // the list's entry
    int mapCatalog = 0;    // the matched region's challenge point: its region, 0 when unmatched
    int mapId = 0;         // and its id
    int64_t times = 0;     // attempts used
    int64_t useTimes = 0;  // attempts bought
    int region = 0;        // the region whose arena this entry is, by the tables; 0 unknown
    Widget* panel = nullptr;
    bool matched() const { return mapCatalog > 0; }
  };
  const std::vector<Entry>& entries() const { return entries_; }
  size_t selected() const { return selected_; }

 private:
  void match(std::vector<Entry>& entries);
  void fill(size_t index);
  void select(size_t index);
  void fight();
  void buy(size_t index);
  void scroll(bool next);
  // Shows the arrows for the list's offset `x`, where a scroll is headed.
  void showArrows(float x);

  std::unique_ptr<Widget> itemPattern_;
  std::shared_ptr<ChallengeProxy> proxy_;
  Params params_;
  std::vector<Entry> entries_;
  size_t selected_ = 0;
};

}  // namespace hm
