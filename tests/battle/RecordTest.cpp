// Reading combat data: clear errors for what the engine cannot run, and the wave gold.
#include "base/Json.h"
#include "battle/BattleUnitBase.h"
#include "battle/support/BattleFixture.h"

namespace hm {
namespace {

// Text that does not parse fails the running test and yields a default Value, so the caller
// carries on without dereferencing a failed result.
Value json(std::string_view text) {
  auto parsed = parseJson(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error();
  return parsed.ok() ? *parsed : Value();
}

// Takes the text through both stages a fight needs: reading the record, then building the fight
// from it with seed 1. The first stage to fail supplies the message, and an empty string means the
// fight was built.
std::string errorOf(std::string_view text) {
  auto record = BattleRecord::fromValue(json(text));
  if (!record) return record.error();
  auto fight = FightCore::create(*record, test::setup(1));
  return fight ? "" : fight.error();
}

TEST(Records, FaultsAreNamedWhereTheyAre) {
  struct Case {
    const char* record;
    const char* error;
  };
  // Messages are compared whole, so rewording one in the engine breaks its case here. Positions in
  // them count from one: in the route [4, 10, 21, [[1]]] the faulty item 4 is the nested list,
  // whose reference [1] has an index but no side.
  const Case cases[] = {
      {R"({"attacks": {"list": [{"list": [{"id": 99, "index": 1, "attribute_list": [100]}]}]},
           "defences": {"list": []}})",
       "attacks, line 1, unit 1: unit id 99 has no hero row"},
      {R"({"attacks": {"list": [{"list": [{"index": 1}]}]}, "defences": {"list": []}})",
       "attacks, line 1: unit 1: id: expected the unit's hero id"},
      {R"({"attacks": {"list": [{"list": [{"id": 1, "index": 1, "skills": [9, 0, 0, 0, 0, 1]}]}]},
           "defences": {"list": []}})",
       "attacks, line 1, unit 1: skill 11 has no level 9"},
      {R"({"attacks": {"list": []}, "defences": {"list": [{"list": [{"id": 2, "index": 1,
           "routes": {"data": [[5, "x"]]}}]}]}})",
       "defences, line 1: unit 1: routes: route entry 1: expected [kind, frame, ...], got [5, "
       "\"x\"]"},
      {R"({"attacks": {"list": []}, "defences": {"list": [{"list": [{"id": 2, "index": 1,
           "routes": {"data": [[4, 10, 21, [[1]]]]}}]}]}})",
       "defences, line 1: unit 1: routes: route entry 1: kind 4, item 4: expected a unit "
       "reference [index, side], got [1]"},
      {R"({"attacks": "none", "defences": {"list": []}})", "attacks: expected a list of lines"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.record), c.error) << c.record;
}

TEST(Records, UnknownKindsAndTextNumbersAreTaken) {
  auto record = BattleRecord::fromValue(json(R"({
    "attacks": {"list": [{"list": [{"id": "1", "index": "1", "attribute_list": ["1200", 100],
                                    "routes": {"data": [[3, 5], [99, 6, "?"], [8, "7", "50"]]}}],
                          "backup": [{"id": 2, "index": 2}, null, {"id": 3, "index": 3}]}]},
    "defences": {"npc": [{"list": [{"id": 400, "index": 1}]}, {"list": [{"id": 401, "index": 2}]},
                         {"list": [{"id": 402, "index": 3}]}]},
    "loots": "3 1 100,1 2001 5"})"));
  ASSERT_TRUE(record.ok()) << record.error();
  const BattleUnitRecord& unit = record->attacks[0].list[0];
  EXPECT_EQ(unit.attribute(1), 1200);
  // The size must hold before entries 1 and 2 are indexed below. It also shows that the entry of
  // kind 99 keeps its place in the list as Unknown instead of being dropped.
  ASSERT_EQ(unit.routes->size(), 3u);
  EXPECT_EQ((*unit.routes)[1].kind, RouteKind::Unknown);
  EXPECT_EQ((*unit.routes)[2].amount, 50);
  EXPECT_EQ(record->attacks[0].backup.size(), 1u) << "backups stop at the first missing entry";
  // The record has no waves field of its own: the defences are given under "npc" here, not under
  // "list".
  EXPECT_TRUE(record->waves);
  // Only the first loot entry, "3 1 100", counts towards the gold; "1 2001 5" adds nothing.
  EXPECT_EQ(record->lootGold(), 100);
}

TEST(Records, WaveGoldIsSharedDownToTheLastUnit) {
  BattleRecord record;
  int a = 1;
  int d = 1;
  record.attacks.push_back(test::line({1}, 10, a));
  record.waves = true;
  for (int w = 0; w < 3; ++w) record.defences.push_back(test::line({400, 401, 402}, 10, d));
  record.loots = "3 1 100,1 2001 5";
  auto fight = FightCore::create(record, test::setup(1, BattleType::NPC));
  ASSERT_TRUE(fight.ok()) << fight.error();
  // 100 over three waves: 33, 33, 34; the last wave's 34 over three units: 11, 11, 12.
  std::vector<double> gold;
  // A defender without gold is listed as -1, so it shows up as a mismatch instead of silently
  // shortening the list.
  for (const auto& unit : (*fight)->units()) {
    if (unit->origin().side == 2) gold.push_back(unit->getGold().value_or(-1));
  }
  // The first two waves split 33 evenly into 11 each, so only the very last unit takes a
  // remainder: 8 × 11 + 12 = 100, and no gold is lost to rounding.
  EXPECT_EQ(gold, (std::vector<double>{11, 11, 11, 11, 11, 11, 11, 11, 12}));
}

}  // namespace
}  // namespace hm
