#pragma once
// The activity list: every activity the configuration is showing now, and beside it the
// panel of the chosen one, created by the class its row names. The list also remembers, per
// activity and role, which run of it the player has opened, which drives the new dots here
// and the hub's activity badge.
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/frame/WeakNode.h"
#include "app/models/ActivityConfig.h"

namespace hm {

class ActivityViewBase;
class TableView;

class ActivityView : public ViewBase {
 public:
  static constexpr const char* kClass = "ActivityView";
  // The hosted panel stands above the list's own layer.
  static constexpr int kPanelZ = 10;

  void onCreate() override;
  // `id` in the data preselects that activity when it is listed.
  void update(const Value& data) override;
  void onModalClose() override;

  // The settings key under which the run a player last opened is kept.
  static std::string seenKey(const ActivityConfig& row, int64_t guid);
  const std::vector<ActivityConfig>& shown() const { return shown_; }
  size_t selected() const { return selected_; }
  ActivityViewBase* panel() const { return panel_.get(); }
  // Selects the activity at `index` (from 0) and shows its panel.
  void select(size_t index);

 private:
  void fillRow(Widget& row, size_t index);
  bool isNew(const ActivityConfig& row) const;

  std::vector<ActivityConfig> shown_;
  size_t selected_ = 0;
  TableView* table_ = nullptr;
  WeakNode<ActivityViewBase> panel_;
};

}  // namespace hm
