#pragma once
// The header of the hero screen: the selected hero's figure (touch it to see its skills),
// stars, name in its stage's colour, level and experience, main attribute and damage type,
// four attributes and power, the star-up button with its crystal bar, and the skin and
// level-up buttons. The six equipment slots in it belong to the equipment tab.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace hm {

class HerosView;
class Node;
class SkeletonNode;

class HeroHeader {
 public:
  explicit HeroHeader(HerosView& screen);

  // Draws everything of the selected hero but its equipment slots.
  void show();
  void updateHeroAttribute();
  void showExperience();
  void showBtnTips();
  // The crystal bar of the star-up button, for an owned hero's next star or a summon.
  void showChipBar();
  // Plays a one-shot effect over the figure; `done` runs on the frame after it ends.
  void playEffect(const std::string& clip, std::function<void()> done);
  // Where flying texts of a promotion start, on the screen.
  Vec2 effectPoint() const;

 private:
  struct ChipNeed {
    int64_t held = 0;
    int64_t need = 0;  // 0 beyond the last star
    int chipId = 0;
  };
  ChipNeed chipNeed() const;
  void showHeroSkeleton();
  void playAnimation();
  void speak(const std::string& skin);
  void starUpTouched();
  void levelUpTouched();
  void showTypeTip(bool show);
  std::string typeTipText() const;

  HerosView& screen_;
  std::string heroSkin_;
  SkeletonNode* figure_ = nullptr;
  std::deque<std::string> actions_;
};

}  // namespace hm
