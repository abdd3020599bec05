#pragma once
// The robberies of the player's captains that the server reported at sign-in: who robbed,
// whether the captain held, and what was won or lost. Each report is shown once.
#include "app/frame/ViewBase.h"

namespace hm {

class TableView;

class RobResultLogView : public ViewBase {
 public:
  static constexpr const char* kClass = "RobResultLogView";

  void onCreate() override;
  void update(const Value& data) override;
  size_t shownEntries() const { return entries_.size(); }

 private:
  void fillRow(Widget& row, size_t index);

  TableView* table_ = nullptr;
  Value entries_ = Value::list();
};

}  // namespace hm
