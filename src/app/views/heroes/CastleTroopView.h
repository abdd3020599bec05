#pragma once
// The castle troop picker: a line-up for one castle attack, built like the troop editor's but
// always from nothing, no larger than the castle allows and only of the heroes its conditions
// admit (a level cap, a gender, main attributes, formation rows). Go hands the line-up to the
// castle screen that opened the picker, which sends the attack.
#include <functional>
#include <memory>
#include <vector>

#include "app/views/heroes/TroopView.h"

namespace hm {

class MapProxy;

// A castle's hero requirements: clauses of a kind and its values, joined by ",".
struct CastleConditionString {
  enum class Kind { MaxLevel = 1, Gender = 2, MainAttribute = 3, FormationRow = 4 };
  struct Clause {
    int kind = 0;
    std::vector<int> values;
  };
  std::vector<Clause> clauses;

  static CastleConditionString parse(std::string_view text);
  bool admits(const Hero& hero) const;
  // The level of the last level clause, or 0.
  int levelCap() const;
};

class CastleTroopView : public TroopView {
 public:
  static constexpr const char* kClass = "CastleTroopView";

  struct Params {
    std::shared_ptr<MapProxy> proxy;
    Value castle;  // the castle's record: `id`, `number`, `condition`
    std::function<void(CastleTroopView&, const TroopString&, const Value&)> func;
  };

  using TroopView::update;
  void onCreate() override;
  void onModalClose() override;
  void update(const Value& data) override;
  void update(const Params& params);
  const std::shared_ptr<MapProxy>& proxy() const { return proxy_; }

 protected:
  bool listed(const Hero& hero) const override;
  int slotLimit() const override { return number_; }
  bool hintsNewcomers() const override { return false; }

 private:
  void showIcons();
  void go();

  std::shared_ptr<MapProxy> proxy_;
  Value castle_;
  std::function<void(CastleTroopView&, const TroopString&, const Value&)> func_;
  CastleConditionString condition_;
  int number_ = kSlots;
};

}  // namespace hm
