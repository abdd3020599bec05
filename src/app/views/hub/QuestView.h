#pragma once
// The main quest screen: one row a chain with the step that is due, its progress and
// rewards, and the claim button once it is done. It announces its opening, each claim and its
// closing to the tutorial.
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/views/hub/MainQuestList.h"

namespace hm {

class QuestProxy;
class TableCell;
class TableView;

class QuestView : public ViewBase {
 public:
  static constexpr const char* kClass = "QuestView";

  void onCreate() override;
  void update(const Value& data) override;
  void onModalClose() override;

  const std::vector<MainQuestEntry>& rows() const { return rows_; }

 private:
  void rebuild();
  void fillRow(TableCell& cell, size_t index);
  void claim(size_t index);

  std::shared_ptr<QuestProxy> quests_;
  TableView* list_ = nullptr;
  std::vector<MainQuestEntry> rows_;
};

}  // namespace hm
