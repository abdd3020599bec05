// Glows drawn in code: a disc that holds its size is drawn from a picture of its own, made at
// that size, one that changes size from a larger picture shared by its look, and the two look
// alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "OffscreenSceneTest.h"
#include "app/views/battle/BattleFx.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "support/DrawnFrame.h"

namespace hm {
namespace {

class BattleFxTest : public test::OffscreenSceneTest {
 protected:
  // The screen after one more frame, as 0xAARRGGBB.
  std::vector<uint32_t> frame() { return test::drawNextFrame().argb; }

  // The largest colour difference of a pixel of `b` from the nearest match among the pixel
  // of `a` at its place and its neighbours: pictures placed on whole pixels may sit one pixel
  // off the mesh's place.
  static int largestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    constexpr int kWidth = 960;
    const auto channels = [](uint32_t p, uint32_t q) {
      int most = 0;
      for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xff) -
                                       static_cast<int>((q >> shift) & 0xff)));
      }
      return most;
    };
    int most = 0;
    const int height = static_cast<int>(b.size()) / kWidth;
    for (int y = 1; y + 1 < height; ++y) {
      for (int x = 1; x + 1 < kWidth; ++x) {
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            best = std::min(best, channels(a[static_cast<size_t>(y + dy) * kWidth + x + dx],
                                           b[static_cast<size_t>(y) * kWidth + x]));
          }
        }
        most = std::max(most, best);
      }
    }
    return most;
  }
};

TEST_F(BattleFxTest, SteadyAndChangingGlowsLookAlike) {
  struct Disc {
    Color colour;
    float radius;
    float scale;
  };
  const Disc discs[] = {
      {{255, 210, 90, 255}, 40, 1}, {{20, 12, 8, 120}, 60, 1.3f}, {{150, 200, 255, 255}, 7, 0.6f}};
  for (const Disc& d : discs) {
    auto* holder = scene_->add<Node>();
    holder->setPosition({480, 320});
    holder->setScale(d.scale, d.scale * 0.5f);
    holder->add<GlowNode>(d.colour, d.radius, 0.4f);
    holder->add<RingNode>(d.colour, d.radius * 0.6f, d.radius)->setPosition({0, 0});
    const std::vector<uint32_t> first = frame();  // a size not yet held: the shared picture
    std::vector<uint32_t> later;
    for (int i = 0; i < 8; ++i) later = frame();  // held: a picture of its own
    // The shared picture is scaled to the disc's size and blends its sharper bands a little
    // (a spark's few pixels most); a wrong colour, an edge darkened by blending from black,
    // or a disc out of place would differ by far more.
    EXPECT_LE(largestDifference(first, later), 48) << "radius " << d.radius;
    holder->removeFromParent();
    frame();
  }
}

TEST_F(BattleFxTest, AGlowThatChangesColourIsDrawnInTheNewColour) {
  auto* glow = scene_->add<GlowNode>(Color{255, 0, 0, 255}, 30, 0.5f);
  glow->setPosition({480, 320});
  for (int i = 0; i < 8; ++i) frame();
  glow->setGlowColor(Color{0, 0, 255, 255});
  const std::vector<uint32_t> pixels = frame();
  const uint32_t centre = pixels[static_cast<size_t>(320 * 960 + 480)];
  EXPECT_GT(centre & 0xff, 200u) << std::hex << centre;         // blue
  EXPECT_LT((centre >> 16) & 0xff, 40u) << std::hex << centre;  // no red
}

}  // namespace
}  // namespace hm
