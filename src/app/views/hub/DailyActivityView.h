#pragma once
// The daily quest screen: the daily quests open at the team level with their progress and
// rewards, a claim button for what can be taken now, a button that leads to where a quest is
// done, and the time left to the 05:00 renewal.
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/views/hub/DailyQuestList.h"

namespace hm {

class ArenaProxy;
class QuestProxy;
class TableCell;
class TableView;

class DailyActivityView : public ViewBase {
 public:
  static constexpr const char* kClass = "DailyActivityView";

  void onCreate() override;
  void update(const Value& data) override;

  const std::vector<DailyQuestEntry>& rows() const { return rows_; }

 private:
  void rebuild();
  void fillRow(TableCell& cell, size_t index);
  void touched(size_t index, const std::string& button);
  void showCountdown();
  void openArena();

  std::shared_ptr<QuestProxy> quests_;
  std::shared_ptr<ArenaProxy> arena_;
  TableView* list_ = nullptr;
  std::vector<DailyQuestEntry> rows_;
  bool counting_ = false;
};

}  // namespace hm
