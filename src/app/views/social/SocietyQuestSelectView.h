#pragma once
// Choosing a mission for an idle captain from the role's mission offers: each with its
// reward, time, prestige and chance of success. Accepting sends the captain out; the dialog
// closes once the server has started the mission.
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class AssociationProxy;
class TableView;

class SocietyQuestSelectView : public ViewBase {
 public:
  static constexpr const char* kClass = "SocietyQuestSelectView";

  struct Params {
    Value captain;  // the captain's record
  };

  void onCreate() override;
  void update(const Params& params);
  // Opened by name: the first idle captain.
  void update(const Value& data) override;

  void select(size_t row);
  size_t selected() const { return selected_; }
  const std::vector<int>& offers() const { return offers_; }

 private:
  void fillRow(Widget& row, size_t index);
  void accept();

  AssociationProxy* society_ = nullptr;
  TableView* table_ = nullptr;
  Value captain_;
  std::vector<int> offers_;
  size_t selected_ = 0;  // from 1; 0 none
};

}  // namespace hm
