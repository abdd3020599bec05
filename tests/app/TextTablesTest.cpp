// The text tables: loading split files, a patch replacing a file, keys given twice, missing
// keys, and the formatting utilities that read them.
#include <gtest/gtest.h>

#include <fstream>

#include "app/frame/DatetimeFormator.h"
#include "app/frame/StringFormator.h"
#include "app/frame/TextTables.h"
#include "base/SearchPaths.h"
#include "support/LogCheck.h"
#include "support/TempDir.h"

namespace hm {
namespace {

// Writes small JSON files into a temporary directory, points the search paths at it, loads
// everything into one TextTables and reads it back through the typed lookups. The roots must be
// set before load, and load must succeed before the lookups mean anything; one test skips the
// files and hands a built Value to addFile. An expected log message is announced to the log check
// before the lookup that causes it. Another test loads the repository's own zh_CN tables to pin
// their wording, and the last two cover the string and remaining-time formatters.
void write(const std::filesystem::path& file, const std::string& text) {
  // An ofstream does not create directories, so without this the open would fail silently and the
  // text would be lost.
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before load reads it.
  std::ofstream(file) << text;
}

class TextTablesTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the log check outlives the tables and the
  // directory.
  test::LogCheck log_;
  test::TempDir dir_{"texts"};
  SearchPaths paths_;
  TextTables texts_;
};

TEST_F(TextTablesTest, FilesOfEveryRootMergeAndAnEarlierRootReplacesAFileOfTheSameName) {
  write(dir_.path() / "patch/texts/login.json", R"({"msg_data": {"HELLO": "patched"}})");
  write(dir_.path() / "shipped/texts/login.json", R"({"msg_data": {"HELLO": "shipped"}})");
  // Only the second root has this file, so its values show that a root after the patch is still
  // read.
  write(dir_.path() / "shipped/texts/common.json",
        R"({"tips": {"TIME": ["天", "小时", "分钟"]}, "colors": {"GOLD": [255, 196, 37, 255]},
            "ui": {"AlertView": {"btnOk": "确定"}}})");
  // The order is the precedence: for texts/login.json the patch root comes first and wins.
  paths_.setRoots({dir_.path() / "patch", dir_.path() / "shipped"});

  ASSERT_TRUE(texts_.load(paths_));
  EXPECT_EQ(texts_.msg("HELLO"), "patched");
  // List entries count from 1, so entry 2 of the three units is the hour.
  EXPECT_EQ(texts_.listItem(TextTable::Tips, "TIME", 2), "小时");
  EXPECT_EQ(texts_.color("GOLD"), (Color{255, 196, 37, 255}));
  ASSERT_NE(texts_.uiText("AlertView", "btnOk"), nullptr);
  EXPECT_EQ(*texts_.uiText("AlertView", "btnOk"), "确定");
  EXPECT_EQ(texts_.uiText("AlertView", "lblTitle"), nullptr);
}

TEST_F(TextTablesTest, AKeyGivenByTwoFilesNamesBoth) {
  // The two files share a root but not a name, so neither replaces the other and GOLD collides
  // within tips.
  write(dir_.path() / "texts/a.json", R"({"tips": {"GOLD": "金币"}})");
  write(dir_.path() / "texts/b.json", R"({"tips": {"GOLD": "金子"}})");
  paths_.setRoots({dir_.path()});
  const Status loaded = texts_.load(paths_);
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("texts/a.json"), std::string::npos) << loaded.error();
  EXPECT_NE(loaded.error().find("texts/b.json"), std::string::npos) << loaded.error();
}

TEST_F(TextTablesTest, AMissingKeyOrListEntryIsReportedAndReadsEmpty) {
  ASSERT_TRUE(texts_.addFile("t.json", Value{{"tips", Value{{"TIME", Value::list({"天"})}}}}));
  log_.expect("missing msg_data key \"NOPE\"");
  EXPECT_EQ(texts_.msg("NOPE"), "");
  log_.expect("entry 3 of \"TIME\"");
  EXPECT_EQ(texts_.listItem(TextTable::Tips, "TIME", 3), "");
}

TEST_F(TextTablesTest, TheShippedTablesLoad) {
  paths_.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN"});
  ASSERT_TRUE(texts_.load(paths_));
  // The 12 takes the place of %d in the template that the list below pins.
  EXPECT_EQ(texts_.formatMsg("TEAM_LEVEL_UP_TEXT", {12}), "战队等级达到12级");
  // Messages whose simplified wording is fixed: every one of them, exactly as written.
  const std::pair<const char*, const char*> fixed[] = {
      {"HTTP_STATUS_ERROR_0", "服务器连接失败！"},
      {"AMFPHP_INVALID", "服务器解析失败！"},
      {"APPLICATION_VERSION", "当前版本：%s build %s"},
      {"USERNAME_IS_NULL", "请输入用户名！"},
      {"PASSWORD1_IS_NULL", "请输入密码！"},
      {"PASSWORD2_IS_NULL", "请输入验证密码！"},
      {"PASSWORD1_2_NOT_EQUAL", "两次输入的密码不同，请重新输入！"},
      {"ALERT_BUTTON_TEXT_OK", "确认"},
      {"ALERT_BUTTON_TEXT_EXIT", "退出"},
      {"ALERT_BUTTON_TEXT_RETRY", "重试"},
      {"ALERT_BUTTON_TEXT_MODIFY", "修改"},
      {"ALERT_BUTTON_TEXT_DISMISS", "解散"},
      {"ALERT_BUTTON_TEXT_CANCEL", "取消"},
      {"ALERT_BUTTON_TEXT_CHARGE", "去充值"},
      {"LEVEL_STRING", "等级：%d"},
      {"TEAM_LEVEL_UP_TEXT", "战队等级达到%d级"},
      {"AREA_DESC", "第%d区排行榜"},
      {"REALM_DESC", "当前位于第%d区S%d服务器"},
      {"FIRST_PAY_ADD", "首次充值加送"},
      {"CASTLE_VIP_NOT", "已经无法再占领领主塔，"},
      {"BY_CHARGE", "VIP等级不足，是否充值？"},
      {"CASTLE_LEAVE", "离开领主塔需要花费%d钻石，是否离开？"},
      {"MESSAGE_IS_NULL", "说话内容为空！"},
      {"GUILD_APPLY_SUCCESS", "军团申请成功！"},
  };
  // msg gives the stored text with %d and %s still in it; only formatMsg fills them.
  for (const auto& [key, text] : fixed) EXPECT_EQ(texts_.msg(key), text) << key;
  const std::tuple<const char*, const char*, const char*> fixedUi[] = {
      {"BossView", "lblAllRank", "全体排名"},
      {"BossView", "btnGo", "开始战斗"},
  };
  for (const auto& [screen, widget, text] : fixedUi) {
    const std::string* shown = texts_.uiText(screen, widget);
    ASSERT_NE(shown, nullptr) << screen << "." << widget;
    EXPECT_EQ(*shown, text) << screen << "." << widget;
  }
}

TEST(StringFormator, FillsEveryOccurrenceOfEachNumberedPlaceholder) {
  struct Case {
    const char* tmpl;
    std::vector<Value> values;
    const char* expected;
  };
  // Placeholders count from 1: with 5 and 7, both {1} become 5 and {2} becomes 7.
  const Case cases[] = {
      {"{1}/{2}/{1}", {5, 7}, "5/7/5"},
      {"no placeholders", {1}, "no placeholders"},
      {"{1}{2}", {Value(), "b"}, "{1}b"},  // an absent value leaves its placeholder
      {"{1}", {"{1}{1}"}, "{1}{1}"},       // a value is not filled again
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringFormator::format(c.tmpl, c.values), c.expected) << c.tmpl;
  }
}

TEST(DatetimeFormator, TakesTheLargestWholeUnitAndAtLeastOneMinute) {
  test::LogCheck log;
  TextTables texts;
  ASSERT_TRUE(texts.addFile("t.json",
                            Value{{"tips", Value{{"TIME", Value::list({"天", "小时", "分钟"})}}}}));
  struct Case {
    int64_t seconds;
    int64_t count;
    const char* unit;
  };
  // 3 * 86400 + 5 seconds hold three whole days and the 5 are dropped; 59, 0 and -5 hold no whole
  // minute and are raised to one.
  const Case cases[] = {{86400, 1, "天"}, {3 * 86400 + 5, 3, "天"}, {3600, 1, "小时"},
                        {120, 2, "分钟"}, {59, 1, "分钟"},          {0, 1, "分钟"},
                        {-5, 1, "分钟"}};
  for (const Case& c : cases) {
    const RemainingTime left = DatetimeFormator::remainActivityDateTime(c.seconds, texts);
    EXPECT_EQ(left.count, c.count) << c.seconds;
    EXPECT_EQ(left.unit, c.unit) << c.seconds;
  }
}

}  // namespace
}  // namespace hm
