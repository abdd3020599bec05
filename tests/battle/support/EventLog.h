#pragma once
// A presenter that keeps what a test wants to look at: the frames at which units lost hit
// points, and how often each kind of thing was shown.
#include <map>
#include <vector>

#include "battle/BattlePresenter.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"

namespace hm::test {

class EventLog : public BattlePresenter {
 public:
  void bind(const FightCore& fight) { fight_ = &fight; }
  void hpNumber(const BattleUnitBase& unit, double amount, HpNumber kind) override {
    if (kind == HpNumber::Heal) {
      heals[&unit].push_back(amount);
    } else {
      losses[&unit].push_back({fight_ ? fight_->frame() : 0, amount});
    }
  }
  void floatWords(const BattleUnitBase&, const std::vector<std::string>& images) override {
    for (const auto& image : images) ++words[image];
  }
  void shake(const ShakeSpec&) override { ++shakes; }

  struct Loss {
    int frame;
    double amount;
  };
  std::map<const BattleUnitBase*, std::vector<Loss>> losses;
  std::map<const BattleUnitBase*, std::vector<double>> heals;
  std::map<std::string, int> words;
  int shakes = 0;

 private:
  const FightCore* fight_ = nullptr;
};

}  // namespace hm::test
