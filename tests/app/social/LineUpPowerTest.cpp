// The realm's figure of a line-up's power is the one the hero screens show: a hero wearing
// refined, enchanted pieces that complete part of a suit, with guild skills and a car, counts
// the same on both sides, and the realm stores its own figure whatever the client claims.
#include <string>

#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/login/RoleProxy.h"
#include "base/Strings.h"
#include "realm/Realm.h"
#include "realm/RealmContent.h"
#include "realm/Roles.h"
#include "realm/Store.h"
#include "realm/commands/LineUpPower.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

constexpr int kHero = 1;        // the veteran's first line-up leads with hero 1
constexpr int kSuit = 1;        // pieces 381, 391, 401 and 411
constexpr int kPiecesWorn = 3;  // two of the suit's bonuses

class LineUpPowerTest : public ServiceTest {
 protected:
  // Hero 1 puts on three pieces of a suit, one refined and one enchanted, and the role has
  // guild skills and a car; then the game signs in again to read it all.
  void dressTheLeader() {
    realm().transact([&](realm::CommandContext& context) {
      const auto& equipment = context.content().tables().equipment();
      const auto members = splitWords(equipment.suit(kSuit)->condition);
      const int64_t guid = role().getGUID();
      for (int i = 0; i < kPiecesWorn; ++i) {
        const int equipId = static_cast<int>(toInteger(members[static_cast<size_t>(i)], 0));
        context.store
            .prepare(
                "INSERT INTO equips (guid, equip_id, equip_stage, equip_enchant, equip_hero) "
                "VALUES (?, ?, ?, ?, ?)")
            .with(guid, equipId, i == 0 ? 2 : 0, i == 1 ? "2 15,3 7" : "", kHero)
            .run();
        const std::string slot = "equip" + std::to_string(equipment.equip(equipId)->type);
        context.store.prepare("UPDATE heroes SET " + slot + " = ? WHERE guid = ? AND hero_id = ?")
            .with(context.store.lastInsertId(), guid, kHero)
            .run();
      }
      realm::Roles roles(context.store);
      roles.setText(guid, "guild_skill", "3 2 0 1");
      roles.setNumber(guid, "car", 2);
      roles.setNumber(guid, "power", 1);
    });
    signInAgain(900);
  }

  int64_t realmsFigure() {
    int64_t power = 0;
    realm().transact([&](realm::CommandContext& context) {
      power = realm::LineUpPower(context).of(role().getGUID());
    });
    return power;
  }
  int64_t storedFigure() {
    int64_t power = 0;
    realm().transact([&](realm::CommandContext& context) {
      power = realm::Roles(context.store).number(role().getGUID(), "power");
    });
    return power;
  }
};

TEST_F(LineUpPowerTest, TheRealmCountsASuitAsTheHeroScreensDo) {
  signInAndLoad();
  dressTheLeader();
  const Hero* leader = role().getHeroByHeroId(kHero);
  ASSERT_NE(leader, nullptr);
  ASSERT_EQ(leader->getEquipSuit().size(), 1u) << "the three pieces make one suit";
  EXPECT_EQ(leader->getEquipSuit().front().times, kPiecesWorn);

  EXPECT_EQ(realmsFigure(), role().getPower(1));
  // The hub told the realm its line-up changed; the realm kept its own figure, the same.
  EXPECT_EQ(storedFigure(), role().getPower(1));

  // A claimed figure is answered with the realm's, which the client then shows.
  auto roles = service<RoleProxy>();
  roles->updatePower(role().getPower(1) * 10);
  answer();
  EXPECT_EQ(storedFigure(), realmsFigure());
  EXPECT_EQ(role().record()["power"].integer(), realmsFigure());
}

}  // namespace
}  // namespace hm::test
