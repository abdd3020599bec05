// The drawn-text store keeps the most recently used texts within its bounds, and a label
// drawn again with the same words and look takes the kept texture instead of drawing anew.
#include "engine/text/RenderedTexts.h"

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm::testing {
namespace {

using RenderedTextsTest = UiFixture;

TexturePtr texture(int width, int height) {
  return std::make_shared<Texture>(nullptr, width, height, 1.0f);
}

TEST_F(RenderedTextsTest, TheOldestTextsGoFirstOnceACountOrThePixelsPassTheirBounds) {
  RenderedTexts kept(3, 1000);
  kept.keep("a", texture(10, 10));
  kept.keep("b", texture(10, 10));
  kept.keep("c", texture(10, 10));
  ASSERT_NE(kept.find("a"), nullptr);  // now the most recent
  kept.keep("d", texture(10, 10));
  EXPECT_EQ(kept.find("b"), nullptr) << "the least recently used goes first";
  EXPECT_NE(kept.find("a"), nullptr);
  EXPECT_EQ(kept.size(), 3u);
  kept.keep("big", texture(30, 25));  // 750 pixels: only room for it and one more
  EXPECT_LE(kept.pixels(), 1000u);
  EXPECT_NE(kept.find("big"), nullptr);
  kept.keep("huge", texture(40, 40));  // larger than everything allowed: not kept
  EXPECT_EQ(kept.find("huge"), nullptr);
  kept.keep("big", texture(5, 5));
  EXPECT_EQ(kept.find("big")->pixelWidth(), 5) << "a key kept again replaces its texture";
  kept.clear();
  EXPECT_EQ(kept.size(), 0u);
  EXPECT_EQ(kept.pixels(), 0u);
}

// A clock counting down draws a new text every second: the past seconds go once nobody has
// asked for them a while, while a text a label still shows stays.
TEST_F(RenderedTextsTest, TextsNoLabelShowsGoOnceNotAskedForAWhile) {
  RenderedTexts kept(100, 100'000);
  kept.setNow(0);
  kept.keep("10:00", texture(10, 10));
  const TexturePtr shown = texture(10, 10);
  kept.keep("title", shown);
  kept.setNow(50);
  kept.keep("09:59", texture(10, 10));
  kept.setNow(100);
  kept.forgetUnseen(60);
  EXPECT_EQ(kept.find("10:00"), nullptr);
  EXPECT_EQ(kept.find("title"), shown);
  EXPECT_NE(kept.find("09:59"), nullptr);  // asked for again now
  EXPECT_EQ(kept.pixels(), 200u);
  kept.setNow(200);
  kept.forgetUnseen(60);
  EXPECT_EQ(kept.find("09:59"), nullptr);
  EXPECT_EQ(kept.find("title"), shown);
  EXPECT_EQ(kept.size(), 1u);
}

TEST_F(RenderedTextsTest, EqualLabelsShareOneTextureAndAnyDifferenceDrawsItsOwn) {
  auto drawn = [](const std::string& text, Color color, float outline) {
    Label label(text, 22, "Arial-BoldMT");
    label.setTextColor(color);
    if (outline > 0) label.setOutline(Color::black(), outline);
    label.draw(Director::instance().renderer(), {Affine(), Color::white()});
    return label.texture();
  };
  const TexturePtr first = drawn("等级 12", Color::white(), 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(drawn("等级 12", Color::white(), 2), first);
  EXPECT_NE(drawn("等级 13", Color::white(), 2), first);
  EXPECT_NE(drawn("等级 12", Color{255, 0, 0, 255}, 2), first);
  EXPECT_NE(drawn("等级 12", Color::white(), 0), first);
}

}  // namespace
}  // namespace hm::testing
