// The guild boss, fought through the battle scene against the real local realm: a new guild's
// boss stands at full health on tab 5, the fight the realm decides is replayed, and the way
// back leads through the hub and the guild home screen to the boss screen again, now showing
// the health the realm kept, the player first in the damage ranking and one attempt used. The
// creature on the activity card is the one fought, and the result says the damage dealt.
#include <gtest/gtest.h>

#include "SocialJourney.h"
#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/guild/GuildBossView.h"
#include "app/views/guild/GuildDetailView.h"
#include "base/Format.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"

namespace hm::test {
namespace {

constexpr int kGuildCoin = 6002;

class SocialGuildBossJourney : public SocialJourney {
 protected:
  GuildBossView* bossScreen() const {
    return dynamic_cast<GuildBossView*>(screen("GuildBossView"));
  }
  int64_t bossHp(int64_t guild) {
    return realmNumber("SELECT hp FROM guild_boss WHERE guild_id = ?", guild);
  }
  // The rig of the figure standing on a card or in a fight.
  static std::string figureOn(const Node& holder) {
    for (const auto& child : holder.children()) {
      if (const auto* figure = dynamic_cast<const SkeletonNode*>(child.get())) {
        return figure->rigName();
      }
    }
    return {};
  }
  std::string bossFigureInTheFight() const {
    for (const auto& unit : battle()->fight()->units()) {
      if (unit->getSide() == 1) continue;
      if (SoldierSprite* sprite = battle()->stage()->spriteOf(*unit)) {
        if (sprite->getSkeletonNode()) return sprite->getSkeletonNode()->rigName();
      }
    }
    return {};
  }
};

TEST_F(SocialGuildBossJourney, AFightIsReplayedAndTheBossScreenComesBackWithTheRealmsFigures) {
  signInToHub();
  const int64_t guid = role().getGUID();
  const int64_t guild = foundGuild("炉边会");
  ASSERT_GT(guild, 0);

  tap("btnPage5");
  shoot("guild_activities.png");
  Widget* card = guildHome()->widget("pnlActivity")->find<Widget>("pnlActivity1");
  const std::string onTheCard = figureOn(*card);
  EXPECT_FALSE(onTheCard.empty()) << "the boss stands on its card";
  tap(card);
  stepUntil([this] { return bossScreen() != nullptr; }, 120, "the boss screen");
  settle();
  EXPECT_EQ(textOf("lbl_hp"), "5000000/5000000");
  shoot("guild_boss_before.png");
  EXPECT_EQ(bossScreen()->widget<TableView>("svItems")->count(), 0u) << "nobody fought yet";
  // The ranking keeps its heading, and an empty one says so under its medal.
  EXPECT_TRUE(showing("pnlRankHead"));
  EXPECT_TRUE(showing("pnlNoRank"));
  EXPECT_TRUE(showing("imgNoRank"));
  const int64_t coins = role().itemAmount(kGuildCoin);
  tap("btnGo");
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 300, "the boss fight");
  waitForLoading();
  EXPECT_EQ(bossFigureInTheFight(), onTheCard) << "one creature on the card and in the fight";
  fightToTheEnd(12000);

  // What the realm kept.
  const int64_t hp = bossHp(guild);
  EXPECT_LT(hp, 5'000'000);
  EXPECT_EQ(realmNumber("SELECT boss_times FROM guild_members WHERE guid = ?", guid), 1);
  EXPECT_EQ(realmNumber("SELECT boss_damage FROM guild_members WHERE guid = ?", guid),
            5'000'000 - hp);

  stepUntil([this] { return screen("BattleResultWinView") || screen("BattleResultLoseView"); }, 600,
            "the result window");
  step(20);
  shoot("guild_boss_result.png");
  EXPECT_EQ(textOf("lblDamage"),
            formatText(app().texts().msg("BOSS_FIGHT_DAMAGE"), {5'000'000 - hp}))
      << "the result says the damage dealt, won or lost";
  tap("btnClose");
  stepUntil([this] { return bossScreen() != nullptr; }, 900,
            "the boss screen again, by the hub and the guild home screen");
  settle();
  ASSERT_NE(guildHome(), nullptr);
  EXPECT_EQ(guildHome()->tab(), 5);
  EXPECT_EQ(textOf("lbl_hp"), std::to_string(hp) + "/5000000");
  ASSERT_EQ(bossScreen()->widget<TableView>("svItems")->count(), 1u);
  EXPECT_TRUE(showing("pnlRankHead"));
  EXPECT_FALSE(showing("pnlNoRank"));
  EXPECT_EQ(textOf("lblDps"), std::to_string(5'000'000 - hp));
  EXPECT_GT(role().itemAmount(kGuildCoin), coins) << "guild coins for the damage";

  // The cooldown is the realm's to keep: the button stays on and the realm refuses.
  auto* go = bossScreen()->widget<Button>("btnGo");
  EXPECT_TRUE(go->enabled());
  EXPECT_NE(go->title(), bossScreen()->texts().msg("BOSS_BATTLE_GO1"));
  tap("btnGo");
  dismissTip();
  EXPECT_EQ(realmNumber("SELECT boss_times FROM guild_members WHERE guid = ?", guid), 1);
  EXPECT_NE(bossScreen(), nullptr) << "the boss screen stays as it was";
  shoot("guild_boss_after.png");
}

}  // namespace
}  // namespace hm::test
