// The melting workshop on the realm: melting, offers and their refreshes, exchanges and swaps.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/Strings.h"
#include "realm/FamilyFixture.h"
#include "realm/Roles.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm::test {

namespace {

// Each test starts with its own veteran role, runs the workshop's commands through `ok` or
// `refused`, and then reads the role's numbers and the equips table back to see what was stored.
// The helpers read or write that state directly, so a test can set up points or pieces without
// earning them. The veteran starts with six pieces, and the piece counts below are measured from
// that.
class MeltingCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }

  // Returns the row id, which the commands take, for a table id. With several copies the lowest
  // row id wins, so repeated calls name the same piece.
  int64_t pieceOf(int equipId) {
    return count(player_, "SELECT id FROM equips WHERE guid = ? AND equip_id = " +
                              std::to_string(equipId) + " ORDER BY id LIMIT 1");
  }
  int64_t addPiece(int equipId) { return givePiece(player_, equipId); }
  int64_t pieces() { return count(player_, "SELECT COUNT(*) FROM equips WHERE guid = ?"); }
  // Overwrites the balance instead of adding to it, so a test can place the role exactly at, below
  // or above a price.
  void setMelting(int64_t points) {
    realm().transact([&](CommandContext& context) {
      Roles(context.store).setNumber(player_.guid, "melting", points);
    });
  }

  Player player_;
};

TEST_F(MeltingCommandsTest, MeltingDestroysBagPiecesForTheirPoints) {
  const int64_t melting = roleNumber(player_, "melting");
  const int64_t first = pieceOf(4), second = pieceOf(5);
  const Value melted = ok(player_, "equip.melting",
                          {{"equip", std::to_string(first) + "," + std::to_string(second)}});
  // The 40 points are the sum for both pieces, and the reply's gain must equal the change in the
  // stored balance.
  EXPECT_EQ(melted["inc_melting"].integer(), 40);
  EXPECT_EQ(melted["dec_equip"].text(), std::to_string(first) + "," + std::to_string(second));
  EXPECT_EQ(roleNumber(player_, "melting"), melting + 40);
  EXPECT_EQ(pieces(), 4);

  const std::string worn = std::to_string(pieceOf(1));
  const std::string bag = std::to_string(pieceOf(6));
  // The lists hold a worn piece, one bag piece named twice, a good piece followed by an unknown
  // id, and nothing at all.
  for (const std::string& bad : {worn, concat({bag, ",", bag}), bag + ",9999", std::string()}) {
    refused(player_, "equip.melting", {{"equip", bad}}, Refusal::UnknownEquip);
  }
  // Two of the refused lists begin with a piece that could be melted, so an unchanged count shows
  // that a list is melted whole or not at all.
  EXPECT_EQ(pieces(), 4);
}

TEST_F(MeltingCommandsTest, OffersRefreshFreeFiveTimesADayThenForDiamonds) {
  const Value info = ok(player_, "equip.melting_info");
  EXPECT_EQ(info["list"].size(), 4u);
  EXPECT_EQ(info["info"]["times"].integer(), 0);
  EXPECT_EQ(ok(player_, "equip.melting_info")["list"][0]["melting_id"].integer(),
            info["list"][0]["melting_id"].integer())
      << "looking again keeps the offers";

  const int64_t stone = roleNumber(player_, "stone");
  // The counter in the reply goes from 1 to 5 while the diamonds stay as they were; the sixth
  // refresh is the first to cost 20.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(ok(player_, "equip.refresh_melting")["times"].integer(), i);
  }
  EXPECT_EQ(roleNumber(player_, "stone"), stone);
  const Value paid = ok(player_, "equip.refresh_melting");
  EXPECT_EQ(paid["dec_stone"].integer(), 20);
  EXPECT_EQ(roleNumber(player_, "stone"), stone - 20);
}

TEST_F(MeltingCommandsTest, AnOfferIsBoughtOnceWithMeltingPoints) {
  const Value info = ok(player_, "equip.melting_info");
  // The price comes from the content table because the offers are drawn by the realm. `idx` counts
  // from 1, so list entry 1 is bought as `idx` 2.
  const auto* row =
      realm().content().tables().equipment().meltingOffer(info["list"][1]["melting_id"].toInt());
  ASSERT_NE(row, nullptr);
  // One point short must fail; the balance set next is five above the price, so exactly 5 remain
  // after the purchase.
  setMelting(row->melting - 1);
  refused(player_, "equip.melting_exchange", {{"idx", 2}}, Refusal::NotEnoughMelting);
  setMelting(row->melting + 5);
  const Value bought = ok(player_, "equip.melting_exchange", {{"idx", 2}});
  EXPECT_EQ(bought["isBuy"].integer(), 1);
  EXPECT_EQ(bought["dec_melting"].integer(), row->melting);
  // The space before and the bar after the id make the match exact: 36 would not be found inside
  // 361 or 136.
  EXPECT_NE(bought["inc_equip"].text().find(" " + std::to_string(row->equip_id) + "|"),
            std::string::npos);
  EXPECT_EQ(roleNumber(player_, "melting"), 5);
  EXPECT_EQ(pieces(), 7);
  EXPECT_EQ(ok(player_, "equip.melting_info")["list"][1]["isBuy"].integer(), 1);
  refused(player_, "equip.melting_exchange", {{"idx", 2}}, Refusal::OfferTaken);
  // An index past the four offers gets the same refusal as an offer already bought.
  refused(player_, "equip.melting_exchange", {{"idx", 9}}, Refusal::OfferTaken);
}

TEST_F(MeltingCommandsTest, TwoClassFivePiecesSwapForOneForRefineStones) {
  // Levels 20 and 30 cost 10 stones; the veteran holds 40.
  const int64_t a = addPiece(362), b = addPiece(363);
  // A class five piece paired with another piece is refused, and so is a single piece. Neither
  // attempt may cost stones, since the amount after the swap is 40 - 10 = 30.
  refused(player_, "equip.change",
          {{"equip", std::to_string(a) + "," + std::to_string(pieceOf(4))}}, Refusal::UnknownEquip);
  refused(player_, "equip.change", {{"equip", std::to_string(a)}}, Refusal::UnknownEquip);
  const Value swapped =
      ok(player_, "equip.change", {{"equip", std::to_string(a) + "," + std::to_string(b)}});
  EXPECT_EQ(itemAmount(player_, 2001), 30);
  EXPECT_EQ(swapped["dec_equip"].text(), std::to_string(a) + "," + std::to_string(b));
  EXPECT_FALSE(swapped["inc_equip"].text().empty());
  // Counting by table id shows that both pieces are gone and also that the new one is neither 362
  // nor 363.
  EXPECT_EQ(count(player_,
                  "SELECT COUNT(*) FROM equips WHERE guid = ? AND equip_id IN "
                  "(362, 363) "),
            0);
  // Six pieces plus two added, less two given, plus one received makes seven.
  EXPECT_EQ(pieces(), 7);
}

// A piece's enchantments name different attributes, as far as its pool reaches: no piece lists
// one attribute twice, whichever workshop, chest or auction made it.
TEST_F(MeltingCommandsTest, EnchantmentsRollEachAttributeOnce) {
  const auto& tables = realm().content().tables().equipment();
  std::map<int, int> rolledOfSize;  // enchantment count -> pieces rolled
  for (const auto& row : tables.equipment()) {
    const EnchantRow* pool = tables.enchantPool(row.enchant_type);
    // The order of the tests matters: the map lookup inserts a zero for a new size, so sizes below
    // two must be ruled out first or they would be counted at the end. Three pieces of each size
    // are enough.
    if (!pool || row.enchant_number < 2 || rolledOfSize[row.enchant_number] >= 3) continue;
    ++rolledOfSize[row.enchant_number];
    std::map<std::string, std::pair<int64_t, int64_t>> ranges;  // attribute -> low, high
    for (const std::string& entry : split(pool->attribute, ',')) {
      const auto values = splitWords(entry);
      ranges[values[0]] = {toInteger(values[1]), toInteger(values[2])};
    }
    for (int roll = 0; roll < 20; ++roll) {
      std::string enchant;
      asRole(player_, [&](CommandContext& context) { enchant = rollEnchant(context, row.id); });
      std::set<std::string> seen;
      const auto entries = split(enchant, ',');
      // A pool with fewer attributes than the piece has enchantments limits the roll: two
      // attributes for a count of four give two entries.
      EXPECT_EQ(entries.size(), std::min<size_t>(row.enchant_number, ranges.size())) << enchant;
      for (const std::string& entry : entries) {
        const auto values = splitWords(entry);
        ASSERT_EQ(values.size(), 2u) << enchant;
        EXPECT_TRUE(seen.insert(values[0]).second) << row.id << " rolled " << enchant;
        // This must hold before the range is read, because indexing the map with an unknown
        // attribute would insert a range of 0 to 0.
        ASSERT_TRUE(ranges.contains(values[0])) << enchant;
        EXPECT_GE(toInteger(values[1]), ranges[values[0]].first) << enchant;
        EXPECT_LE(toInteger(values[1]), ranges[values[0]].second) << enchant;
      }
    }
  }
  EXPECT_EQ(rolledOfSize.size(), 3u) << "pieces of two, three and four enchantments";
}

}  // namespace

}  // namespace hm::realm::test
