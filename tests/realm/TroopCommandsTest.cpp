// Saved line-ups: saving one of owned heroes in its plain form, refusing empty, foreign or
// doubled line-ups without a change, and another player's line-up as the arena fights it.
#include <vector>

#include "realm/FamilyFixture.h"
#include "realm/commands/Bots.h"

namespace hm::realm::test {

namespace {

class TroopCommandsTest : public FamilyTest {
 protected:
  Value lineUps(const Player& player) { return ok(player, "troop.getTemp")["list"]; }
};

TEST_F(TroopCommandsTest, ALineUpOfOwnedHeroesIsSavedInItsPlainForm) {
  const Player player = veteran();  // owns heroes 1, 2, 3 and 5
  const Value saved = ok(player, "troop.saveTempTroop", {{"idx", 2}, {"troop", "5  0 3"}});
  EXPECT_EQ(saved["idx"].integer(), 2);
  EXPECT_EQ(saved["troop"].text(), "5 0 3 0 0 0");
  EXPECT_EQ(lineUps(player)[1]["troop"].text(), "5 0 3 0 0 0");
  EXPECT_EQ(lineUps(player)[0]["troop"].text(), "1 2 3 5 0 0") << "line-up 1 is left alone";
}

TEST_F(TroopCommandsTest, EmptyForeignAndDoubledLineUpsAreRefusedWithoutAChange) {
  const Player player = veteran();
  const struct {
    const char* troop;
    Refusal why;
  } cases[] = {{"0 0 0 0 0 0", Refusal::TroopIsEmpty},
               {"", Refusal::TroopIsEmpty},
               {"1 4 0 0 0 0", Refusal::BadTroop},  // hero 4 is not owned
               {"1 1 0 0 0 0", Refusal::BadTroop},
               {"1 2 3 5 0 0 2", Refusal::BadTroop},
               {"1 x", Refusal::BadTroop}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.troop);
    refused(player, "troop.saveTempTroop", {{"idx", 1}, {"troop", c.troop}}, c.why);
    EXPECT_EQ(lineUps(player)[0]["troop"].text(), "1 2 3 5 0 0");
  }
  refused(player, "troop.saveTempTroop", {{"idx", 3}, {"troop", "1 0 0 0 0 0"}}, Refusal::BadTroop);
}

TEST_F(TroopCommandsTest, AnotherPlayersLineUpListsItsHeroes) {
  const Player player = veteran();
  int64_t bot = 0;
  realm().transact([&](CommandContext& context) {
    context.realm = context.content().realmById(1);
    bot = Bots(context).ensure().back();
  });
  const Value other = ok(player, "troop.getHeroByTroop", {{"idx", 2}, {"d_guid", bot}});
  ASSERT_GE(other["list"].size(), 3u);
  EXPECT_GT(other["list"][0]["hero_id"].integer(), 0);
  EXPECT_GT(other["list"][0]["level"].integer(), 0);
  refused(player, "troop.getHeroByTroop", {{"idx", 2}, {"d_guid", 1}}, Refusal::UnknownPlayer);
}

// The popup asks with `idx` 2; what it lists is the line-up the opponent's arena fight takes.
TEST_F(TroopCommandsTest, AnOpponentsLineUpIsTheOneItsArenaFightTakes) {
  const Player rival = veteran();  // line-up 1 is "1 2 3 5 0 0"
  const Player player = seasoned("asker", "Asker");
  ok(rival, "troop.saveTempTroop", {{"idx", 2}, {"troop", "5 0 0 0 0 0"}});
  const Value shown = ok(player, "troop.getHeroByTroop", {{"idx", 2}, {"d_guid", rival.guid}});
  std::vector<int64_t> heroes;
  for (const Value& hero : shown["list"].items()) heroes.push_back(hero["hero_id"].integer());
  EXPECT_EQ(heroes, (std::vector<int64_t>{1, 2, 3, 5}));
}

}  // namespace

}  // namespace hm::realm::test
