#pragma once
// The pictures the hero screens share: a hero's portrait and the frame of its stage, and the
// row of stars that every hero cell and header draws (five at most; above five stars the
// first ones turn into raised stars).
#include <string>

namespace hm {

class Hero;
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
};

}  // namespace hm
