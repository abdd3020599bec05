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
  std::string reward;
  for (const Value& band : bands.items()) {
    reward = band["reward"].text();
    if (band["up_to"].integer() == 0 || place <= band["up_to"].integer()) break;
  }
  return reward;
}

}  // namespace

void payBossKill(CommandContext& context, const std::vector<int64_t>& byDamage, int64_t killer) {
  const Value& rules = context.content().rules()["world_boss"];
  const RealmTexts& texts = context.texts();
  for (size_t i = 0; i < byDamage.size(); ++i) {
    const int64_t place = static_cast<int64_t>(i) + 1;
    postLetter(context, byDamage[i],
               {.title = texts.text("WORLD_BOSS_TITLE"),
                .content = formatText(texts.text("WORLD_BOSS_TEXT"), {place}),
                .sender = texts.text("WORLD_BOSS_SENDER"),
                .reward = placeReward(rules["places"], place)});
  }
  postLetter(context, killer,
             {.title = texts.text("WORLD_BOSS_LAST_HIT_TITLE"),
              .content = texts.text("WORLD_BOSS_LAST_HIT_TEXT"),
              .sender = texts.text("WORLD_BOSS_SENDER"),
              .reward = rules["last_hit"].text()});
}

}  // namespace hm::realm
