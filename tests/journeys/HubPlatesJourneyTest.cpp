// The hub's building plates as the hub opens, at every window shape a player may have: each
// plate that shows stands whole inside the window and clear of the buttons and panels laid
// over the panorama, so that no name hides under a button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/mainView.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

// What lies over the panorama and must not cover a plate: every shown button with the caption
// under it, the player's and the currencies' panels, and the chat ticker.
void coverings(const Node& node, const HubPanorama& panorama,
               std::vector<std::pair<std::string, Rect>>& found) {
  if (!node.visible() || &node == &panorama) return;
  const bool panel = node.name() == "userInfoPanel" || node.name() == "userDataPanel" ||
                     node.name() == "pnlChatroom";
  if (panel || dynamic_cast<const Button*>(&node)) {
    found.emplace_back(node.name(), node.worldBounds());
    if (panel) return;
  }
  if (const auto* button = dynamic_cast<const Button*>(&node);
      button && button->titleBounds().width > 0) {
    found.emplace_back(node.name() + "'s caption",
                       button->worldTransform().applyToRect(button->titleBounds()));
  }
  for (const auto& child : node.children()) coverings(*child, panorama, found);
}

class HubPlatesJourney : public Journey, public ::testing::WithParamInterface<Size> {
 protected:
  // The plates showing now; fails on one cut by the window or under a button or panel.
  int checkPlates(const mainView& hub, const std::string& where) {
    const HubPanorama& panorama = hub.panorama();
    std::vector<std::pair<std::string, Rect>> over;
    coverings(hub, panorama, over);
    EXPECT_FALSE(over.empty());
    const Size window = Director::instance().visibleSize();
    const Rect screenRect{0, 0, window.width, window.height};
    int plates = 0;
    for (const HubBuilding& building : HubPanorama::buildings()) {
      Widget* plate = panorama.plate(building.id);
      if (!plate || !plate->visible()) continue;
      const Rect box = plate->worldBounds();
      if (!box.intersects(screenRect)) continue;  // scrolled away, to be found by scrolling
      ++plates;
      const auto* label = plate->find<Text>("lblName");
      const std::string name = (label ? label->text() : std::to_string(building.id)) + where;
      EXPECT_TRUE(box.left() >= 0 && box.right() <= window.width && box.bottom() >= 0 &&
                  box.top() <= window.height)
          << "the plate " << name << " is cut by the window's edge";
      for (const auto& [what, rect] : over) {
        EXPECT_FALSE(box.intersects(rect)) << "the plate " << name << " lies under " << what;
      }
    }
    return plates;
  }
};

TEST_P(HubPlatesJourney, EveryPlateInViewStandsWholeAndClearOfTheButtons) {
  const Size shape = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                       static_cast<int>(shape.height));
  signIn(Save::veteran());
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  settle();
  auto* hub = dynamic_cast<mainView*>(screen("mainView"));
  ASSERT_NE(hub, nullptr);
  // The realm's chatter reaches the ticker with a heartbeat.
  stepUntil([hub] { return hub->widget("pnlChatroom")->visible(); }, 600, "a line on the ticker");
  step(2);
  EXPECT_GE(checkPlates(*hub, " as the hub opens"), 4) << "the hub opens on named buildings";
  // Scrolled to either end, the plates that come into view find their places too.
  ScrollView& surface = hub->panorama().surface();
  surface.scrollToLeft();
  step(2);
  EXPECT_GE(checkPlates(*hub, " scrolled to the left"), 3);
  surface.scrollToRight();
  step(2);
  EXPECT_GE(checkPlates(*hub, " scrolled to the right"), 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HubPlatesJourney, ::testing::ValuesIn(kWindowShapes), ShapeName{});

}  // namespace
}  // namespace hm::test
