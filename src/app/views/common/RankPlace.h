#pragma once
// A place in a ranking as its rows show it: the first three wear medals, the others their
// number. One set of medals serves every ranking: the ladder, the world boss and the guild
// boss.
#include <cstdint>
#include <string>

namespace hm {

class ImageView;
class Text;

class RankPlace {
 public:
  static constexpr int64_t kMedals = 3;

  static bool medalled(int64_t place) { return place >= 1 && place <= kMedals; }
  static std::string medal(int64_t place);
  // Shows the place as its medal or as its number, hiding the other.
  static void show(ImageView& medal, Text& number, int64_t place);
};

}  // namespace hm
