// The equipment service against the real realm: the pieces load before the heroes wear
// them, melting takes pieces away and brings points through the reply, and a refused
// exchange changes nothing.
#include "app/models/Equip.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/inventory/EquipProxy.h"

namespace hm::test {
namespace {

class EquipProxyTest : public ServiceTest {};

TEST_F(EquipProxyTest, MeltingTakesBagPiecesAndARefusedExchangeChangesNothing) {
  signInAndLoad();
  ASSERT_EQ(role().getEquips().size(), 6u);
  Hero* first = role().getHeroByHeroId(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getEquipList().size(), 3u) << "the heroes found their worn pieces";

  auto equip = service<EquipProxy>(true);
  auto info = record<MeltingGetInfoSuccess>(*equip);
  auto melted = record<MeltingSuccess>(*equip);
  auto bought = record<MeltingExchangeSuccess>(*equip);
  equip->meltingInfo();
  answer();
  ASSERT_EQ(info->size(), 1u);
  EXPECT_FALSE(info->last().info.list.empty());

  std::vector<int> bag;
  for (const auto& piece : role().getEquips()) {
    if (piece->getWearer() == 0) bag.push_back(piece->getId());
  }
  ASSERT_EQ(bag.size(), 3u);
  equip->melting({bag[0], bag[1]});
  answer();
  EXPECT_EQ(melted->size(), 1u);
  EXPECT_EQ(role().getEquips().size(), 4u);
  EXPECT_EQ(role().record()["melting"].integer(), 40);

  equip->melting_exchange(1);  // 40 points buy no offer
  EXPECT_EQ(takeTip(), "熔炼值不足");
  EXPECT_TRUE(bought->empty());
  EXPECT_EQ(role().getEquips().size(), 4u);
  EXPECT_EQ(role().record()["melting"].integer(), 40);
}

}  // namespace
}  // namespace hm::test
