#pragma once
// The fates tab of the hero screen: the hero's three fates, the selected one described at its
// level with the gold of the next, raised by one or ten levels. The selection stays across
// heroes while the screen lives.
namespace hm {

class HerosView;

class HeroFatesTab {
 public:
  static constexpr int kFates = 3;

  explicit HeroFatesTab(HerosView& screen);
  void showFate();
  void replied(bool hasResult);
  int selected() const { return selected_; }

 private:
  void raise(int times);

  HerosView& screen_;
  int selected_ = 1;
};

}  // namespace hm
