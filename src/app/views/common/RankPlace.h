#pragma once
// A place in a ranking as its rows show it: the first three wear medals, the others their
// number. A set of medals is named by the start of its pictures' names ("images/guild/la_icon_"
// for la_icon_1.png to la_icon_3.png).
#include <cstdint>
#include <string>
#include <string_view>

namespace hm {

class ImageView;
class Text;

class RankPlace {
 public:
  static constexpr int64_t kMedals = 3;

  static bool medalled(int64_t place) { return place >= 1 && place <= kMedals; }
  static std::string medal(std::string_view medals, int64_t place);
  // Shows the place as its medal or as its number, hiding the other.
  static void show(ImageView& medal, Text& number, int64_t place, std::string_view medals);
};

}  // namespace hm
