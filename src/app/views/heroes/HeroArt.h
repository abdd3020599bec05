#pragma once
// The pictures the hero screens share: a hero's portrait and the frame of its stage, and the
// row of stars that every hero cell and header draws (five at most; above five stars the
// first ones turn into raised stars), and the one-shot effects of promotions, fates and
// refining.
#include <functional>
#include <string>

namespace hm {

class Hero;
class SkeletonNode;
class Widget;

class HeroArt {
 public:
  static constexpr int kStarImages = 5;
  static constexpr const char* kCanHireTag = "images/herosview/tag_can_hire.png";
  static constexpr const char* kInTroopTag = "images/herosview/tag_in_troop.png";
  static constexpr const char* kStar = "images/herosview/star.png";
  static constexpr const char* kRaisedStar = "images/herosview/star_up.png";

  static std::string portrait(const Hero& hero);
  static std::string stageFrame(int stage);
  static std::string itemFrame(int quality);
  // Fills the images "star1" to "star5" under `row`, centred on the row's middle.
  static void showStars(Widget& row, int stars);

  // What a roster cell marks besides the hero itself.
  struct CellMarks {
    bool owned = false;
    bool selected = false;
    bool inTroop = false;
    bool canHire = false;
    bool badge = false;
  };
  // A hero cell of the roster: frame, portrait (grey when not owned), level, stars and marks.
  static void fillHeroCell(Widget& cell, const Hero& hero, const CellMarks& marks);

  // Sets a figure standing on `room`'s floor no larger than it is and small enough that what
  // its idle loop draws (a bear's snout, a raised staff) stays inside the room, moving it back
  // inside where it still reaches past an edge. Its feet stay on the floor.
  static void fitFigure(const Widget& room, SkeletonNode& figure);

  // A one-shot effect: a clip of an effect rig, or a bursting picture where the rig is missing.
  struct Effect {
    std::string name;  // the node's name, so that screens and tests can find it
    std::string rig;
    std::string clip;
  };
  // Plays the effect once in the middle of `holder`, above its children; `ended` runs when it
  // ends. Each effect takes only itself away, whatever else still plays.
  static void playEffect(Widget& holder, const Effect& effect, std::function<void()> ended);
};

}  // namespace hm
