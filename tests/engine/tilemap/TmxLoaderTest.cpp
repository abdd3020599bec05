// Reading tile maps: every data encoding and the flip bits give the same cells, a map as the
// editor saves it loads whole, and broken files are refused with the file and the fault.
#include <gtest/gtest.h>

#include <map>

#include "base/SearchPaths.h"
#include "engine/tilemap/TmxLoader.h"

namespace hm {
namespace {

// The bits a raw tile id carries above the id itself. Joined with |, they let a table write a cell
// as one number, 2 | H being tile 2 mirrored, which TmxCell::fromRaw takes apart again.
constexpr uint32_t H = TmxCell::kFlipX, V = TmxCell::kFlipY, D = TmxCell::kFlipDiagonal;

// Names such as "maps/region.tmx" resolve against this one root in the source tree, so
// HM_SOURCE_DIR must be set by the build.
SearchPaths fixtures() {
  SearchPaths paths;
  paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "tests" / "engine" / "tilemap"});
  return paths;
}

TEST(TmxLoader, EveryEncodingGivesTheSameTilesAndFlips) {
  // Row first, then column, read as expected[y][x]; 0 is an empty cell. The eight combinations of
  // the three bits each occur on a filled cell.
  const uint32_t expected[3][4] = {
      {1, 2 | H, 3 | V, 4 | D}, {5 | H | V, 6 | D | H, 0, 7 | D | V}, {8 | D | H | V, 1, 0, 2}};
  const SearchPaths paths = fixtures();
  const TmxLoader loader = TmxLoader::overPaths(paths);
  // Each name completes a file name, "csv" giving maps/flips_csv.tmx. A failed ASSERT leaves the
  // whole test, so the encodings after it are not tried.
  for (const char* encoding : {"xml", "csv", "base64", "zlib", "gzip"}) {
    SCOPED_TRACE(encoding);
    auto map = loader.load(std::string("maps/flips_") + encoding + ".tmx");
    ASSERT_TRUE(map) << map.error();
    const TmxTileLayer* layer = map->layer("background");
    ASSERT_NE(layer, nullptr);
    // The size must hold first, or the loop over the 4 × 3 table could miss cells the layer has
    // beyond it.
    ASSERT_EQ(layer->width, 4);
    ASSERT_EQ(layer->height, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(layer->cellAt(x, y), TmxCell::fromRaw(expected[y][x])) << x << "," << y;
      }
    }
    // The loop builds its expected side with fromRaw, so these two lines read the fields directly:
    // 2 | H must leave the plain id 2, and 6 | D | H must set both flips.
    EXPECT_EQ(layer->cellAt(1, 0).gid, 2u);
    EXPECT_TRUE(layer->cellAt(1, 1).flipDiagonal && layer->cellAt(1, 1).flipX);
    // Column 4 is one past the end. An unchecked index 0 * 4 + 4 would land on the first cell of
    // the next row, 5 | H | V, instead of an empty cell.
    EXPECT_EQ(layer->cellAt(4, 0), TmxCell{});  // outside the layer
    // The external tileset and its tile properties, by global id.
    ASSERT_EQ(map->tilesets.size(), 1u);
    // Both names count from the search root, folder included, so they can be opened without
    // knowing which file mentioned them.
    EXPECT_EQ(map->tilesets[0].source, "maps/tiles.tsx");
    EXPECT_EQ(map->tilesets[0].image, "maps/tiles.png");
    EXPECT_TRUE(map->tileProperties(1)["isMove"].boolean());
    EXPECT_EQ(map->tileProperties(2)["cover"].text(), "1");
    EXPECT_EQ(map->tileProperties(3)["robo_type"].integer(), 3);
    EXPECT_EQ(map->tileProperties(3)["note"].text(), "two\nlines");
    // A tile without properties answers with an empty record, so callers can look up a key without
    // first asking whether the tile has any.
    EXPECT_TRUE(map->tileProperties(4).isRecord());
    EXPECT_TRUE(map->tileProperties(4).empty());
  }
}

TEST(TmxLoader, AMapAsTheEditorSavesItLoadsWhole) {
  const SearchPaths paths = fixtures();
  auto map = TmxLoader::overPaths(paths).load("maps/region.tmx");
  ASSERT_TRUE(map) << map.error();
  EXPECT_EQ(map->width, 6);
  EXPECT_EQ(map->height, 4);
  // A property's text stays as written: unlike the picture names, this path is not resolved
  // against the map's folder.
  EXPECT_EQ(map->properties["music"].text(), "../music/map.wav");

  // Layers in drawing order, group offsets and opacity carried down, y turned upward.
  ASSERT_EQ(map->layers.size(), 3u);
  EXPECT_EQ(map->layers[0].name, "background");
  const TmxTileLayer* cover = map->layer("cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->order, 1);
  EXPECT_EQ(cover->offset, (Vec2{2, 4}));
  EXPECT_FLOAT_EQ(cover->opacity, 0.5f);
  EXPECT_EQ(cover->properties["kind"].text(), "cover");
  EXPECT_EQ(cover->gidAt(2, 1), 2u);
  EXPECT_FALSE(map->layer("wall1")->visible);
  EXPECT_EQ(map->layer("wall1")->gidAt(5, 3), 9u);

  // The embedded image-collection tileset.
  ASSERT_EQ(map->tilesets.size(), 2u);
  // Global ids run on across the tilesets: 9 belongs to the second one, and 10 lies past its end,
  // so the lookup gives null rather than the nearest tileset below.
  EXPECT_EQ(map->tilesetOf(9)->name, "trees");
  EXPECT_EQ(map->tilesetOf(9)->tiles[0].image, "maps/tree.png");
  EXPECT_TRUE(map->tileProperties(9)["tall"].boolean());
  EXPECT_EQ(map->tilesetOf(10), nullptr);

  // Objects: every shape, per-object properties, positions from the map's bottom edge.
  const TmxObjectGroup* group = map->objectGroup("object");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->offset, (Vec2{16, 0}));
  ASSERT_EQ(group->objects.size(), 6u);
  // The pointers reach into group->objects and hold only while the map lives. Names looked up
  // below must exist in the fixture, because operator[] adds a null pointer for an unknown one.
  std::map<std::string, const TmxObject*> byName;
  for (const TmxObject& object : group->objects) byName[object.name] = &object;
  const TmxObject& start = *byName["start"];
  EXPECT_EQ(start.shape, TmxShape::Tile);
  EXPECT_EQ(start.tile.gid, 9u);
  EXPECT_EQ(start.type, "point");
  EXPECT_FLOAT_EQ(start.x, 32);
  // The map is 4 rows of 16, so 64 high, and the result is -16: a position below the bottom edge
  // is kept, not clamped to zero.
  EXPECT_FLOAT_EQ(start.y, 64 - 48 - 32);
  EXPECT_EQ(start.properties["mapid"].integer(), 101);
  EXPECT_EQ(start.properties["pos"].text(), "3 1,5 2");
  const TmxObject& door = *byName["door"];
  EXPECT_EQ(door.shape, TmxShape::Rectangle);
  EXPECT_FLOAT_EQ(door.y, 48);
  EXPECT_EQ(door.properties["m_x"].integer(), 4);
  EXPECT_DOUBLE_EQ(door.properties["m_y"].number(), 2.5);
  // A property can itself be a record, so its members are reached by a second key.
  EXPECT_EQ(door.properties["hint"]["text"].text(), "gate");
  EXPECT_EQ(byName["spot"]->shape, TmxShape::Point);
  EXPECT_FLOAT_EQ(byName["spot"]->y, 56);
  EXPECT_EQ(byName["pond"]->shape, TmxShape::Ellipse);
  // Points are relative to the object, and y grows upward here too, so the last one lies 16 below
  // the first.
  EXPECT_EQ(byName["path"]->points, (std::vector<Vec2>{{0, 0}, {16, 0}, {16, -16}}));
  EXPECT_FLOAT_EQ(byName["path"]->rotation, 15);
  EXPECT_EQ(byName["sign"]->shape, TmxShape::Text);
  EXPECT_FALSE(byName["sign"]->visible);
}

// The body follows an embedded tileset holding ids 1 to 4. The tag must keep starting with its
// orientation, since the isometric case swaps out the 24 characters from index 5, exactly
// orientation="orthogonal".
std::string mapWith(std::string_view attributes, std::string_view body) {
  return std::string(
             "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" "
             "tileheight=\"8\" ") +
         std::string(attributes) +
         "><tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" "
         "columns=\"2\"><image source=\"t.png\" width=\"16\" height=\"16\"/></tileset>" +
         std::string(body) + "</map>";
}

// A 2 × 2 layer, so sound data holds four tiles; fewer make the count fault.
std::string layerWith(std::string_view dataAttributes, std::string_view data) {
  return "<layer name=\"ground\" width=\"2\" height=\"2\"><data " + std::string(dataAttributes) +
         ">" + std::string(data) + "</data></layer>";
}

TEST(TmxLoader, ABrokenMapIsRefusedNamingTheFileAndTheFault) {
  const struct {
    std::string text;
    // Positions in the messages count differently. In "1,2,x,4" the bad entry is tile 3, counted
    // from one; in "1,2,3,99" the id 99 has index 3, which in a layer 2 wide is column 1, row 1,
    // counted from zero.
    std::string error;
  } cases[] = {
      {"<map width=\"2\"", "maps/bad.tmx: line 1: not well-formed XML"},
      {"<tileset/>", "maps/bad.tmx: not a tile map"},
      {mapWith("", "").replace(5, 24, "orientation=\"isometric\""),
       "maps/bad.tmx: the orientation \"isometric\" is not supported"},
      {mapWith("infinite=\"1\"", ""), "maps/bad.tmx: infinite maps are not supported"},
      {"<map orientation=\"orthogonal\" width=\"0\" height=\"2\" tilewidth=\"8\" "
       "tileheight=\"8\"/>",
       "maps/bad.tmx: the map needs a positive width"},
      {"<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" "
       "tileheight=\"2147483647\"><objectgroup><object y=\"4\"/></objectgroup></map>",
       "maps/bad.tmx: the map's tiles are too large"},
      {mapWith("", layerWith("encoding=\"csv\"", "1,2,3")),
       "maps/bad.tmx: layer \"ground\": data has 3 tiles, expected 4"},
      {mapWith("", layerWith("encoding=\"csv\"", "1,2,x,4")),
       "layer \"ground\": data has a bad tile id \"x\" at tile 3"},
      {mapWith("", layerWith("", "<tile gid=\"1\"/>")), "data has 1 tiles, expected 4"},
      {mapWith("", layerWith("encoding=\"hex\"", "00")), "data has the unknown encoding \"hex\""},
      {mapWith("", layerWith("encoding=\"base64\" compression=\"zstd\"", "AAAA")),
       "data has the unsupported compression \"zstd\""},
      {mapWith("", layerWith("encoding=\"base64\"", "AA*A")), "data is not valid base64"},
      {mapWith("", layerWith("encoding=\"base64\" compression=\"zlib\"", "AAAAAAAA")),
       "data does not decompress"},
      {mapWith("", layerWith("encoding=\"base64\"", "AQAAAA==")), "data has 1 tiles, expected 4"},
      {mapWith("", layerWith("encoding=\"csv\"", "1,2,3,99")),
       "layer \"ground\": the tile at column 1, row 1 has the id 99 that no tileset holds"},
      {mapWith("", "<layer name=\"ground\" width=\"3\" height=\"2\"/>"),
       "layer \"ground\": its size does not fit the map"},
      {mapWith("", "<tileset firstgid=\"5\" source=\"none.tsx\"/>"),
       "maps/bad.tmx: the tileset \"maps/none.tsx\" is missing"},
      {mapWith("", "<tileset firstgid=\"5\" source=\"../../x.tsx\"/>"),
       "the tileset \"../../x.tsx\" lies outside the resources"},
      {mapWith("", "<tileset firstgid=\"5\" name=\"u\" tilewidth=\"0\" tileheight=\"8\"/>"),
       "tileset \"u\": it needs a positive tilewidth"},
      {mapWith("",
               "<tileset firstgid=\"5\" name=\"u\" tilewidth=\"8\" tileheight=\"8\"><image "
               "source=\"/etc/u.png\"/></tileset>"),
       "tileset \"u\": the picture \"/etc/u.png\" lies outside the resources"},
  };
  // This reader finds no file at all, so parsing sees only the text it is given, and an external
  // tileset inside the roots is reported missing.
  const TmxLoader loader([](const std::string&) { return std::nullopt; });
  for (const auto& c : cases) {
    auto map = loader.parse(c.text, "maps/bad.tmx");
    ASSERT_FALSE(map) << c.text;
    // A search, not an equality, so a case may give just the part of the message it is about.
    EXPECT_NE(map.error().find(c.error), std::string::npos) << map.error();
  }
  // Unlike parse, load has to fetch the text through the reader, whose nullopt becomes this
  // message.
  auto missing = loader.load("maps/none.tmx");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "maps/none.tmx: no such tile map");
}

TEST(TmxLoader, NamesBesideAFileStayInsideTheRoots) {
  EXPECT_EQ(resolveBeside("maps/3.tmx", "tiles.tsx"), "maps/tiles.tsx");
  EXPECT_EQ(resolveBeside("maps/3.tmx", "../images/map/a.png"), "images/map/a.png");
  // The "." step changes nothing and ".." climbs from maps/sets to maps.
  EXPECT_EQ(resolveBeside("maps/sets/a.tsx", "./../b.png"), "maps/b.png");
  // One ".." from maps reaches the root, as above; the second would climb out of it, so there is
  // no name to return.
  EXPECT_EQ(resolveBeside("maps/3.tmx", "../../a.png"), std::nullopt);
  EXPECT_EQ(resolveBeside("maps/3.tmx", "/abs/a.png"), std::nullopt);
  // A drive letter is refused as well as a leading slash, whatever system the test runs on.
  EXPECT_EQ(resolveBeside("maps/3.tmx", "C:/a.png"), std::nullopt);
}

}  // namespace
}  // namespace hm
