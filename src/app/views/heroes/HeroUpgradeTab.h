#pragma once
// The stage-up tab of the hero screen: the items and gold the next stage costs against what
// the player holds, the hero before and after, and the confirm button. The client sends
// without testing the cost: the server decides.
namespace hm {

class HerosView;

class HeroUpgradeTab {
 public:
  static constexpr int kItems = 6;

  explicit HeroUpgradeTab(HerosView& screen);
  void showUpgrade();

 private:
  void showHeroAt(const char* panel, int stage);

  HerosView& screen_;
  int itemIds_[kItems] = {};
};

}  // namespace hm
