// A mirrored picture: a plain one turns over, and a nine-sliced one keeps its caps at their
// own size on the other side instead of stretching them with the middle.
#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "tests/engine/tilemap/Pixels.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm::testing {
namespace {

using test::ScreenPixels;

constexpr Color kRed{220, 30, 30, 255};
constexpr Color kGreen{30, 200, 30, 255};
constexpr Color kBlue{30, 30, 220, 255};

bool near(Color a, Color b) {
  const auto close = [](uint8_t x, uint8_t y) { return x > y ? x - y < 24 : y - x < 24; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class ImageViewTest : public UiFixture {
 protected:
  // Three bands of ten pixels: red, green, blue from the left.
  void SetUp() override {
    UiFixture::SetUp();
    ASSERT_TRUE(test::writePng(scratch_ / "images/bands.png", 30, 10, [](int x, int) {
      return x < 10 ? kRed : x < 20 ? kGreen : kBlue;
    }));
  }
  ImageView* bands(bool sliced, bool flipped) {
    auto* image = scene_->add<ImageView>("images/bands.png");
    if (sliced) image->setInsets({10, 0, 10, 0});
    image->setStretch(true);
    image->setContentSize({300, 40});
    image->setPosition(480, 320);
    image->setFlip(flipped, false);
    step();
    return image;
  }
};

TEST_F(ImageViewTest, AFlippedPictureMirrorsAndASlicedOneKeepsItsCaps) {
  struct Case {
    bool sliced;
    bool flipped;
    Color left, middle, right;  // at 5, 50 and 295 points from the box's left edge
  };
  const Case cases[] = {
      {false, false, kRed, kRed, kBlue},
      {false, true, kBlue, kBlue, kRed},
      {true, false, kRed, kGreen, kBlue},
      {true, true, kBlue, kGreen, kRed},
  };
  for (const Case& c : cases) {
    ImageView* image = bands(c.sliced, c.flipped);
    const ScreenPixels pixels(scratch_);
    ASSERT_TRUE(pixels.ok());
    const float left = image->worldBounds().left();
    const float y = image->worldBounds().center().y;
    const auto what = ::testing::Message()
                      << (c.sliced ? "sliced" : "plain") << (c.flipped ? ", flipped" : "");
    EXPECT_TRUE(near(pixels.at({left + 5, y}), c.left)) << what << ": left cap";
    EXPECT_TRUE(near(pixels.at({left + 50, y}), c.middle)) << what << ": middle";
    EXPECT_TRUE(near(pixels.at({left + 295, y}), c.right)) << what << ": right cap";
    image->removeFromParent();
    step();
  }
}

}  // namespace
}  // namespace hm::testing
