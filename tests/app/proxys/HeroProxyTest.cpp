// The hero service against the real realm: the heroes load wearing their pieces, a piece
// changes hands with both sides updated, a skill rises and lights the badge by its rule, and
// a command for a hero not owned changes nothing.
#include "app/models/Equip.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/heroes/HeroProxy.h"

namespace hm::test {
namespace {

class HeroProxyTest : public ServiceTest {};

TEST_F(HeroProxyTest, APieceChangesHandsAndASkillRises) {
  signInAndLoad();
  ASSERT_EQ(role().getHeros().size(), 4u);
  EXPECT_EQ(role().getHeros().front()->getHeroId(), 1) << "the highest level first";

  std::shared_ptr<Equip> spare;
  for (const auto& piece : role().getEquips()) {
    if (piece->getWearer() == 0) spare = piece;
  }
  ASSERT_NE(spare, nullptr);
  auto heroes = service<HeroProxy>();
  auto changed = record<EquipChangeSuccess>(*heroes);
  heroes->equip_change(2, spare->getId());
  answer();
  ASSERT_EQ(changed->size(), 1u);
  EXPECT_EQ(spare->getWearer(), 2);
  Hero* second = role().getHeroByHeroId(2);
  ASSERT_NE(second->getEquip(spare->getSlot()), nullptr);
  EXPECT_EQ(second->getEquip(spare->getSlot())->getId(), spare->getId());

  // Skill points won in battle since the sign-in.
  storedCount("UPDATE heroes SET skill_points = 50 WHERE guid = ? AND hero_id = 1");
  Hero* first = role().getHeroByHeroId(1);
  const int64_t level = first->record()["skill1_level"].integer();
  auto raised = record<AddSkillSuccess>(*heroes);
  auto badges = record<TipsEvent>(role());
  heroes->add_skill(1, 1);
  answer();
  ASSERT_EQ(raised->size(), 1u);
  EXPECT_EQ(first->record()["skill1_level"].integer(), level + 1);
  EXPECT_EQ(first->getSkillPoints(), raised->last().retval["skill_points"].integer());
  ASSERT_FALSE(badges->empty());
  EXPECT_EQ(badges->last().data["idx"].integer(), 8);
}

TEST_F(HeroProxyTest, ACommandForAHeroNotOwnedChangesNothing) {
  signInAndLoad();
  auto heroes = service<HeroProxy>();
  auto raised = record<StageUpSuccess>(*heroes);
  const int64_t gold = role().getGold();
  heroes->stage_up(4);
  EXPECT_EQ(takeTip(), "你还没有这位英雄");
  EXPECT_TRUE(raised->empty());
  EXPECT_EQ(role().getHeroByHeroId(4), nullptr);
  EXPECT_EQ(role().getGold(), gold);
}

}  // namespace
}  // namespace hm::test
