// Tile sheets keep every tile inside its own cell, so that no tile leaves a line on the one
// laid beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/SearchPaths.h"
#include "tools/bake/Palette.h"
#include "tools/bake/images/TileCheck.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = HM_SOURCE_DIR;

// Two 10 × 10 tiles side by side, drawn by `body`.
std::string sheet(const std::string& body) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10" )"
         R"(data-tile="10 10">)" +
         body + "</svg>";
}

TEST(TileCheck, ATileThatDrawsOverItsCellsEdgeIsRefusedNamingBothTiles) {
  // The reach of each shape decides its case. A stroke 2 wide at x = 11 covers 10 to 12 and just
  // fits; at 10.5 it covers 9.5 to 11.5 and enters tile 0. The ellipse reaches 8 + 3 = 11. The
  // circle would span 4 to 16 but is clipped at 10. Elements count from 1, tiles from 0. The
  // clipped group needs its own raw string delimiter, because the text after "#c" would close a
  // plain one.
  const struct {
    const char* what;
    std::string body;
    const char* refusal;  // empty when the sheet is sound
  } cases[] = {
      {"two filled cells",
       R"(<rect width="10" height="10" fill="#0a0"/>)"
       R"(<rect x="10" width="10" height="10" fill="#00a"/>)",
       ""},
      {"a stroke kept inside", R"(<path d="M11 1 v8" stroke="#000" stroke-width="2"/>)", ""},
      {"a stroke on the edge",
       R"(<rect x="10" width="10" height="10" fill="#00a"/>)"
       R"(<rect x="12" y="0" width="6" height="10" fill="#a60" )"
       R"(stroke="#000" stroke-width="1"/><path d="M10.5 0 v10" )"
       R"(stroke="#000" stroke-width="2"/>)",
       "element 3 (<path>) of tile 1 draws into tile 0"},
      {"a clipped group stays in its cell",
       R"(<clipPath id="c"><rect x="10" width="10" height="10"/></clipPath>)"
       R"svg(<g clip-path="url(#c)"><circle cx="10" cy="5" r="6" fill="#a00"/></g>)svg",
       ""},
      {"a shadow leaking over the side",
       R"(<ellipse cx="8" cy="5" rx="3" ry="2" fill="#000" opacity="0.35"/>)",
       "element 1 (<ellipse>) of tile 0 draws into tile 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Status checked = checkTileCells(sheet(c.body), "art/map/test_tiles.svg");
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(checked) << checked.error();
    } else {
      // Fatal, because error() is read next; the remaining cases are then not run.
      ASSERT_FALSE(checked);
      EXPECT_NE(checked.error().find("art/map/test_tiles.svg: "), std::string::npos);
      EXPECT_NE(checked.error().find(c.refusal), std::string::npos) << checked.error();
    }
  }
  EXPECT_TRUE(checkTileCells(R"(<svg width="4" height="4"/>)", "plain.svg"))
      << "a picture that is not a tile sheet is not looked at";
}

TEST(TileCheck, EveryRegionsTileSheetKeepsItsTilesInTheirCells) {
  Result<Palette> palette = Palette::load((kSource / "res/palette.json").string());
  ASSERT_TRUE(palette) << palette.error();
  int sheets = 0;
  for (const auto& entry : fs::directory_iterator(kSource / "art/map")) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with("_tiles.svg")) continue;
    ++sheets;
    const auto text = readFile(entry.path());
    ASSERT_TRUE(text) << file;
    // Colours are filled in first, so the check sees the sheet as coloured by the project's real
    // palette.
    Result<std::string> coloured = palette->apply(*text);
    ASSERT_TRUE(coloured) << coloured.error();
    // A picture without a tile size passes checkTileCells unexamined, so a sheet that lost this
    // attribute would otherwise go through unnoticed.
    EXPECT_NE(coloured->find("data-tile=\"48 48\""), std::string::npos) << file;
    const Status checked = checkTileCells(*coloured, file);
    EXPECT_TRUE(checked) << checked.error();
  }
  // Keeps the loop from passing because it found nothing to check. Adding or removing a region's
  // sheet means changing this number.
  EXPECT_EQ(sheets, 6);
}

}  // namespace
}  // namespace hm::bake
