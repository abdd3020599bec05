/*
 * Checks how content tables are found and refused and how screen expressions are evaluated, on
 * small inputs made up in the tests. Malformed door tables are written to a temporary language
 * folder and loaded through DoorTable, whose error has to point to the fault. A second set of
 * folders shows which layer a table is read from. Temporary roots carry the process id, so test
 * processes running side by side do not share them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/SearchPaths.h"
#include "tables/content/DoorTable.h"
#include "tables/content/GuideStep.h"
#include "tables/content/ScreenExpr.h"
#include "tables/content/TableFolders.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A language folder in a temporary root, holding the given tables.
class ScratchTables {
 public:
  // Clears what an earlier run with the same process id may have left. The path is the same for
  // each instance in a process, so just one may be alive at a time: a second would wipe the first
  // one's tables.
  ScratchTables()
      : root_(fs::temp_directory_path() / ("hm_content_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "languages/zh_CN/tables");
  }
  ~ScratchTables() { fs::remove_all(root_); }
  // A failed ASSERT leaves this helper alone and marks the test as failed; the calling test runs
  // on.
  void write(const std::string& name, const std::string& json) {
    ASSERT_TRUE(writeFileAtomically(root_ / "languages/zh_CN/tables" / (name + ".json"), json));
  }
  TableFolders folders() const { return TableFolders::forLanguage({root_}, "zh_CN"); }

 private:
  fs::path root_;
};

// name and loots are pasted in as raw JSON, so the caller brings the quotes: "\"a\"" gives a text,
// while "7" gives a number and thereby a type error.
std::string doorRow(int id, int sort, const std::string& name,
                    const std::string& loots = "\"3 1\"") {
  return R"({"id": )" + std::to_string(id) + R"(, "sort": )" + std::to_string(sort) +
         R"(, "name": )" + name +
         R"(, "desc": "", "req_level": 20, "action_point": 6, "background": 1, "show_loots": )" +
         loots + R"(, "show_npc": "1 2,3"})";
}

TEST(ContentTableErrors, NameTheFileTheRowAndTheField) {
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"[[" + doorRow(1, 1, "\"a\"") + "," + doorRow(1, 2, "7") + "]]",
       "basic_door.json, door 1, row 2, field name: expected text, got 7"},
      {"[[" + doorRow(1, 1, "\"a\"") + "],[" + doorRow(1, 1, "\"b\"") + "]]",
       "basic_door.json, door 2, row 1, field id: expected 2, the group's position, got 1"},
      {"[[" + doorRow(1, 2, "\"a\"") + "]]",
       "basic_door.json, door 1, row 1, field sort: expected 1, the row's position, got 2"},
      {"[[3]]", "basic_door.json, door 1, row 1: expected a row"},
      {"[[" + doorRow(1, 1, "\"a\"", "\"1 5021,1 x\"") + "]]",
       "basic_door.json, door 1, row 1, field show_loots: entry \"1 x\" holds something not a "
       "number"},
      {"[[" + doorRow(1, 1, "\"a\"", "\"7 1\"") + "]]",
       "field show_loots: entry \"7 1\" has no such type"},
      {"{\"a\": 1}", "basic_door.json: expected a list"},
      {"[[", "basic_door.json"},  // unreadable JSON names its file too
  };
  // The scratch folder is made anew in each round, so no table from one case reaches the next. The
  // expected text is searched for within the error because some cases give just a part of it.
  for (const auto& c : cases) {
    ScratchTables scratch;
    scratch.write("basic_door", c.json);
    const auto table = DoorTable::load(scratch.folders());
    ASSERT_FALSE(table.ok()) << c.json;
    EXPECT_NE(table.error().find(c.error), std::string::npos) << table.error();
  }
  // With no table written at all, the error still has to name the file.
  ScratchTables empty;
  const auto missing = DoorTable::load(empty.folders());
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("basic_door.json"), std::string::npos);
}

TEST(TableFolders, TheFirstFolderHoldingATableWins) {
  const fs::path root = fs::temp_directory_path() / ("hm_folders_" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* layer : {"patch", "shipped"})
    fs::create_directories(root / layer / "languages/zh_TW/tables");
  ASSERT_TRUE(writeFileAtomically(root / "patch/languages/zh_TW/tables/a.json", "[1]"));
  ASSERT_TRUE(writeFileAtomically(root / "shipped/languages/zh_TW/tables/a.json", "[2]"));
  ASSERT_TRUE(writeFileAtomically(root / "shipped/languages/zh_TW/tables/b.json", "[3]"));
  const auto folders = TableFolders::forLanguage({root / "patch", root / "shipped"}, "zh_TW");
  EXPECT_EQ((*folders.load("a"))[0].toInt(), 1);
  EXPECT_EQ((*folders.load("b"))[0].toInt(), 3);
  EXPECT_FALSE(folders.load("c").ok());
  // From the tables folder this path leads back to a.json, which exists, so the load has to fail
  // because of the name and not for want of a file.
  EXPECT_FALSE(folders.load("../tables/a").ok());
  fs::remove_all(root);
}

TEST(ScreenExpr, FollowsTheScreenShape) {
  const struct {
    const char* text;
    ScreenSize screen;
    double value;
  } cases[] = {
      {"121 + (W - 960) / 2", {1136, 640}, 209},
      {"350 + (H - 640) / 2", {960, 720}, 390},
      {"128 + (W - 690) / 2", {1136, 640}, 351},
      {"W - 355", {1136, 640}, 781},
      {"(H - 640) / 2 + 230", {1136, 640}, 230},
      {"H - 45", {960, 640}, 595},
      {"W / 2", {1136, 640}, 568},
      {"H - 640 + 301", {960, 720}, 381},
      {"-5 * 2 + W * 0", {960, 640}, -10},
  };
  // W and H stand for the screen's width and height. At width 1136 the first case is 121 + (1136 -
  // 960) / 2 = 121 + 88 = 209. The last one covers a leading minus.
  for (const auto& c : cases) {
    const auto e = ScreenExpr::parse(c.text);
    ASSERT_TRUE(e.ok()) << e.error();
    EXPECT_DOUBLE_EQ(e->evaluate(c.screen), c.value) << c.text;
  }
  // In order: nothing at all, a missing operand, an open bracket, an unknown name, two operands
  // without an operator, and an unknown character.
  for (const char* bad : {"", "W +", "(W", "X", "W W", "3 $ 4"})
    EXPECT_FALSE(ScreenExpr::parse(bad).ok()) << bad;
}

}  // namespace
}  // namespace hm
