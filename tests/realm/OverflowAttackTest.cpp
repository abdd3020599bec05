// A hostile client on loopback sends the counts and prices whose costs once wrapped round: a
// sweep of some 10^18 passes, which held the realm's lock for good, and a listing at 2^62
// diamonds, which paid the smallest fee. Each is refused at once and costs nothing, and a
// good player's calls are answered all the while.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "net/AmfPacket.h"
#include "realm/CommandContext.h"
#include "realm/Gateway.h"
#include "realm/RealmFixture.h"
#include "realm/RealmSaves.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"
#include "realm/WireClient.h"

namespace hm::realm::test {

namespace {

class OverflowAttackTest : public RealmTest {
 protected:
  int64_t number(int64_t guid, const char* field) {
    int64_t value = 0;
    realm().transact(
        [&](CommandContext& context) { value = Roles(context.store).number(guid, field); });
    return value;
  }

  LoopbackGateway gateway_{[this]() -> Realm& { return realm(); }};
};

TEST_F(OverflowAttackTest, HugeSweepsAndListingPricesAreRefusedWhileAGoodPlayerIsAnswered) {
  const SavedRole save = RealmSaves::veteran(realm(), "attacker");
  WireClient attacker(gateway_.port());
  ASSERT_TRUE(attacker.enter(save.account.username, save.account.password, nullptr));
  // A dungeon won with three stars, so that it may be swept.
  ASSERT_TRUE(succeeded(attacker.call("project1.map.getInfo", Value{{"catalog", 1}})));
  ASSERT_TRUE(
      succeeded(attacker.call("project1.map.dungeons_start", Value{{"catalog", 1}, {"mapid", 3}})));
  ASSERT_TRUE(succeeded(attacker.call(
      "project1.map.dungeons", Value{{"catalog", 1}, {"mapid", 3}, {"win", 1}, {"star", 3}})));
  int64_t piece = 0;
  realm().transact([&](CommandContext& context) {
    CommandContext as = context;
    as.guid = attacker.guid();
    piece = ResourceDelta(as).addEquip(361);  // an orange necklace the auction takes
    Roles(context.store).setNumber(attacker.guid(), "stone", 1000);
  });
  const int64_t points = number(attacker.guid(), "action_point");
  const int64_t stone = number(attacker.guid(), "stone");

  const SavedAccount honest = RealmSaves::newAccount(realm(), "honest");
  WireClient good(gateway_.port());
  ASSERT_TRUE(good.enter(honest.username, honest.password, "老实人"));

  const std::vector<std::pair<std::string, Value>> hostile = {
      {"project1.map.sweep_dungeons", Value{{"catalog", 1}, {"mapid", 3}, {"times", 9.0e18}}},
      {"project1.map.sweep_dungeons",
       Value{{"catalog", 1}, {"mapid", 3}, {"times", 3074457345618258603.0}}},
      {"project1.map.sweep_dungeons",
       Value{{"catalog", 1}, {"mapid", 3}, {"times", 4611686018427387904.0}}},
      {"project1.auction.sell", Value{{"id", piece}, {"price", 4611686018427387904.0}}},
      {"project1.auction.sell", Value{{"id", piece}, {"price", 9.0e18}}},
  };
  std::vector<Value> replies(hostile.size());
  std::atomic<bool> done = false;
  std::thread attack([&] {
    for (int round = 0; round < 4; ++round) {
      for (size_t i = 0; i < hostile.size(); ++i) {
        replies[i] = attacker.call(hostile[i].first, hostile[i].second);
      }
    }
    done = true;
  });
  int answered = 0;
  int asked = 0;
  for (; asked < 50 && !done; ++asked) {
    if (succeeded(good.call("project1.hero.getList", Value::record()))) ++answered;
  }
  attack.join();

  EXPECT_EQ(answered, asked) << "every call of the good player was answered";
  for (size_t i = 0; i < hostile.size(); ++i) {
    SCOPED_TRACE(hostile[i].first);
    ASSERT_TRUE(replies[i].present()) << "answered, not hung";
    EXPECT_EQ(errorCode(replies[i]), 0);
    EXPECT_NE(errorno(replies[i]), 0) << "refused";
  }
  EXPECT_EQ(errorno(replies[3]), static_cast<int>(Refusal::BadPrice));
  EXPECT_EQ(number(attacker.guid(), "action_point"), points) << "no pass was paid for";
  EXPECT_EQ(number(attacker.guid(), "stone"), stone) << "no fee was taken";
  int64_t listings = -1;
  realm().transact([&](CommandContext& context) {
    auto st = context.store.prepare("SELECT COUNT(*) FROM auction_listings WHERE seller = ?");
    st.with(attacker.guid());
    st.step();
    listings = st.integer(0);
  });
  EXPECT_EQ(listings, 0);
  // And the attacker's own honest sweep still works.
  const Value swept = attacker.call("project1.map.sweep_dungeons",
                                    Value{{"catalog", 1}, {"mapid", 3}, {"times", 5}});
  ASSERT_TRUE(succeeded(swept));
  EXPECT_EQ(retval(swept)["loot_list"].size(), 5u);
}

}  // namespace

}  // namespace hm::realm::test
