#pragma once
// The promotion popup: the hero before and after a star-up or stage-up, side by side, with up
// to four attributes at their old and new values. A touch anywhere closes it.
#include "app/frame/ViewBase.h"

namespace hm {

class Hero;

class HeroLevelUpView : public ViewBase {
 public:
  static constexpr const char* kClass = "HeroLevelUpView";
  enum class Kind { Star = 1, Stage = 2 };
  static constexpr int kRows = 4;

  void onCreate() override;
  void onModalClose() override;
  // {`type`, `hero_id`, `old_power`}.
  void update(const Value& data) override;

 private:
  void showCard(const char* card, const Hero& hero, int star, int stage);
  void showChanges(const Hero& hero);
};

}  // namespace hm
