// The roster's balance, by simulation: equal teams of random heroes fight seeded arena duels.
// Equal teams finish well within the time limit, the two sides win about as often, and no
// hero decides its fights. HM_BALANCE_FIGHTS raises the count for a closer look.
#include <cstdlib>
#include <map>

#include "battle/support/BattleFixture.h"
#include "battle/support/LineUps.h"

namespace hm {
namespace {

// Kept in a map by hero id. An entry appears only when its fights count is raised, so the win rate
// worked out at the end never divides by zero.
struct Tally {
  int fights = 0;
  int wins = 0;
};

TEST(Balance, EqualTeamsFinishAndNoHeroDecidesTheFight) {
  const char* env = std::getenv("HM_BALANCE_FIGHTS");
  const int fights = env ? std::atoi(env) : 240;
  std::map<int, Tally> heroes;
  int attackerWins = 0;
  int late = 0;
  int timeouts = 0;
  long frames = 0;
  const BattleConfig config = test::setup(1).config;
  for (int n = 1; n <= fights; ++n) {
    // The line-up and the fight are both seeded from the fight's number, so fight n draws the same
    // teams whatever the total count is.
    Random r(static_cast<uint64_t>(n) * 7919);
    const int size = static_cast<int>(r.between(1, 3));
    // One draw of 2 * size ids is cut in half: with size 3 the first three go left and the other
    // three right. Level and skill level are drawn once for both sides, which makes the teams
    // equal.
    const auto ids = test::pick(r, 1, 30, 2 * size);
    const std::vector<int> left(ids.begin(), ids.begin() + size);
    const std::vector<int> right(ids.begin() + size, ids.end());
    const int level = static_cast<int>(r.between(10, 60));
    const int skills = static_cast<int>(r.between(1, 5));
    auto made = FightCore::create(test::duel(left, right, level, skills),
                                  test::setup(static_cast<uint64_t>(n)));
    ASSERT_TRUE(made.ok()) << made.error();
    BattleLoop loop(std::move(made).value());
    loop.run();
    frames += loop.frame();
    if (loop.timedOut()) ++timeouts;
    if (loop.frame() > config.MAX_FRAME * 2 / 3) ++late;
    const bool leftWon = loop.outcome() == BattleOutcome::Win;
    attackerWins += leftWon ? 1 : 0;
    for (int id : left) {
      ++heroes[id].fights;
      heroes[id].wins += leftWon ? 1 : 0;
    }
    for (int id : right) {
      ++heroes[id].fights;
      // A timed-out fight is a win for neither side here, so it lowers the rate of every hero in
      // it.
      heroes[id].wins += leftWon || loop.timedOut() ? 0 : 1;
    }
  }
  std::printf("fights %d, attackers won %d, mean %ld frames, %d past two thirds, %d timed out\n",
              fights, attackerWins, frames / fights, late, timeouts);
  // Multiplying keeps the limits in whole numbers: 240 fights allow 4 timeouts and 24 late
  // finishes.
  EXPECT_LE(timeouts * 50, fights) << "at most one fight in fifty reaches the time limit";
  EXPECT_LE(late * 10, fights) << "nine fights in ten end within two thirds of it";
  // With 240 fights this accepts 80 to 160 wins for the attackers.
  EXPECT_NEAR(attackerWins, fights / 2.0, fights / 6.0) << "the two sides win about as often";
  for (const auto& [id, tally] : heroes) {
    const double rate = static_cast<double>(tally.wins) / tally.fights;
    if (env) std::printf("hero %2d: %3d fights, %3.0f%% won\n", id, tally.fights, rate * 100);
    // Over a few fights the rate is mostly chance, so heroes with fewer than 20 are not judged. At
    // exactly 20, 5 to 15 wins pass.
    if (tally.fights >= 20) {
      EXPECT_GE(rate, 0.25) << "hero " << id;
      EXPECT_LE(rate, 0.75) << "hero " << id;
    }
  }
}

}  // namespace
}  // namespace hm
