// The auction house: bots keep every level stocked, a listing is bought once and pays its
// seller by mail, a piece is listed for its custody fee and withdrawn, and refusals (prices,
// worn pieces, other sellers' listings) change nothing.
#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

class AuctionCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = seasoned("trader", "行商", 30); }

  Value page(const Player& player, int64_t level, int64_t page = 1, int64_t type = 0) {
    return ok(player, "auction.getList",
              {{"req_level", level}, {"page", page}, {"type", type}})["list"];
  }

  Player player_;
};

TEST_F(AuctionCommandsTest, BotsListPiecesAndAListingSellsOnce) {
  const Value first = page(player_, 10);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(page(player_, 10, 2).size(), 3u);
  EXPECT_EQ(page(player_, 10, 3).size(), 0u);
  const Value necklaces = page(player_, 10, 1, 5);
  for (const Value& listing : necklaces.items()) {
    EXPECT_EQ(listing["equip_type"].integer(), 5);
  }

  setRoleNumber(player_, "stone", 100000);
  const int64_t pieces = count(player_, "SELECT COUNT(*) FROM equips WHERE guid = ?");
  const Value bought = ok(player_, "auction.buy", {{"id", first[0]["id"]}});
  EXPECT_EQ(bought["dec_stone"].integer(), first[0]["price_stone"].integer());
  EXPECT_EQ(count(player_, "SELECT COUNT(*) FROM equips WHERE guid = ?"), pieces + 1);
  refused(player_, "auction.buy", {{"id", first[0]["id"]}}, Refusal::ListingGone);
}

// The hub's house asks for level 0: every region's level is stocked and listed together.
TEST_F(AuctionCommandsTest, TheWholeHouseListsEveryLevel) {
  EXPECT_EQ(page(player_, 0).size(), 5u);
  int64_t levels = 0;
  realm().transact([&](CommandContext& context) {
    auto st =
        context.store.prepare("SELECT COUNT(DISTINCT level) FROM auction_listings WHERE bot = 1");
    st.step();
    levels = st.integer(0);
  });
  EXPECT_GT(levels, 5);
}

TEST_F(AuctionCommandsTest, APieceIsListedForItsFeeWithdrawnAndBoughtByAnother) {
  const int64_t piece = givePiece(player_, 361);  // an orange level-10 necklace
  setRoleNumber(player_, "stone", 1000);
  refused(player_, "auction.sell", {{"id", piece}, {"price", 5}}, Refusal::BadPrice);
  refused(player_, "auction.sell", {{"id", piece}, {"price", 1.5}}, Refusal::BadPrice);
  refused(player_, "auction.sell", {{"id", piece + 1000}, {"price", 100}}, Refusal::UnknownEquip);

  const Value sold = ok(player_, "auction.sell", {{"id", piece}, {"price", 100}});
  EXPECT_EQ(sold["dec_stone"].integer(), 10);  // 10 per cent of the price, above the 5 minimum
  EXPECT_EQ(count(player_,
                  "SELECT COUNT(*) FROM equips WHERE guid = ? AND id = " + std::to_string(piece)),
            0);
  const Value mine = ok(player_, "auction.getInfo")["my_list"];
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]["equip_id"].integer(), 361);
  EXPECT_EQ(mine[0]["playerguid"].integer(), player_.guid);

  refused(player_, "auction.buy", {{"id", mine[0]["id"]}}, Refusal::OwnListing);
  const Player other = seasoned("buyer", "买家", 30);
  refused(other, "auction.cancel", {{"id", mine[0]["id"]}}, Refusal::NotYourListing);

  ok(player_, "auction.cancel", {{"id", mine[0]["id"]}});
  EXPECT_EQ(ok(player_, "auction.getInfo")["my_list"].size(), 0u);
  const int64_t back =
      count(player_, "SELECT MAX(id) FROM equips WHERE guid = ? AND equip_id = 361");
  ok(player_, "auction.sell", {{"id", back}, {"price", 100}});
  const int64_t listing = ok(player_, "auction.getInfo")["my_list"][0]["id"].integer();

  setRoleNumber(other, "stone", 1000);
  ok(other, "auction.buy", {{"id", listing}});
  EXPECT_EQ(roleNumber(other, "stone"), 900);
  EXPECT_EQ(count(player_, "SELECT COUNT(*) FROM mails WHERE guid = ? AND reward = '3 2 100'"), 1);
}

// A new listing stands first on the first page, above the older ones, and the seller's own
// list shows it first too.
TEST_F(AuctionCommandsTest, NewListingsComeFirst) {
  const int64_t older = givePiece(player_, 361);
  const int64_t newer = givePiece(player_, 361);
  setRoleNumber(player_, "stone", 1000);
  page(player_, 10);
  const int64_t first =
      ok(player_, "auction.sell", {{"id", older}, {"price", 100}})["id"].integer();
  const int64_t second =
      ok(player_, "auction.sell", {{"id", newer}, {"price", 120}})["id"].integer();
  const Value listed = page(player_, 10);
  ASSERT_EQ(listed.size(), 5u);
  EXPECT_EQ(listed[0]["id"].integer(), second);
  EXPECT_EQ(listed[1]["id"].integer(), first);
  for (size_t i = 1; i < listed.size(); ++i) {
    EXPECT_GT(listed[i - 1]["id"].integer(), listed[i]["id"].integer()) << "newest first";
  }
  const Value mine = ok(player_, "auction.getInfo")["my_list"];
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0]["id"].integer(), second);
}

// Two days on, the bots' listings that ran out make way for new ones, while a player's own
// listing that ran out stays among theirs, no longer for sale, until it is withdrawn.
TEST_F(AuctionCommandsTest, ListingsThatRanOutLeaveTheHouse) {
  const int64_t piece = givePiece(player_, 361);
  setRoleNumber(player_, "stone", 1000);
  page(player_, 10);
  ok(player_, "auction.sell", {{"id", piece}, {"price", 100}});
  const auto botListings = [this] {
    return count(player_,
                 "SELECT COUNT(*) FROM auction_listings WHERE level = 10 AND bot = 1 "
                 "AND ? > 0");
  };
  EXPECT_EQ(botListings(), 8);

  clock_.advanceSeconds(2 * 86400 + 1);
  player_ = signIn("trader");
  enterRealm(player_);
  const Value fresh = page(player_, 10, 2);
  EXPECT_EQ(botListings(), 8) << "replaced, not piled up";
  for (const Value& listing : fresh.items()) {
    EXPECT_NE(listing["playerguid"].integer(), player_.guid) << "ran out, no longer for sale";
  }
  const Value mine = ok(player_, "auction.getInfo")["my_list"];
  ASSERT_EQ(mine.size(), 1u);
  ok(player_, "auction.cancel", {{"id", mine[0]["id"]}});
  EXPECT_EQ(count(player_, "SELECT COUNT(*) FROM equips WHERE guid = ? AND equip_id = 361"), 1);
}

}  // namespace

}  // namespace hm::realm::test
