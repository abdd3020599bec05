// The heroes of a saved line-up, as the stage dialog, the tower, the hero screen and the troop
// editor show them; a line-up never saved is empty, whatever heroes are owned.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/FightLineUp.h"

namespace hm {
namespace {

class FightLineUpTest : public ::testing::Test {
 protected:
  void own(int heroId, int level, int star) {
    role_.addHero(std::make_shared<Hero>(
        role_, Value{{"hero_id", heroId}, {"level", level}, {"star", star}}));
  }
  std::string shown(int lineUp = 2) const { return FightLineUp::of(role_, lineUp).ids().text(); }

  Role role_;
};

TEST_F(FightLineUpTest, ASavedLineUpShowsItsOwnedHeroesBySlot) {
  own(2, 1, 1);
  own(3, 5, 1);
  own(9, 3, 2);
  role_.setTroop(1, "3 9 0 0 0 0");
  role_.setTroop(2, "9 0 2 0 0 0");
  EXPECT_EQ(shown(), "9 0 2 0 0 0");
  EXPECT_TRUE(FightLineUp::of(role_, 2).saved);
  // A hero no longer owned leaves its slot empty; the others keep theirs.
  role_.setTroop(2, "44 2 0 0 0 0");
  EXPECT_EQ(shown(), "0 2 0 0 0 0");
}

TEST_F(FightLineUpTest, ALineUpNeverSavedIsEmptyWhateverHeroesAreOwned) {
  EXPECT_EQ(shown(), "0 0 0 0 0 0") << "no hero at all";
  const struct {
    int id, level, star;
  } owned[] = {{7, 1, 1}, {2, 4, 1}, {3, 4, 3}, {9, 1, 1}, {5, 2, 1}, {4, 1, 2}, {1, 1, 1}};
  for (const auto& hero : owned) own(hero.id, hero.level, hero.star);
  // Only line-up 1 is saved, as for a new lord; line-up 2 names nobody owned.
  role_.setTroop(1, "2 3 0 0 0 0");
  EXPECT_EQ(shown(), "0 0 0 0 0 0") << "no stand-in of the strongest heroes";
  EXPECT_FALSE(FightLineUp::of(role_, 2).saved);
  role_.setTroop(2, "0 0 0 0 0 0");
  EXPECT_EQ(shown(), "0 0 0 0 0 0");
  role_.setTroop(2, "88 0 0 0 0 0");
  EXPECT_EQ(shown(), "0 0 0 0 0 0") << "a line-up of heroes no longer owned";
  EXPECT_EQ(shown(1), "2 3 0 0 0 0") << "the saved line-up 1 is its own";
}

}  // namespace
}  // namespace hm
