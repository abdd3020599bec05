// The main-quest step rules, shared by the quest screen's bars and the hub's badge: each rule
// measured on a small role, with its progress, goal and whether it is done.
#include <gtest/gtest.h>

#include <string>

#include "ModelsFixture.h"
#include "app/models/Equip.h"
#include "app/models/Hero.h"
#include "app/models/MapData.h"
#include "app/models/QuestStepProgress.h"
#include "tables/content/ContentTables.h"

namespace hm {
namespace {

class QuestStepProgressTest : public test::ModelsFixture {
 protected:
  QuestStepProgressTest() {
    role_.clearData();
    role_.init({{"guid", 7}, {"level", 12}});
    // Two heroes: stage 2 star 3 level 20, and stage 1 star 1 level 5.
    role_.addHero(std::make_shared<Hero>(
        role_, Value{{"hero_id", 5}, {"level", 20}, {"star", 3}, {"stage", 2}}));
    role_.addHero(std::make_shared<Hero>(
        role_, Value{{"hero_id", 6}, {"level", 5}, {"star", 1}, {"stage", 1}}));
    // A weapon rune at stage 3 and one piece of another class at stage 0.
    const EquipRow* rune =
        firstEquip([](const EquipRow& r) { return r.class_ == 5 && r.type == 1; });
    const EquipRow* other = firstEquip([](const EquipRow& r) { return r.class_ == 2; });
    EXPECT_TRUE(rune && other);
    if (rune)
      role_.addEquip(Equip::create({{"id", 1}, {"equip_id", rune->id}, {"equip_stage", 3}}, data_));
    if (other) role_.addEquip(Equip::create({{"id", 2}, {"equip_id", other->id}}, data_));
    // Region 1: two dungeons with 2 and 3 stars; point 102 holds the arena's star text.
    const Value dungeon1{{"map_id", 101}, {"catalog", 1}, {"type", 3}, {"star", 2}};
    const Value dungeon2{{"map_id", 103}, {"catalog", 1}, {"type", 3}, {"star", 3}};
    const Value arena{{"map_id", 102}, {"catalog", 1}, {"type", 1}, {"star", "1 0 1"}};
    role_.addMap(
        MapData(Value{{"catalog", 1}, {"item_list", Value::list({dungeon1, arena, dungeon2})}}));
    role_.addMap(MapData(Value{{"catalog", 2}}));  // no dungeons: explored
  }

  template <class Pass>
  const EquipRow* firstEquip(Pass&& pass) const {
    for (const EquipRow& row : tables().equipment().equipment()) {
      if (pass(row)) return &row;
    }
    return nullptr;
  }
};

TEST_F(QuestStepProgressTest, EachRuleMeasuresItsProgressGoalAndDone) {
  struct Case {  // NOLINT(clang-analyzer-optin.performance.Padding): columns in reading order
    int type;
    const char* require;
    int64_t progress;
    int64_t goal;
    bool done;
  };
  const Case cases[] = {
      {1, "2", 0, 0, true},     // a region without dungeons is explored
      {1, "9", 0, 1, false},    // no such region
      {2, "12", 12, 12, true},  // role level
      {2, "13", 12, 13, false},
      {3, "5", 5, 5, true},  // stars over dungeons only
      {3, "6", 5, 6, false},
      {4, "1 101", 1, 1, true},  // a point with a star
      {4, "1 999", 0, 1, false},
      {5, "1 102 3", 1, 1, true},  // the n-th star of a point's star text
      {5, "1 102 2", 0, 1, false},
      {6, "1 2", 1, 1, true},  // heroes at stage 2 or more
      {6, "2 2", 1, 2, false},
      {7, "1 2", 1, 1, true},  // pieces of class 2
      {7, "1 6", 0, 1, false},
      {8, "2 1", 2, 2, true},  // heroes at star 1 or more
      {8, "2 3", 1, 2, false},
      {9, "1", 1, 1, true},  // weapon runes
      {9, "2", 1, 2, false},
      {10, "1 20", 1, 1, true},  // heroes at level 20 or more
      {10, "2 6", 1, 2, false},
      {11, "1 3", 1, 1, true},  // pieces at stage 3 or more
      {11, "2 0", 2, 2, true},
      {11, "1 4", 0, 1, false},
      {0, "1", 0, 1, false},  // an unknown rule is never done
      {12, "", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " \"" + c.require + "\"");
    const QuestStepProgress p = QuestStepProgress::measure(role_, c.type, c.require);
    EXPECT_EQ(p.progress, c.progress);
    EXPECT_EQ(p.goal, c.goal);
    EXPECT_EQ(p.done, c.done);
  }
}

}  // namespace
}  // namespace hm
