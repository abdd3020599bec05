#pragma once
// The skills tab of the hero screen: the hero's five skills (the main one first) with their
// levels, the selected skill described at its level, skill points spent to raise it, a reset
// of every skill for diamonds, and a sheet of the hero's growth and non-zero attributes.
namespace hm {

class HerosView;
class Widget;

class HeroSkillsTab {
 public:
  static constexpr int kPositions = 5;
  static constexpr int kMaxLevel = 5;

  explicit HeroSkillsTab(HerosView& screen);

  // Shows the tab with a skill position (1 to 5) selected.
  void showSkills(int position);
  void selectSkillByIdx(int position);
  int selected() const { return selected_; }
  // After an add or reset reply.
  void replied(bool hasResult);
  void showAttribute();

 private:
  void showCell(Widget& cell, int position);
  void askReset();

  HerosView& screen_;
  int selected_ = 1;
};

}  // namespace hm
