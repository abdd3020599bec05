#pragma once
// The relations tab of the hero screen: the team bonuses of the hero, each with its
// condition, green once it is met. It only displays.
namespace hm {

class HerosView;

class HeroRelationsTab {
 public:
  explicit HeroRelationsTab(HerosView& screen) : screen_(screen) {}
  void showSuming();

 private:
  HerosView& screen_;
};

}  // namespace hm
