#pragma once
// The hero reveal: a door swings open, light bursts, and the new hero grows into view with
// its stars, name and four attributes; the OK button comes with the hero. The reward popup,
// the hero screen (a hero summoned from crystals) and the inn's draw open it.
#include <functional>

#include "app/frame/ViewBase.h"

namespace hm {

class GetHeroView : public ViewBase {
 public:
  static constexpr const char* kClass = "GetHeroView";
  static constexpr float kStarWidth = 50;
  static constexpr float kStarsAt = 135;  // on the title

  struct Params {
    int id = 0;                              // the hero
    std::function<void(GetHeroView&)> func;  // called when OK is pressed, before closing
  };

  using ViewBase::update;
  void onCreate() override;
  void onModalClose() override;
  void update(const Params& params);
  int heroId() const { return heroId_; }

 private:
  void showStars(int count);
  void showAttributes();
  void openDoor();
  void explode();
  void showHero();

  int heroId_ = 0;
  std::string skin_;
  std::function<void(GetHeroView&)> func_;
};

}  // namespace hm
