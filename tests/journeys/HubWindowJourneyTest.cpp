// The hub's panorama at every window shape, and in a window resized while the hub is open:
// at either end of its scroll every picture layer reaches across the whole window, the sky
// hangs from the window's top and the ground layers stand on its bottom, so that no seam at
// the end of a picture and no empty band above the sky shows.
#include <gtest/gtest.h>

#include <string>

#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/mainView.h"
#include "engine/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

class HubWindowJourney : public Journey {
 protected:
  void expectLayersFill(const HubPanorama& panorama, const std::string& where) {
    const Size window = Director::instance().visibleSize();
    for (const HubLayer& row : HubPanorama::layers()) {
      const Rect drawn = panorama.layer(row.tag)->worldBounds();
      const std::string name = std::string(row.file) + " " + where;
      EXPECT_LE(drawn.left(), 0.5f) << name << " leaves the window's left open";
      EXPECT_GE(drawn.right(), window.width - 0.5f) << name << " ends inside the window";
      if (row.top) {
        EXPECT_GE(drawn.top(), window.height - 0.5f) << name << " leaves a band above it";
      } else {
        EXPECT_LE(drawn.bottom(), 0.5f) << name << " floats over the window's foot";
      }
    }
  }
};

TEST_F(HubWindowJourney, ThePanoramaFillsEveryWindowAndFollowsAResize) {
  Director::instance().resizeOffscreen(960, 640);
  signIn(Save::veteran());
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  settle();
  auto* hub = dynamic_cast<mainView*>(screen("mainView"));
  ASSERT_NE(hub, nullptr);
  for (const Size shape :
       {Size{960, 640}, {960, 720}, {1280, 548}, {1136, 640}, {1496, 640}, {1512, 648}}) {
    const std::string where = "at " + std::to_string(static_cast<int>(shape.width)) + "x" +
                              std::to_string(static_cast<int>(shape.height));
    Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                         static_cast<int>(shape.height));
    step(2);
    ScrollView& surface = hub->panorama().surface();
    EXPECT_EQ(surface.contentSize().width, Director::instance().visibleSize().width) << where;
    surface.scrollToLeft();
    step();
    expectLayersFill(hub->panorama(), "scrolled left " + where);
    surface.scrollToRight();
    step();
    expectLayersFill(hub->panorama(), "scrolled right " + where);
  }
}

}  // namespace
}  // namespace hm::test
