// The configuration the realm serves in each language: the language file's texts over the
// neutral numbers, merged field by field through nested records.
#include <gtest/gtest.h>

#include <fstream>

#include "realm/RealmContent.h"
#include "support/TempDir.h"

namespace hm::realm::test {

namespace {

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

TEST(RealmContentTest, LanguageTextsKeepTheNumbersBesideThemInNestedRecords) {
  const hm::test::TempDir dir("realm_content");
  std::filesystem::copy(RealmContent::defaultFolder(), dir.path(),
                        std::filesystem::copy_options::recursive);
  writeFile(dir.path() / "game_config.json",
            R"({"boss_config": {"world": {"name": "", "hp": 500, "cooldown": 60},
                                "guild": {"hp": 70}},
                "gift": [1, 2, 3], "rate": 4})");
  writeFile(dir.path() / "zh_CN" / "config.json",
            R"({"boss_config": {"world": {"name": "恶龙"}}, "gift": [9], "title": "城堡"})");

  auto loaded = RealmContent::load(dir.path());
  ASSERT_TRUE(loaded) << loaded.error();
  for (const char* locale : {"zh_CN", "zh_TW"}) {
    SCOPED_TRACE(locale);
    const Value& config = (*loaded)->config(locale);
    const Value& world = config["boss_config"]["world"];
    EXPECT_EQ(world["hp"].toInt(), 500);
    EXPECT_EQ(world["cooldown"].toInt(), 60);
    EXPECT_FALSE(world["name"].text().empty());
    EXPECT_EQ(config["boss_config"]["guild"]["hp"].toInt(), 70);
    // A list is replaced whole, and fields of only one side are kept.
    EXPECT_EQ(config["gift"], Value(ValueList{9}));
    EXPECT_EQ(config["rate"].toInt(), 4);
    EXPECT_FALSE(config["title"].text().empty());
  }
  EXPECT_EQ((*loaded)->config("zh_CN")["boss_config"]["world"]["name"].text(), "恶龙");
}

TEST(RealmContentTest, TheShippedWorldBossKeepsItsFiguresUnderItsName) {
  auto loaded = RealmContent::load(RealmContent::defaultFolder());
  ASSERT_TRUE(loaded) << loaded.error();
  const Value& world = (*loaded)->config("zh_CN")["boss_config"]["world"];
  EXPECT_EQ(world["name"].text(), "深渊魔龙");
  EXPECT_GT(world["hp"].toInt(), 0);
  EXPECT_GT(world["level"].toInt(), 0);
  EXPECT_GT(world["cooldown"].toInt(), 0);
}

// The announcement banner's fixed words come with the configuration, so they follow the
// player's language as the rest of it does.
TEST(RealmContentTest, AnnouncementTemplatesSpeakThePlayersLanguage) {
  auto loaded = RealmContent::load(RealmContent::defaultFolder());
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ((*loaded)->config("zh_CN")["marquee"]["hero"][1].text(), "在酒馆招募到了");
  EXPECT_EQ((*loaded)->config("zh_TW")["marquee"]["hero"][1].text(), "在酒館招募到了");
  EXPECT_EQ((*loaded)->config("zh_TW")["marquee"]["hero"][0]["key"].text(), "name");
}

}  // namespace

}  // namespace hm::realm::test
