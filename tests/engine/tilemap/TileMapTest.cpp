// Tile maps on screen: flipped tiles are drawn turned the way the editor shows them, layers
// interleave with sprites by z, a map at scale 1.5 shows no seams, and a map whose picture is
// missing is refused.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/Pixels.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"
#include "platform/support/TempFolder.h"
#include "support/OffscreenScene.h"

namespace hm {
namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

// Tile i of the 4 × 2 sheet: its own colour, a white top-left and a black top-right quarter,
// so that each of the eight turns and mirrors puts the two marks in other corners.
Color sheetPixel(int x, int y) {
  const int tile = (y / 16) * 4 + x / 16;
  const int u = x % 16, v = y % 16;
  if (v < 8 && u < 8) return kWhite;
  if (v < 8) return kBlack;
  return {static_cast<uint8_t>(30 + 25 * tile), 120, static_cast<uint8_t>(200 - 20 * tile), 255};
}

class TileMapTest : public test::OffscreenScene {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::writePng(scratch_.path() / "maps" / "tiles.png", 64, 32, sheetPixel));
    ASSERT_TRUE(test::writePng(scratch_.path() / "maps" / "tree.png", 16, 32, [](int, int) {
      return Color{20, 160, 40, 255};
    }));
    openScene(
        {.offscreen = true},
        {std::filesystem::path(HM_SOURCE_DIR) / "tests" / "engine" / "tilemap", scratch_.path()});
  }

  TileMap* show(const char* name, float scale, Vec2 at) {
    auto map = TileMap::load(name);
    EXPECT_TRUE(map) << map.error();
    if (!map) return nullptr;
    TileMap* shown = scene_->addChild(std::move(*map));
    shown->setScale(scale);
    shown->setPosition(at);
    return shown;
  }

  test::TempFolder scratch_{"tilemap_test"};
};

TEST_F(TileMapTest, FlippedTilesAreDrawnTurnedAsInTheEditor) {
  constexpr float kScale = 4;
  const Vec2 origin{100, 100};
  ASSERT_NE(show("maps/flips_csv.tmx", kScale, origin), nullptr);
  const test::ScreenPixels screen(scratch_.path());
  ASSERT_TRUE(screen.ok());

  // Where the white and the black mark end up, as quarters of the drawn cell.
  enum Corner { TL, TR, BL, BR };
  const struct {
    int x, y;
    Corner white, black;
    const char* what;
  } cells[] = {
      {0, 0, TL, TR, "plain"},
      {1, 0, TR, TL, "mirrored"},
      {2, 0, BL, BR, "upside down"},
      {3, 0, TL, BL, "axes swapped"},
      {0, 1, BR, BL, "half turn"},
      {1, 1, TR, BR, "quarter turn clockwise"},
      {3, 1, BL, TL, "quarter turn anticlockwise"},
      {0, 2, BR, TR, "swapped and half turned"},
  };
  const float cell = 16 * kScale;
  auto centre = [&](int x, int y, Corner corner) {
    const float left = origin.x + x * cell;
    const float bottom = origin.y + (2 - y) * cell;  // rows count from the top of 3
    const bool right = corner == TR || corner == BR;
    const bool top = corner == TL || corner == TR;
    return Vec2{left + (right ? 0.75f : 0.25f) * cell, bottom + (top ? 0.75f : 0.25f) * cell};
  };
  for (const auto& c : cells) {
    EXPECT_EQ(screen.at(centre(c.x, c.y, c.white)), kWhite) << c.what;
    EXPECT_EQ(screen.at(centre(c.x, c.y, c.black)), kBlack) << c.what;
  }
  // An empty cell shows what lies behind the map.
  EXPECT_NE(screen.at(centre(2, 1, BL)), sheetPixel(40, 24));
}

TEST_F(TileMapTest, LayersTakeTheirFileOrderAsZSoSpritesStandBetweenThem) {
  TileMap* map = show("maps/region.tmx", 1, {0, 0});
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->layers().size(), 3u);
  TileLayer* cover = map->layer("cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(map->layer("background")->localZ(), 0);
  EXPECT_EQ(cover->localZ(), 1);
  EXPECT_EQ(map->layer("wall1")->localZ(), 2);
  EXPECT_FALSE(map->layer("wall1")->visible());
  EXPECT_EQ(cover->opacity(), 128);
  EXPECT_EQ(cover->position(), (Vec2{2, 4}));
  EXPECT_EQ(map->mapSize(), (Size{6, 4}));
  EXPECT_EQ(map->contentSize(), (Size{96, 64}));
  EXPECT_TRUE(map->tileProperties(cover->gidAt(2, 1))["cover"].present());

  Node* avatar = map->addChild(std::make_unique<Node>(), cover->localZ());
  std::vector<const Node*> order;
  for (const auto& child : map->children()) order.push_back(child.get());
  EXPECT_EQ(order, (std::vector<const Node*>{map->layer("background"), cover, avatar,
                                             map->layer("wall1")}));
}

TEST_F(TileMapTest, AMapAtScaleOneAndAHalfShowsNoSeams) {
  TileMap* map = show("maps/region.tmx", 1.5f, {10.3f, 20.7f});
  ASSERT_NE(map, nullptr);
  map->setLinearFiltering(true);
  map->layer("cover")->setVisible(false);
  const test::ScreenPixels screen(scratch_.path());
  ASSERT_TRUE(screen.ok());
  // Every pixel inside the background layer (all tile 0) shows that tile: no line of what
  // lies behind.
  const Rect inside = map->worldBounds();
  int gaps = 0;
  // Every half pixel inside the border.
  for (int row = 0; inside.y + 1 + 0.5f * row < inside.top() - 1; ++row) {
    const float y = inside.y + 1 + 0.5f * row;
    for (int column = 0; inside.x + 1 + 0.5f * column < inside.right() - 1; ++column) {
      const float x = inside.x + 1 + 0.5f * column;
      const Color c = screen.at({x, y});
      gaps += !(c == kWhite || c == kBlack || c == sheetPixel(0, 12));
    }
  }
  EXPECT_EQ(gaps, 0);
  EXPECT_GT(map->layer("background")->meshesDrawn(), 0);
}

TEST_F(TileMapTest, AMapWhosePictureIsMissingIsRefused) {
  std::filesystem::remove(scratch_.path() / "maps" / "tree.png");
  auto map = TileMap::load("maps/region.tmx");
  ASSERT_FALSE(map);
  EXPECT_EQ(map.error(),
            "maps/region.tmx: tileset \"trees\": the picture \"maps/tree.png\" is missing");
}

}  // namespace
}  // namespace hm
