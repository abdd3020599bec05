// The configuration the realm serves in each language: the language file's texts over the
// neutral numbers, merged field by field through nested records.
#include <gtest/gtest.h>

#include <fstream>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "realm/RealmContent.h"
#include "support/TempDir.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"

namespace hm::realm::test {

namespace {

// The hero row the guild boss fights as.
constexpr int kGuildBossHero = 302;

Value readJson(const std::filesystem::path& file) {
  const auto text = readFile(file);
  if (!text) return {};
  auto parsed = parseJson(*text);
  return parsed ? *parsed : Value();
}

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

// The guild boss goes by one name wherever a player meets it: the configuration the realm
// serves, the guild screens' own text and the hero row its fight fields.
TEST(RealmContentTest, TheGuildBossHasOneNameInEveryLanguage) {
  auto loaded = RealmContent::load(RealmContent::defaultFolder());
  ASSERT_TRUE(loaded) << loaded.error();
  const HeroRow* row = (*loaded)->heroes().hero(kGuildBossHero);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ((*loaded)->config("zh_CN")["boss_config"]["guild"]["name"].text(), row->getName());

  const std::filesystem::path source(HM_SOURCE_DIR);
  const std::filesystem::path baked(HM_BAKED_DIR);
  const std::pair<const char*, std::filesystem::path> languages[] = {
      {"zh_CN", source / "languages" / "zh_CN"}, {"zh_TW", baked / "languages" / "zh_TW"}};
  for (const auto& [locale, folder] : languages) {
    SCOPED_TRACE(locale);
    const Value texts = readJson(folder / "texts" / "guild.json");
    const Value heroes = readJson(folder / "tables" / "basic_heros.json");
    const std::string name = (*loaded)->config(locale)["boss_config"]["guild"]["name"].text();
    EXPECT_NE(name.find(std::string(locale) == "zh_CN" ? "兽人" : "獸人"), std::string::npos)
        << name << ": the boss is drawn as an orc";
    EXPECT_EQ(texts["msg_data"]["GUILD_BOSS_NAME"].text(), name);
    EXPECT_EQ(heroes["id" + std::to_string(kGuildBossHero)][1].text(), name);
  }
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
