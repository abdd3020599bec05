#pragma once
// Other players' captains on missions that the player may rob, with their mission's reward
// and the robberies left today; a rob is fought by the server and replayed in the battle
// scene, which returns to the region map.
#include "app/frame/ViewBase.h"

namespace hm {

class AssociationProxy;
class TableView;

class PeopleAroundView : public ViewBase {
 public:
  static constexpr const char* kClass = "PeopleAroundView";

  void onCreate() override;
  // {data: the getRob reply, catalog: the region}; without data the list is asked for.
  void update(const Value& data) override;

  std::string robsLeftText() const;
  size_t shownTargets() const { return targets_.size(); }

 private:
  void show(const Value& reply);
  void fillRow(Widget& row, size_t index);

  AssociationProxy* society_ = nullptr;
  TableView* table_ = nullptr;
  Value targets_ = Value::list();
  int64_t catalog_ = 0;
  bool listening_ = false;
};

}  // namespace hm
