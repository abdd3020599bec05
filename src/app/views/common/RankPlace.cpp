/*
 * Draws a ranking place as a medal picture for 1 to 3 and as plain digits for anything else, zero
 * and negative places included.
 */
#include "app/views/common/RankPlace.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

std::string RankPlace::medal(int64_t place) {
  return "images/ladder/la_icon_" + std::to_string(place) + ".png";
}

void RankPlace::show(ImageView& medal, Text& number, int64_t place) {
  const bool medalled = RankPlace::medalled(place);
  medal.setVisible(medalled);
  number.setVisible(!medalled);
  if (medalled) {
    medal.setPicture(RankPlace::medal(place));
  } else {
    number.setText(std::to_string(place));
  }
}

}  // namespace hm
