// The figure stage on a tiny rig: a recipe becomes a rig on its base with the recipe's own
// proportions and clips, a sheet with its @2x twin laid out alike, and, for a unit, two
// portraits posed from the same parts; pictures beside a recipe are not baked as loose ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BakeProject.h"
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "tools/bake/Palette.h"
#include "tools/bake/Stage.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

// Zero by default, so a file that cannot be read compares unequal to each size the tests expect.
// The defaulted comparison lets EXPECT_EQ check width and height together.
struct PngSize {
  int width = 0, height = 0;
  bool operator==(const PngSize&) const = default;
};

// The size from the PNG's header, which follows the eight-byte signature.
PngSize pngSize(const fs::path& file) {
  const std::string bytes = readFile(file).value_or("");
  // Signature 8 bytes, chunk length 4, chunk type 4, then width and height at 4 each: 24 in all. A
  // missing file arrives here as an empty string and leaves as 0 × 0 instead of being indexed past
  // its end.
  if (bytes.size() < 24) return {};
  const auto at = [&](size_t i) {
    // Big-endian, high byte first. The step through unsigned char matters: a width of 200 has the
    // low byte 0xC8, which a signed char holds as -56, and OR-ing that in would set all the upper
    // bits.
    return static_cast<int>(static_cast<unsigned char>(bytes[i])) << 24 |
           static_cast<int>(static_cast<unsigned char>(bytes[i + 1])) << 16 |
           static_cast<int>(static_cast<unsigned char>(bytes[i + 2])) << 8 |
           static_cast<int>(static_cast<unsigned char>(bytes[i + 3]));
  };
  return {at(16), at(20)};
}

// Each test gets a project that already holds this palette, rig, shared parts and the Blob recipe.
// A test adds files or writes over these before it calls bake().
class FigureBakeTest : public BakeProject {
 protected:
  FigureBakeTest() : BakeProject("figure", 2) {
    write("res/palette.json", R"({"colours": {"ink": "#102030", "red": "#cc2020",
                                  "blue": "#2040cc"}})");
    // The tests look bones up by position, root 0, body 1, head 2, so a bone added in front of
    // these shifts their indices.
    write("res/rigs/blob.json", R"({"rig": 1, "name": "blob", "clipSet": "blob",
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 30},
                  {"name": "head", "parent": "body", "y": 40}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "head", "bone": "head", "attachment": "head"}],
        "skins": {"default": {}}})");
    write("res/rigs/clips/blob.json", R"({"stand": {"bones": {"head": {"rotate": [[0, 10]]}}}})");
    // The pivot is the middle of the bottom edge, 20 of 40 across and 60 of 60 down. The "$cloth"
    // fill gets its colour from the recipe's "colours", so one part can serve several figures.
    write("art/parts/blob/body.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40"
        height="60" data-pivot="20 60"><rect width="40" height="60" fill="$cloth"/></svg>)");
    write("art/parts/blob/head.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50"
        height="50" data-pivot="25 45"><circle cx="25" cy="25" r="24" fill="@ink"/></svg>)");
    // "blob/body" names a shared picture under art/parts, while "./face" names the one beside this
    // recipe. Only the body's scale is changed, which leaves the head bone to show that untouched
    // values come from the base rig.
    write("art/units/Blob/figure.json", R"({"rig": "blob",
        "parts": {"body": "blob/body", "head": "./face"},
        "colours": {"cloth": "@red", "cloth_shade": "@blue"},
        "bones": {"body": {"scale": [1.2, 1]}},
        "clips": {"skill0": {"duration": 0.5, "events": [[0.2, "loop", 2]]}},
        "events": {"loop": {"int": 2}}})");
    write("art/units/Blob/face.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50"
        height="50"><circle cx="25" cy="25" r="24" fill="@blue"/></svg>)");
  }
  fs::path baked(const std::string& name) { return root_ / "baked" / name; }
};

TEST_F(FigureBakeTest, AUnitBakesItsRigSheetTwinAndPortraits) {
  const BakeReport report = bake();
  // The message is evaluated only when the assertion fails, that is when the error list is not
  // empty, so front() has an element to return.
  ASSERT_TRUE(report.ok()) << report.errors.front();

  const Value rig = parseJson(readFile(baked("rigs/heroes/Blob.json")).value_or("")).value();
  EXPECT_EQ(rig["base"].text(), "blob");
  EXPECT_EQ(rig["sheet"].text(), "sheets/heroes/Blob.json");
  EXPECT_DOUBLE_EQ(rig["bones"][1]["scale"][0].number(), 1.2);  // the recipe's proportions
  EXPECT_DOUBLE_EQ(rig["bones"][2]["y"].number(), 40);          // the rest from the base
  // An event is written as time, name, number: index 2 of [0.2, "loop", 2] is the number.
  EXPECT_EQ(rig["clips"]["skill0"]["events"][0][2].toInt(), 2);
  EXPECT_EQ(rig["events"]["loop"]["int"].toInt(), 2);
  const Value& head = rig["skins"]["default"]["head"]["head"];
  // The region is called after the slot, "head", although the recipe filled that slot from a
  // picture named "face".
  EXPECT_EQ(head["region"].text(), "images/heroes/Blob/head.png");

  const Value sheet = parseJson(readFile(baked("sheets/heroes/Blob.json")).value_or("")).value();
  EXPECT_DOUBLE_EQ(sheet["density"].number(), 1);
  // The sheet's own size depends on how the parts are packed, so it is only required not to be
  // empty; the twin must then be exactly double in both directions.
  const PngSize plain = pngSize(baked("sheets/heroes/Blob.png"));
  EXPECT_GT(plain.width, 0);
  EXPECT_EQ(pngSize(baked("sheets/heroes/Blob@2x.png")),
            (PngSize{plain.width * 2, plain.height * 2}));

  // Portraits lie under "heros" and "heros_half", spelled unlike the "heroes" of the rig, sheet
  // and regions. The paths have to match letter for letter.
  EXPECT_EQ(pngSize(baked("images/heros/Blob.png")), (PngSize{100, 100}));
  EXPECT_EQ(pngSize(baked("images/heros/Blob@2x.png")), (PngSize{200, 200}));
  EXPECT_EQ(pngSize(baked("images/heros_half/Blob.png")), (PngSize{200, 240}));
  EXPECT_EQ(pngSize(baked("images/heros_half/Blob@2x.png")), (PngSize{400, 480}));
  EXPECT_FALSE(fs::exists(baked("images/units/Blob/face.png")));  // a part, not a picture
}

// Two loose pictures draw the line: glow.svg shares a folder with a figure.json and gets no
// picture of its own, while land_magma.svg lies outside such a folder and does. The figure's path
// below art/effects, "hits/spark", is kept under rigs and sheets.
TEST_F(FigureBakeTest, AnEffectFigureKeepsItsFolderAndHasNoPortrait) {
  write("art/effects/hits/spark/figure.json", R"({"rig": "blob",
      "parts": {"body": "blob/body", "head": "blob/head"}, "colours": {"cloth": "@red"}})");
  write("art/effects/hits/spark/glow.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"
      width="4" height="4"><rect width="4" height="4" fill="@red"/></svg>)");
  write("art/effects/land_magma.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"
      width="4" height="4"><rect width="4" height="4" fill="@red"/></svg>)");
  const BakeReport report = bake();
  ASSERT_TRUE(report.ok()) << report.errors.front();
  EXPECT_TRUE(fs::exists(baked("rigs/effects/hits/spark.json")));
  EXPECT_TRUE(fs::exists(baked("sheets/effects/hits/spark@2x.png")));
  EXPECT_FALSE(fs::exists(baked("images/heros/spark.png")));
  EXPECT_FALSE(fs::exists(baked("images/effects/hits/spark/glow.png")));
  EXPECT_TRUE(fs::exists(baked("images/effects/land_magma.png")));
}

TEST_F(FigureBakeTest, AFaultNamesTheSlotOrBone) {
  // Replaces the fixture's recipe. The rig has the slots "body" and "head" only, so "tail" cannot
  // be placed.
  write("art/units/Blob/figure.json", R"({"rig": "blob", "parts": {"tail": "blob/body"}})");
  BakeReport report = bake();
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.errors.front().find("rig 'blob' has no slot 'tail'"), std::string::npos)
      << report.errors.front();
  // The part is valid this time, which leaves the unknown bone as the fault to report. The test
  // reads only the first error, so a second mistake in this recipe could hide the one it is after.
  write("art/units/Blob/figure.json",
        R"({"rig": "blob", "parts": {"head": "blob/head"}, "bones": {"wing": {"y": 2}}})");
  report = bake();
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.errors.front().find("rig 'blob' has no bone 'wing'"), std::string::npos)
      << report.errors.front();
}

}  // namespace
}  // namespace hm::bake
