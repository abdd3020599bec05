// The hero, skill and buff tables, fates, relations, skins and stage-ups, as loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/SearchPaths.h"
#include "tables/HeroCatalog.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Loads the catalog once, on the first call, and shares it among the tests. A failed load is
// recorded against the test that made that call, and an empty catalog stands in so that there is
// still something to refer to. The static keeps the catalog alive, so references and row pointers
// taken from it stay valid through the run.
const HeroCatalog& tables() {
  static const auto loaded = [] {
    auto result = HeroCatalog::load(fs::path(HM_SOURCE_DIR) / "languages/zh_CN/tables");
    if (!result) ADD_FAILURE() << result.error();
    return result ? *result : std::make_shared<const HeroCatalog>();
  }();
  return *loaded;
}

TEST(HeroTables, RowsFollowTheIdPlan) {
  EXPECT_EQ(tables().heroIds().size(), 95u);
  for (int id : tables().heroIds()) {
    const HeroRow& row = *tables().hero(id);
    EXPECT_EQ(row.getId(), id);
    // The first fate repeats the hero's type, and the loop below requires fates 4 to 6 to be 0.
    EXPECT_EQ(row.getFate(1), row.getType()) << id;
    for (int i = 4; i <= 6; ++i) {
      EXPECT_EQ(row.getFate(i), 0) << id;
    }
    EXPECT_NE(row.getAttack(), nullptr) << id;
    // Ids up to 30 are the heroes, with list 1, a chip id equal to their own and all six slots
    // filled. The other rows have 0 for both, and those from 400 up also lack a main skill. Ids
    // between the two groups get only the common checks.
    const bool hero = id <= 30;
    EXPECT_EQ(row.getList(), hero ? 1 : 0) << id;
    EXPECT_EQ(row.getChipId(), hero ? id : 0) << id;
    if (hero) {
      for (int s = 0; s < 6; ++s) {
        EXPECT_NE(row.slot(s), nullptr) << id;
      }
      // Skill ids derive from the hero's id: hero 8 has attack 80 and main skill 81. The skill at
      // index i ends one higher than i, so index 4 of hero 10 is 105.
      EXPECT_EQ(row.getMainSkill()->getId(), 10 * id + 1);
      EXPECT_EQ(row.getAttack()->getId(), 10 * id);
      EXPECT_GE(row.getGender(), 1);
    } else if (id >= 400) {
      EXPECT_EQ(row.getMainSkill(), nullptr) << id;
      EXPECT_NE(row.getSkillByIndex(1), nullptr) << id;
    }
  }
  EXPECT_EQ(tables().hero(460), nullptr);
  EXPECT_EQ(tables().hero(0), nullptr);
}

TEST(HeroTables, NamedRowsOfTheData) {
  const HeroRow& npc = *tables().hero(403);
  EXPECT_EQ(npc.getMainSkill(), nullptr);
  // Index 1 is the second skill, so row 403 gives 4032 even though it has no main skill at 4031.
  EXPECT_EQ(npc.getSkillByIndex(1)->getId(), 4032);
  EXPECT_EQ(npc.getSkillByIndex(3), nullptr);
  EXPECT_EQ(npc.getAttack()->getId(), 4030);
  EXPECT_TRUE(npc.getInOutAnimation().empty());
  const HeroRow& boss = *tables().hero(300);
  EXPECT_EQ(boss.getSize().width, 1045);
  EXPECT_EQ(boss.getSize().height, 148);
  EXPECT_EQ(boss.getAtkRange(), 1000);
  EXPECT_EQ(tables().hero(26)->getInOutAnimation().entry, EntryKind::Jump);
  // The big mages' attack is a copy of their fireball, with its five levels.
  const SkillRow& attack = *tables().hero(409)->getAttack();
  // By the usual plan the attack of row 409 would be 4090; as a copy it keeps the id of the skill
  // it was taken from, the one row 403 has at index 1.
  EXPECT_EQ(attack.getId(), 4032);
  EXPECT_EQ(attack.levelCount(), 5);
  EXPECT_EQ(attack.getAnimation(), "skill0");
  // Slots know their roles.
  EXPECT_EQ(tables().hero(4)->getMainSkill()->getCatalog(), SkillCatalog::Main);
  EXPECT_EQ(tables().hero(4)->getSkillByIndex(2)->getCatalog(), SkillCatalog::Skill);
  EXPECT_EQ(tables().hero(4)->getAttack()->getCatalog(), SkillCatalog::Attack);
  // This compares addresses: asking twice must give the same row, not a new copy for each call.
  EXPECT_EQ(tables().hero(4)->getSkillByIndex(2), tables().hero(4)->getSkillByIndex(2));
}

TEST(HeroTables, BitsLevelsAndDescriptions) {
  const SkillRow& main = *tables().hero(8)->getMainSkill();
  EXPECT_TRUE(main.getEffectType(1));
  EXPECT_FALSE(main.getEffectType(6));
  // Hero 10's skill 105: avoid-injury (32) on magic hurt (16).
  const SkillRow& ice = *tables().hero(10)->getSkillByIndex(4);
  // Bits count from 1, so bit n has the value 2 to the power n - 1: 32 is bit 6 of the effect
  // types and 16 is bit 5 of the triggers.
  EXPECT_TRUE(ice.getEffectType(6));
  EXPECT_FALSE(ice.getEffectType(1));
  EXPECT_TRUE(ice.getTrigger(5));
  EXPECT_FALSE(ice.getTrigger(4));
  for (int l = 1; l <= 5; ++l) {
    // Levels also count from 1, and each costs 2 points more than the one before, from 2 at level
    // 1 to 10 at level 5. Just outside that range the lookup gives null, as checked next.
    EXPECT_EQ(main.getLevelBasicData(l)->getSkillPoint(), 2 * l);
  }
  EXPECT_EQ(main.getLevelBasicData(0), nullptr);
  EXPECT_EQ(main.getLevelBasicData(6), nullptr);
  // "{1}" and "{2}" filled from the level's values.
  EXPECT_EQ(main.describe(*main.getLevelBasicData(1)),
            "以自身10%生命为代价猛击，造成200%伤害并夺取敌人怒气。");
}

TEST(HeroTables, BuffsAndTheirLevels) {
  const BuffRow& stun = *tables().buff(2);
  EXPECT_TRUE(stun.isDebuff());
  EXPECT_EQ(stun.levelCount(), 6);
  // The duration falls as the level rises, from 105 at level 1 to 60 at level 6, so reading the
  // levels in reverse would fail both lines.
  EXPECT_EQ(stun.getLevelBasicData(6)->getEffectDuration(), 60);
  EXPECT_EQ(stun.getLevelBasicData(1)->getEffectDuration(), 105);
  EXPECT_TRUE(stun.isPresent(1));
  EXPECT_FALSE(stun.isPresent(2));
  EXPECT_FALSE(stun.isPresent(3));
  EXPECT_TRUE(tables().buff(8)->isPresent(2));
  EXPECT_TRUE(tables().buff(8)->isPresent(3));
  EXPECT_TRUE(stun.getTrigger(1));
  EXPECT_FALSE(stun.getTrigger(2));
  // A skill's buff reference is the table's own row.
  EXPECT_EQ(tables().hero(1)->getMainSkill()->getLevelBasicData(3)->getBuffs()[0].basic, &stun);
}

TEST(HeroTables, FatesRelationsSkinsAndStageUps) {
  EXPECT_EQ(tables().fateCount(), 18u);
  const FateLevelRow& first = *tables().fateLevel(1, 1);
  ASSERT_EQ(first.effect.size(), 1u);
  EXPECT_EQ(first.effect[0].from, 33);
  EXPECT_EQ(first.effect[0].to, 2);
  // Fate levels start at 1, so level 0 is null and not the first level.
  EXPECT_EQ(tables().fateLevel(1, 0), nullptr);
  EXPECT_EQ(tables().relationCount(), 25u);
  const RelationRow& relation = *tables().relation(1);
  EXPECT_EQ(relation.type, RelationType::Heroes);
  EXPECT_EQ(relation.condition, (std::vector<int>{1, 4, 13}));
  for (int h = 1; h <= 30; ++h) {
    for (int i = 1; i <= 2; ++i) {
      // Both relations of each hero must exist and list that hero among their members, as relation
      // 1 with 1, 4 and 13 could serve hero 1.
      const RelationRow& own = *tables().relation(tables().hero(h)->getRelation(i));
      EXPECT_EQ(own.type, RelationType::Heroes);
      EXPECT_NE(std::find(own.condition.begin(), own.condition.end(), h), own.condition.end());
    }
  }
  ASSERT_EQ(tables().skins(15).size(), 1u);
  EXPECT_EQ(tables().skins(15)[0].sort, 1);
  EXPECT_EQ(tables().skins(15)[0].effect.size(), 2u);
  // An id without skins gives an empty list, so callers can loop over the result without a null
  // check.
  EXPECT_TRUE(tables().skins(1).empty());
  EXPECT_TRUE(tables().skins(40).empty());
  const StageCost* cost = tables().stageCost(2, 0);
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->items[0].itemId, 1001);
  // Either number may be unknown, the first or the second, and both cases give null.
  EXPECT_EQ(tables().stageCost(2, 99), nullptr);
  EXPECT_EQ(tables().stageCost(9, 0), nullptr);
}

// A copy of the tables with one file changed, to see what a loader fault says.
class BrokenTables : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder. Ids are
    // reused, so anything an interrupted run left under the same name is cleared before copying.
    folder_ = fs::temp_directory_path() / ("hm_hero_tables_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry :
         fs::directory_iterator(fs::path(HM_SOURCE_DIR) / "languages/zh_CN/tables")) {
      fs::copy(entry.path(), folder_ / entry.path().filename());
    }
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Loads with `file` replaced by `text`, then puts the file back.
  std::string load(const std::string& file, const std::string& text) {
    // An EXPECT is needed here, since a fatal assertion returns no value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(writeFileAtomically(folder_ / file, text));
    auto result = HeroCatalog::load(folder_);
    // Restoring the file leaves one fault at a time, so a test can call load repeatedly. The
    // overwrite option is required because the changed file is still there and a plain copy would
    // throw.
    fs::copy(fs::path(HM_SOURCE_DIR) / "languages/zh_CN/tables" / file, folder_ / file,
             fs::copy_options::overwrite_existing);
    // A load that succeeds gives an empty string, which fails a test waiting for a message.
    return result ? "" : result.error();
  }
  fs::path folder_;
};

TEST_F(BrokenTables, FaultsNameFileRowAndField) {
  // Fields of a list row are counted from 1 in messages, so "yes" in third place is field 3, with
  // the field's name after it.
  EXPECT_EQ(
      load("basic_skills_buff.json", R"({"id_1": [1, "x", "yes"]})"),
      "basic_skills_buff.json, row id_1, field 3 (debuff): expected true or false, got \"yes\"");
  // The row ends after its first value, so field 2 is reported as missing and not as the wrong
  // kind.
  EXPECT_EQ(load("basic_heros.json", R"({"id1": [2]})"),
            "basic_heros.json, row id1, field 2 (name): missing text");
  // For text that is not JSON only the file name is required, which leaves the parser's wording
  // free.
  EXPECT_NE(load("basic_fates.json", "[").find("basic_fates.json"), std::string::npos);
  // Rows held as nested records are named by the keys on the way down, "1" then "0", and the field
  // by its key instead of a position. The value 1.5 is a number, yet not a whole one.
  EXPECT_EQ(load("basic_heros_up.json", R"({"1": {"0": {"req_gold": 1.5}}})"),
            "basic_heros_up.json, row 1, row 0, field req_gold: expected a whole number, got 1.5");
}

}  // namespace
}  // namespace hm
