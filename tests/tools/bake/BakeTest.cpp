// The bake framework on a small project: incremental rebuilds, removal of outputs whose
// sources are gone, palette substitution, sheets, and errors that name the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "BakeProject.h"
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "tools/bake/Glob.h"
#include "tools/bake/Palette.h"
#include "tools/bake/SheetWriter.h"
#include "tools/bake/Stage.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

// Builds a 20 by 10 picture filled with one colour. The fill may be a palette name such as "@ink",
// and extra goes inside the opening svg tag as further attributes.
std::string square(const std::string& fill, const std::string& extra = "") {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" )" + extra +
         R"(><rect width="20" height="10" fill=")" + fill + R"("/></svg>)";
}

class BakeTest : public BakeProject {
 protected:
  // Writes the sources only; nothing is baked until a case calls bake(). Each case gets its own
  // fixture, so changes one makes to the project do not reach the next. Picture a has slices and b
  // has none, which the sheet test relies on.
  BakeTest() : BakeProject("bake", 3) {
    write("res/palette.json", R"({"colours": {"ink": "#102030", "gold": "#ffcc00"}})");
    write("art/ui/a.svg", square("@ink", R"(data-slice="4 3 4 3")"));
    write("art/ui/b.svg", square("@gold"));
    write("art/ui/ui.sheet.json", R"({"pictures": ["*.svg"]})");
  }

  // Modification times of everything in the baked folder, the manifest included.
  std::map<std::string, fs::file_time_type> stamps() {
    std::map<std::string, fs::file_time_type> out;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "baked")) {
      // Folders are passed over, so the comparison covers files alone. A file added or removed
      // also shows, as the paths are the keys.
      if (entry.is_regular_file()) out[entry.path().string()] = entry.last_write_time();
    }
    return out;
  }

  bool baked(const std::string& name) { return fs::exists(root_ / "baked" / name); }
};

TEST_F(BakeTest, ASecondRunWithNothingChangedWritesNothing) {
  const BakeReport first = bake();
  ASSERT_TRUE(first.ok()) << first.errors.front();
  // The count is of jobs, not files: a picture's job writes both its plain and its @2x image, and
  // the sheet's job writes an image and an index.
  EXPECT_EQ(first.baked, 3);  // two pictures and the sheet
  for (const char* name : {"images/ui/a.png", "images/ui/a@2x.png", "images/ui/b.png",
                           "sheets/ui.png", "sheets/ui.json"}) {
    EXPECT_TRUE(baked(name)) << name;
  }
  const auto before = stamps();
  // File times can be coarse. Without the pause, a file written again at once might keep the same
  // time and the rewrite would go unseen.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const BakeReport second = bake();
  EXPECT_EQ(second.baked, 0);
  EXPECT_EQ(second.upToDate, 3);
  EXPECT_EQ(stamps(), before);
}

TEST_F(BakeTest, AChangeBakesWhatReadsItAndADeletionRemovesItsOutputs) {
  ASSERT_TRUE(bake().ok());
  write("art/ui/b.svg", square("@ink"));
  EXPECT_EQ(bake().baked, 2);  // b and the sheet, not a

  write("res/palette.json", R"({"colours": {"ink": "#000000", "gold": "#ffcc00"}})");
  EXPECT_EQ(bake().baked, 3);  // every job reads the palette

  fs::remove(root_ / "art/ui/b.svg");
  const BakeReport afterDelete = bake();
  EXPECT_EQ(afterDelete.removed, 2);
  EXPECT_EQ(afterDelete.baked, 1);  // the sheet, now without b
  EXPECT_FALSE(baked("images/ui/b.png"));
  EXPECT_TRUE(baked("images/ui/a.png"));

  fs::remove(root_ / "baked/images/ui/a@2x.png");  // an output lost by hand is made again
  // Only the job for a runs. The sheet is left alone, because its own outputs are there and none
  // of its sources changed.
  EXPECT_EQ(bake().baked, 1);
  EXPECT_TRUE(baked("images/ui/a@2x.png"));
}

TEST_F(BakeTest, SheetsIndexFramesByTheirPictureNamesWithSlices) {
  ASSERT_TRUE(bake().ok());
  const auto text = readFile(root_ / "baked/sheets/ui.json");
  ASSERT_TRUE(text);
  const Value sheet = parseJson(*text).value();
  EXPECT_EQ(sheet["image"].text(), "ui.png");
  // Frames are keyed by the name of the baked picture, not by its svg source. The reference points
  // into sheet, which has to stay alive while a and b are in use.
  const Value& a = sheet["frames"]["images/ui/a.png"];
  EXPECT_EQ(a["w"].toInt(), 20);
  EXPECT_EQ(a["h"].toInt(), 10);
  // Rendering the list as text compares its length, order and numbers in one step.
  EXPECT_EQ(describe(a["slice"]), "[4, 3, 4, 3]");
  const Value& b = sheet["frames"]["images/ui/b.png"];
  EXPECT_FALSE(b.has("slice"));
  // Packed apart, with padding between them.
  const bool apart = a["x"].toInt() >= b["x"].toInt() + 20 ||
                     b["x"].toInt() >= a["x"].toInt() + 20 ||
                     a["y"].toInt() >= b["y"].toInt() + 10 || b["y"].toInt() >= a["y"].toInt() + 10;
  // Two boxes are clear of each other if one starts at or past the other's end on either axis.
  // Touching edges pass here; the gap between pictures is measured in the SheetPacking test.
  EXPECT_TRUE(apart);
}

TEST_F(BakeTest, FaultsNameTheFileAndAFailedInputIsTriedAgain) {
  write("art/ui/b.svg", square("@nope"));
  const BakeReport report = bake();
  ASSERT_FALSE(report.ok());
  bool named = false;
  for (const std::string& e : report.errors) {
    // One bad picture can bring more than one error, as the sheet fails with it, so the message
    // may stand anywhere in the list.
    named = named || e.find("art/ui/b.svg: unknown palette colour 'nope'") != std::string::npos;
  }
  EXPECT_TRUE(named) << report.errors.front();
  EXPECT_TRUE(baked("images/ui/a.png"));  // the others still bake
  write("art/ui/b.svg", square("@gold"));
  const BakeReport fixed = bake();
  EXPECT_TRUE(fixed.ok());
  // A failed job is not taken as up to date, while a, which baked the first time, is not done
  // again.
  EXPECT_EQ(fixed.baked, 2);  // b and the sheet that failed with it
}

TEST(Palette, RejectsBadColoursAndFillsRoles) {
  // A colour has to be given as hex digits, so the word "red" is refused; the next line refuses a
  // name with a capital letter.
  EXPECT_FALSE(Palette::parse(R"({"colours": {"ink": "red"}})"));
  EXPECT_FALSE(Palette::parse(R"({"colours": {"Ink": "#000000"}})"));
  auto palette = Palette::parse(R"({"colours": {"ink": "#000000", "cloth_blue": "#0000ff"}})");
  ASSERT_TRUE(palette);
  // Roles come first because a role may stand for a palette name: $cloth becomes @cloth_blue here,
  // and apply then turns that into #0000ff along with @ink into #000000.
  auto roles = Palette::applyRoles("fill=\"$cloth\" stroke=\"@ink\"", {{"cloth", "@cloth_blue"}});
  ASSERT_TRUE(roles);
  EXPECT_EQ(*palette->apply(*roles), "fill=\"#0000ff\" stroke=\"#000000\"");
  // An @ followed by a digit or a space does not begin a colour name, so file names with @2x pass
  // through unchanged instead of failing as unknown colours.
  EXPECT_EQ(*palette->apply("a@2x.png email@ 5"), "a@2x.png email@ 5");  // not names
  // A role that has no value given is a fault and is not left in the text.
  EXPECT_FALSE(Palette::applyRoles("$hat", {}));
}

TEST(Glob, MatchesWithinAndAcrossFolders) {
  struct Case {
    const char* pattern;
    const char* path;
    bool match;
  };
  for (const Case& c :
       {Case{"art/**/*.svg", "art/ui/a.svg", true}, Case{"art/**/*.svg", "art/a.svg", true},
        Case{"art/**/*.svg", "art/ui/deep/a.svg", true}, Case{"art/*.svg", "art/ui/a.svg", false},
        Case{"art/ui/btn_*.svg", "art/ui/btn_red.svg", true},
        Case{"art/ui/btn_*.svg", "art/ui/panel.svg", false},
        Case{"art/parts/**", "art/parts/biped/head.svg", true},
        Case{"art/?.svg", "art/ab.svg", false}}) {
    EXPECT_EQ(globMatch(c.pattern, c.path), c.match) << c.pattern << " " << c.path;
  }
}

TEST(SheetPacking, FitsEveryPictureWithoutOverlapOrRefusesToGrowTooLarge) {
  std::vector<PackedRect> sizes;
  sizes.reserve(40);
  // The sizes vary but are the same on every run, so a failure can be repeated. Widths run from 10
  // to 59 and heights from 8 to 47; picture 3 is 31 by 47.
  for (int i = 0; i < 40; ++i) sizes.push_back({0, 0, 10 + (i * 7) % 50, 8 + (i * 13) % 40});
  std::vector<PackedRect> placed;
  int width = 0, height = 0;
  ASSERT_TRUE(packShelves(sizes, 2, 4096, placed, width, height));
  for (size_t i = 0; i < placed.size(); ++i) {
    // The padding of 2 is also kept between a picture and the right and bottom edges of the sheet.
    EXPECT_LE(placed[i].x + placed[i].w + 2, width);
    EXPECT_LE(placed[i].y + placed[i].h + 2, height);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const PackedRect& a = placed[i];
      const PackedRect& b = placed[j];
      // Each box is widened by the padding to the right and downwards, so a gap under 2 counts as
      // an overlap. Beside a box at x 0 with width 10, the next may start at 12 but not at 11.
      const bool overlap =
          a.x < b.x + b.w + 2 && b.x < a.x + a.w + 2 && a.y < b.y + b.h + 2 && b.y < a.y + a.h + 2;
      EXPECT_FALSE(overlap) << i << " and " << j;
    }
  }
  // A picture 5000 wide cannot fit under the limit of 4096, and the packer answers false instead
  // of exceeding it.
  EXPECT_FALSE(packShelves({{0, 0, 5000, 10}}, 2, 4096, placed, width, height));
}

}  // namespace
}  // namespace hm::bake
