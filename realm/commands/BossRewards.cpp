/*
 * Turns a felled boss's damage ranking into letters with rewards. The caller passes the attackers
 * in rank order; each gets the letter for their place, its reward picked from the content rules,
 * and then the killer gets one more for the last hit. The kind of boss chooses only the texts, as
 * both kinds read the same reward rules.
 */
#include "realm/commands/BossRewards.h"

#include <string>

#include "base/Format.h"
#include "realm/CommandContext.h"
#include "realm/commands/Mailbox.h"

namespace hm::realm {

namespace {

// The reward of a damage rank: the first band that reaches the place; a band `up_to` 0 takes
// every place left.
std::string placeReward(const Value& bands, int64_t place) {
  // Bands must stand in rising order with the open one last, since the search stops at the first
  // match. With bands up to 1, 10 and 0, place 7 passes the first and takes the second, and place
  // 11 takes the third. Without bands the reward is empty text.
  std::string reward;
  for (const Value& band : bands.items()) {
    reward = band["reward"].text();
    if (band["up_to"].integer() == 0 || place <= band["up_to"].integer()) break;
  }
  return reward;
}

// The text keys of a felled boss's letters.
struct Letters {
  const char* title;
  const char* text;  // one %d, the damage rank
  const char* lastHitTitle;
  // Posted without arguments, unlike the rank letter.
  const char* lastHitText;
  const char* sender;
};
constexpr Letters kWorldBossLetters{"WORLD_BOSS_TITLE", "WORLD_BOSS_TEXT",
                                    "WORLD_BOSS_LAST_HIT_TITLE", "WORLD_BOSS_LAST_HIT_TEXT",
                                    "WORLD_BOSS_SENDER"};
constexpr Letters kGuildBossLetters{"GUILD_BOSS_TITLE", "GUILD_BOSS_TEXT",
                                    "GUILD_BOSS_LAST_HIT_TITLE", "GUILD_BOSS_LAST_HIT_TEXT",
                                    "GUILD_BOSS_SENDER"};

}  // namespace

void payBossKill(CommandContext& context, FelledBoss boss, const std::vector<int64_t>& byDamage,
                 int64_t killer) {
  const Value& rules = context.content().rules()["world_boss"];
  const Letters& letters = boss == FelledBoss::World ? kWorldBossLetters : kGuildBossLetters;
  for (size_t i = 0; i < byDamage.size(); ++i) {
    // The place is just the position in the list, so byDamage must come sorted with the highest
    // damage first.
    const int64_t place = static_cast<int64_t>(i) + 1;
    postLetter(context, byDamage[i],
               {.title = letters.title,
                .text = letters.text,
                .sender = letters.sender,
                .args = {Value(place)},
                .reward = placeReward(rules["places"], place)});
  }
  // Comes on top of the rank letter, so a killer who is also in byDamage gets two.
  postLetter(context, killer,
             {.title = letters.lastHitTitle,
              .text = letters.lastHitText,
              .sender = letters.sender,
              .reward = rules["last_hit"].text()});
}

}  // namespace hm::realm
