#pragma once
// The passes of a sweep, one record at a time: the experience and gold of each and what it
// brought, items, equipment and heroes in one row and extra items in another. The records
// slide in one every 0.8 s; the dialog can be closed once the last is shown. It only shows:
// the reply's gains reached the player state before it opened.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/models/GainedItemEntry.h"

namespace hm {

struct GameData;
class TableView;

class SweepView : public ViewBase {
 public:
  static constexpr const char* kClass = "SweepView";
  static constexpr double kRevealSeconds = 0.8;

  struct Params {
    Value data;  // the sweep reply, whose `loot_list` holds one record a pass
  };

  void onCreate() override;
  // Opened by name: {`data` = the sweep reply}.
  void update(const Value& data) override;
  void update(const Params& params);

  size_t shown() const { return shown_; }
  struct Gains {
    std::vector<GainedItemEntry> main;   // items, equipment, heroes, in that order
    std::vector<GainedItemEntry> extra;  // the extra items
  };
  // A record's gains as the reward popup shows them: a piece through a temporary piece of
  // equipment, so that it carries its enchantment's prefix and its stage. Empty entries are
  // skipped, a hero id of 0 is no hero.
  static Gains gainsOf(const Value& record, const std::shared_ptr<const GameData>& data);

 private:
  void reveal();
  void fillCell(Widget& cell, size_t index);
  void fillRow(Widget& row, const std::vector<GainedItemEntry>& gains, float gap);

  Value records_ = Value::list();
  size_t shown_ = 0;
  TableView* list_ = nullptr;
  bool ticking_ = false;
};

}  // namespace hm
