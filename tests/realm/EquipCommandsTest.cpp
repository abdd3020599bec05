// The melting exchange: melting bag pieces into points, buying offers with them, refreshing
// the offers free and then for diamonds, swapping two class-5 pieces, and refusals that
// change nothing.
#include "base/Strings.h"
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

// SetUp signs the veteran in before each test, and the helpers below all act on that one player_.
// They read and write the equips table directly, so a check does not lean on the command it is
// checking.
class EquipCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }
  int64_t pieces() { return count(player_, "SELECT COUNT(*) FROM equips WHERE guid = ?"); }
  // The veteran's pieces by equipment id: 1 to 3 worn by hero 1, 4 to 6 in the bag.
  int64_t pieceOf(int64_t equipId) {
    // Zero stays when no row matches, for example after the piece has been melted, so a wrong
    // equipment id shows up later as a refused command and not here.
    int64_t id = 0;
    realm().transact([&](CommandContext& context) {
      auto st = context.store.prepare("SELECT id FROM equips WHERE guid = ? AND equip_id = ?");
      st.with(player_.guid, equipId);
      if (st.step()) id = st.integer(0);
    });
    return id;
  }
  // This one-argument helper hides the fixture's givePiece(player, equipId) inside the class. It
  // inserts only the owner and the equipment id and leaves the other columns to the table's
  // defaults.
  int64_t givePiece(int64_t equipId) {
    int64_t id = 0;
    realm().transact([&](CommandContext& context) {
      context.store.prepare("INSERT INTO equips (guid, equip_id) VALUES (?, ?)")
          .with(player_.guid, equipId)
          .run();
      // The id has to be read in the same transaction, before another insert can replace it.
      id = context.store.lastInsertId();
    });
    return id;
  }
  // Sets the balance outright and does not add to it, so a test knows the exact amount it starts
  // from.
  void setMelting(int64_t points) {
    realm().transact([&](CommandContext& context) {
      Roles(context.store).setNumber(player_.guid, "melting", points);
    });
  }
  Player player_;
};

TEST_F(EquipCommandsTest, BagPiecesMeltIntoPointsAndWornOnesStay) {
  // The command takes row ids joined by commas, not equipment ids; pieceOf turns the one into the
  // other.
  const std::string bag = std::to_string(pieceOf(4)) + "," + std::to_string(pieceOf(5));
  const Value melted = ok(player_, "equip.melting", {{"equip", bag}});
  EXPECT_EQ(melted["inc_melting"].integer(), 40);
  EXPECT_EQ(melted["dec_equip"].text(), bag);
  EXPECT_EQ(roleNumber(player_, "melting"), 40);
  // Six pieces less the two melted leave four. The balance of 40 equals the gain, so the veteran
  // starts with no melting points.
  EXPECT_EQ(pieces(), 4);

  const std::string worn = std::to_string(pieceOf(1));
  refused(player_, "equip.melting", {{"equip", worn}}, Refusal::BadPieces);
  refused(player_, "equip.melting", {{"equip", bag}}, Refusal::BadPieces);  // gone already
  refused(player_, "equip.melting", {{"equip", ""}}, Refusal::BadPieces);
  // Checked once after three refusals: a piece lost or points gained in any of them would show
  // here.
  EXPECT_EQ(pieces(), 4);
  EXPECT_EQ(roleNumber(player_, "melting"), 40);
}

TEST_F(EquipCommandsTest, OffersAreBoughtWithPointsOnceEach) {
  const Value info = ok(player_, "equip.melting_info");
  ASSERT_EQ(info["list"].size(), 6u);
  EXPECT_EQ(info["info"]["times"].integer(), 0);
  EXPECT_EQ(info["list"][0]["isBuy"].integer(), 0);
  // idx counts from 1 while the list counts from 0, so idx 1 is list[0]. The balance is still
  // zero, which is why the offer is refused.
  refused(player_, "equip.melting_exchange", {{"idx", 1}}, Refusal::NotEnoughMelting);

  setMelting(100000);
  const int64_t before = pieces();
  const Value bought = ok(player_, "equip.melting_exchange", {{"idx", 1}});
  EXPECT_EQ(bought["idx"].integer(), 1);
  EXPECT_EQ(bought["isBuy"].integer(), 1);
  EXPECT_GT(bought["dec_melting"].integer(), 0);
  EXPECT_FALSE(bought["inc_equip"].text().empty());
  EXPECT_EQ(pieces(), before + 1);
  // The list is fetched again, so the mark is read from what the realm kept and not from the
  // purchase's own reply.
  EXPECT_EQ(ok(player_, "equip.melting_info")["list"][0]["isBuy"].integer(), 1);

  refused(player_, "equip.melting_exchange", {{"idx", 1}}, Refusal::OfferTaken);
  // Six offers make 7 the first idx past the end.
  refused(player_, "equip.melting_exchange", {{"idx", 7}}, Refusal::UnknownOffer);
  EXPECT_EQ(pieces(), before + 1);
  // The price comes from the reply. At a price of 300 the balance would have to be 99700, which
  // also shows that the two refusals took nothing.
  EXPECT_EQ(roleNumber(player_, "melting"), 100000 - bought["dec_melting"].integer());
}

TEST_F(EquipCommandsTest, RefreshesAreFreeForADayAndThenCostDiamonds) {
  const int64_t stone = roleNumber(player_, "stone");
  for (int i = 1; i <= 5; ++i) {
    // The free replies carry no dec_stone at all, not a zero. Their times run from 1 to 5, and the
    // sixth call costs 20.
    const Value refreshed = ok(player_, "equip.refresh_melting");
    EXPECT_EQ(refreshed["times"].integer(), i);
    EXPECT_FALSE(refreshed.has("dec_stone"));
  }
  const Value paid = ok(player_, "equip.refresh_melting");
  EXPECT_EQ(paid["dec_stone"].integer(), 20);
  EXPECT_EQ(roleNumber(player_, "stone"), stone - 20);
  EXPECT_EQ(paid["list"].size(), 6u);
}

TEST_F(EquipCommandsTest, TwoClassFivePiecesSwapForANewOne) {
  const int64_t a = givePiece(361);  // class 5, level 10
  const int64_t b = givePiece(371);
  const int64_t stones = itemAmount(player_, 2001);
  const std::string both = std::to_string(a) + "," + std::to_string(b);
  const Value swapped = ok(player_, "equip.change", {{"equip", both}});
  // The cost in item 2001 is the sum of both levels divided by five: (10 + 10) / 5 = 4.
  EXPECT_EQ(swapped["dec_item"].text(), "2001 4") << "levels 10 and 10 over five";
  // The lists use different separators: ids given up are split by commas, new pieces by colons.
  // Two go and one comes.
  EXPECT_EQ(split(swapped["dec_equip"].text(), ',').size(), 2u);
  EXPECT_EQ(split(swapped["inc_equip"].text(), ':').size(), 1u);
  EXPECT_EQ(itemAmount(player_, 2001), stones - 4);

  // A class-2 piece does not swap, and a single piece neither.
  const int64_t c = givePiece(361);
  // The new piece is of the kind that swapped above, so the refusal comes from its partner.
  const std::string mixed = std::to_string(c) + "," + std::to_string(pieceOf(4));
  refused(player_, "equip.change", {{"equip", mixed}}, Refusal::BadPieces);
  refused(player_, "equip.change", {{"equip", std::to_string(c)}}, Refusal::BadPieces);
  EXPECT_EQ(itemAmount(player_, 2001), stones - 4);
}

}  // namespace

}  // namespace hm::realm::test
