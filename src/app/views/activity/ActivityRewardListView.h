#pragma once
// The reward list panels: a table of what each ranking band or each number of sign-in days
// earns, for the player to read. They claim nothing and change nothing; one class serves the
// power ranking, the tower ranking and the sign-in days, each from its own table.
#include <string>
#include <vector>

#include "app/views/activity/ActivityViewBase.h"

namespace hm {

class ActivityRewardListView : public ActivityViewBase {
 public:
  enum class Source { PowerRanking, SignDays, TowerRanking };
  struct Spec {
    const char* kClass;
    Source source;
  };
  static const Spec kSpecs[];

  struct Entry {
    std::string desc;
    std::string reward;
  };

  explicit ActivityRewardListView(const Spec& spec) : spec_(spec) {}
  void onCreate() override;
  using ActivityViewBase::update;
  void update(const ActivityConfig& row) override;
  const std::vector<Entry>& entries() const { return list_; }

 private:
  void fillRow(Widget& row, size_t index);

  const Spec& spec_;
  std::vector<Entry> list_;
};

}  // namespace hm
