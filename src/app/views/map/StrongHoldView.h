#pragma once
// The fights of one region in one list: its dungeons and recruits in the region's order, and
// its challenge map last, each row with its stage, its loot or its figure, and the button to
// what it leads to (the stage dialog, the recruit or the challenge map).
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ChallengeProxy;
class MapItemData;
class MapProxy;
class TableView;
class Widget;

class StrongHoldView : public ViewBase {
 public:
  static constexpr const char* kClass = "StrongHoldView";
  struct Params {
    std::shared_ptr<MapProxy> proxy;
    int catalog = 0;
  };

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);

  // The ids of the listed points, in row order.
  const std::vector<int>& rows() const { return rows_; }

 private:
  void show();
  void fillRow(Widget& row, size_t index);
  void fillDungeon(Widget& row, const MapItemData& point);
  void fillArena(Widget& row, const MapItemData& point);
  void fillRecruit(Widget& row, const MapItemData& point);
  void act(size_t index);

  std::shared_ptr<MapProxy> proxy_;
  std::shared_ptr<ChallengeProxy> challenge_;
  int catalog_ = 0;
  std::vector<int> rows_;
  Value arena_;  // the challenge map's record, once it came
  TableView* table_ = nullptr;
  bool pending_ = false;
};

}  // namespace hm
