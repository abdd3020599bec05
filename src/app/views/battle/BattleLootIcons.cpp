/*
 * Computes where loot icons stand and which frame they wear, and builds them as copies of a
 * template widget. fill asks its caller for each position, so a window may use entryX or a spacing
 * of its own.
 */
#include "app/views/battle/BattleLootIcons.h"

#include <algorithm>

#include "app/views/battle/BattleArt.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace hm {

// Centres count steps in the panel and returns the left edge of entry i, which has its icon in the
// middle of its step. For 3 entries, width 600 and icons 80 wide, step is 120 and first is 20, so
// entry 1 starts at 140 and its centre is at 180; entry 2 is centred at 300.
float BattleLootIcons::entryX(size_t i, size_t count, float width, float iconWidth) {
  const float step = spacing(count);
  const float first = (width - static_cast<float>(count) * step) / 2 - step / 2 - iconWidth / 2;
  return first + static_cast<float>(i) * step;
}

std::string BattleLootIcons::framePicture(int quality) {
  static constexpr const char* kFrames[] = {"white", "green", "blue", "purple", "orange", "red"};
  // Quality counts from 1 and the table from 0. Values outside 1 to 6 take the nearest end: 0
  // gives white, 9 gives red.
  return "images/ui/frame_" + std::string(kFrames[std::clamp(quality, 1, 6) - 1]) + ".png";
}

std::vector<Widget*> BattleLootIcons::fill(Widget& templ, const std::vector<LootIcon>& icons,
                                           const std::function<Vec2(size_t)>& place,
                                           double fadeStep) {
  std::vector<Widget*> out;
  Node* parent = templ.parent();
  // The copies go beside the template, so one without a parent yields an empty result.
  if (!parent) return out;
  for (size_t i = 0; i < icons.size(); ++i) {
    std::unique_ptr<Widget> copy = templ.cloneWidget();
    copy->clearLayoutParams();
    copy->setVisible(true);
    copy->setPosition(place(i + 1));
    const LootIcon& icon = icons[i];
    auto* picture = copy->find<ImageView>("imgIcon");
    if (BattleArt::hasPicture(icon.picture)) {
      picture->setPicture(icon.picture);
    } else {
      picture->setVisible(false);
    }
    copy->find<ImageView>("frame")->setPicture(framePicture(icon.quality));
    auto* amount = copy->find<Text>("lblAmount");
    amount->setText(icon.amount);
    amount->setTextColor(icon.amountColour);
    amount->setOutline(Color::black(), 1);
    Widget* placed = parent->addChild(std::move(copy));
    if (fadeStep > 0) {
      placed->setOpacity(0);
      // The wait grows with the index: at 0.1 the third icon starts after 0.2 seconds.
      placed->runAction(sequence(delay(fadeStep * static_cast<double>(i)), fadeIn(0.1)));
    }
    out.push_back(placed);
  }
  return out;
}

}  // namespace hm
