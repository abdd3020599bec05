// The auction family: players list orange pieces of equipment that no hero wears for
// diamonds, paying the region's custody fee; a listing runs two days. A purchase pays the
// seller by mail and hands the piece over; a withdrawal gives it back. The realm's bots keep
// pieces of every level listed, so a lone player finds goods.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "realm/Amounts.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Bots.h"
#include "realm/commands/Families.h"
#include "realm/commands/Mailbox.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// Runs the auction on one table, auction_listings, where a row stands for a piece that has left
// its owner. Selling takes the piece out of the equips table and writes a row; buying or
// cancelling turns the row back into a piece and deletes it, so a piece is never held in both
// places. Browsing first tops up the bots' listings for the levels asked for, then reads a page.
// Rows carry their realm, and lookups are limited to the caller's realm. Expiry is not a deletion
// for players' rows: they stop being shown and sold but wait for their seller.
constexpr int64_t kPageSize = 5;
// Two days, 172800 seconds. It is the fixed term of a player's listing and the longest term a
// bot's listing can draw.
constexpr int64_t kListingSeconds = int64_t{2} * 86400;
// Counts listings that have run out as well, until the seller withdraws them.
constexpr int64_t kMaxListings = 5;
// The equipment class the auction trades in; both the bots' stock and the players' sales are held
// to it.
constexpr int kAuctionClass = 5;
constexpr int64_t kBotListingsPerLevel = 8;

// Finds the first region whose auction level equals the piece's level. A null result means no
// region sets a fee for that level, and sell then refuses the piece.
const MapCatalogRow* feeRegion(const CommandContext& context, int64_t level) {
  for (const MapCatalogRow& row : context.content().tables().maps().regions()) {
    if (row.auction_equip_level == level) return &row;
  }
  return nullptr;
}

// Falls back to 0 when the context has no realm, so that reads and writes still agree on one
// value.
int64_t realmId(const CommandContext& context) {
  return context.realm ? context.realm->id : 0;
}

// Bots list pieces of a level until the level holds a few of theirs. A bot's listing that ran
// out is dropped (nobody withdraws it); a player's stays until its seller takes it back.
void stockBots(CommandContext& context, int64_t level) {
  // Skips regions without a positive auction level, which getList passes in when it walks through
  // them all.
  if (level <= 0) return;
  // Deleting at expire_stamp <= now and counting at > now split the bots' rows exactly, so none is
  // both dropped and counted.
  context.store
      .prepare(
          "DELETE FROM auction_listings WHERE realm = ? AND level = ? AND bot = 1 "
          "AND expire_stamp <= ?")
      .with(realmId(context), level, context.now())
      .run();
  auto st = context.store.prepare(
      "SELECT COUNT(*) FROM auction_listings WHERE realm = ? AND level = ? AND bot = 1 "
      "AND expire_stamp > ?");
  st.with(realmId(context), level, context.now());
  st.step();
  // With 5 live bot listings 3 are added, with 8 or more none. Players' listings do not count
  // towards the 8.
  int64_t missing = kBotListingsPerLevel - st.integer(0);
  if (missing <= 0) return;
  std::vector<const EquipRow*> pieces;
  for (const EquipRow& row : context.content().tables().equipment().equipment()) {
    if (row.class_ == kAuctionClass && row.level == level) pieces.push_back(&row);
  }
  const std::vector<int64_t> bots = Bots(context).ensure();
  // Without a matching piece or a bot there is nothing to draw from, and the random ranges below
  // would end at -1. The level then simply stays unstocked.
  if (pieces.empty() || bots.empty()) return;
  for (; missing > 0; --missing) {
    const EquipRow& piece = *pieces[static_cast<size_t>(
        context.random.between(0, static_cast<int64_t>(pieces.size()) - 1))];
    const int64_t seller =
        bots[static_cast<size_t>(context.random.between(0, static_cast<int64_t>(bots.size()) - 1))];
    // A level 30 piece costs (600 + 0 to 40) * 5, that is 3000 to 3200 in steps of 5. The cast
    // makes the multiplication run in 64 bits.
    const int64_t price = (int64_t{piece.level} * 20 + context.random.between(0, 40)) * 5;
    // Stage 0 and the bot flag 1 are written into the SQL, so the bound values skip equip_stage.
    // Terms vary from one hour to two days, which spreads out the moments when listings have to be
    // replaced.
    context.store
        .prepare(
            "INSERT INTO auction_listings (seller, realm, equip_id, equip_enchant, equip_stage, "
            "equip_type, level, price_stone, expire_stamp, bot) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, "
            "1)")
        .with(seller, realmId(context), static_cast<int64_t>(piece.id),
              rollEnchant(context, piece.id), static_cast<int64_t>(piece.type), level, price,
              context.now() + context.random.between(3600, kListingSeconds))
        .run();
  }
}

// Names the columns by position and therefore relies on the order in kListingFields: the sixth
// column, seller, goes out as "playerguid". Change the two together.
Value listingRows(Statement& st) {
  return replyRows(st, {{"id"},
                        {"equip_id"},
                        {"equip_enchant", Column::Text},
                        {"equip_stage"},
                        {"price_stone"},
                        {"playerguid"},
                        {"realm"},
                        {"expire_stamp"},
                        {"equip_type"}});
}

// Listings are shown newest first, so that a new one stands on the first page.
constexpr const char* kNewestFirst = "ORDER BY id DESC";

// The trailing space matters, since callers append their WHERE clause directly.
constexpr const char* kListingFields =
    "SELECT id, equip_id, equip_enchant, equip_stage, price_stone, seller, realm, expire_stamp, "
    "equip_type FROM auction_listings ";

// There is no expiry filter here, so sellers still see listings that have run out and can get the
// id needed to cancel them.
Outcome getInfo(CommandContext& context) {
  auto st = context.store.prepare(std::string(kListingFields) + "WHERE seller = ? AND realm = ? " +
                                  kNewestFirst);
  st.with(context.guid, realmId(context));
  return Outcome::reply(Value{{"my_list", listingRows(st)}});
}

Outcome getList(CommandContext& context) {
  const int64_t level = context.request["req_level"].integer();
  // A missing, zero or negative page becomes page 1. Page 3 skips (3 - 1) * 5 = 10 rows and shows
  // the 11th to the 15th.
  const int64_t page = std::max<int64_t>(1, context.request["page"].integer());
  const int64_t type = context.request["type"].integer();
  // A page beyond any the house could hold is empty.
  const auto skipped = checkedProduct(page - 1, kPageSize);
  if (!skipped) return Outcome::reply(Value{{"list", Value::list()}});
  // The hub's auction house lists every level: bots keep each region's level stocked.
  if (level == 0) {
    for (const MapCatalogRow& row : context.content().tables().maps().regions()) {
      stockBots(context, row.auction_equip_level);
    }
  } else {
    stockBots(context, level);
  }
  // Level 0 and type 0 switch their filter off, which is why both are bound twice. Stocking runs
  // before this query, so fresh bot listings are already in the reply.
  auto st = context.store.prepare(std::string(kListingFields) +
                                  "WHERE realm = ? AND expire_stamp > ? AND (? = 0 OR level = ?) "
                                  "AND (? = 0 OR equip_type = ?) " +
                                  kNewestFirst + " LIMIT ? OFFSET ?");
  st.with(realmId(context), context.now(), level, level, type, type, kPageSize, *skipped);
  return Outcome::reply(Value{{"list", listingRows(st)}});
}

// Filled by position in findListing, so the order of the members must match the order of the
// columns selected there.
struct Listing {
  int64_t id = 0, seller = 0, equipId = 0, stage = 0, price = 0, expire = 0;
  std::string enchant;
  bool bot = false;
};

// Returns expired listings too: buy has to check the expiry itself, while cancel relies on getting
// them. A listing of another realm is reported as not found.
std::optional<Listing> findListing(CommandContext& context, int64_t id) {
  auto st = context.store.prepare(
      "SELECT id, seller, equip_id, equip_stage, price_stone, expire_stamp, equip_enchant, bot "
      "FROM auction_listings WHERE id = ? AND realm = ?");
  st.with(id, realmId(context));
  if (!st.step()) return std::nullopt;
  return Listing{st.integer(0), st.integer(1), st.integer(2), st.integer(3),
                 st.integer(4), st.integer(5), st.text(6),    st.integer(7) != 0};
}

void removeListing(CommandContext& context, int64_t id) {
  context.store.prepare("DELETE FROM auction_listings WHERE id = ?").with(id).run();
}

// The refusals, including the one for too few diamonds, come before the piece is added and the row
// deleted, so a refused purchase leaves the listing as it was.
Outcome buy(CommandContext& context) {
  const auto listing = findListing(context, context.request["id"].integer());
  if (!listing || listing->expire <= context.now()) return Outcome::refuse(Refusal::ListingGone);
  if (listing->seller == context.guid) return Outcome::refuse(Refusal::OwnListing);
  Payout payout(context);
  if (!payout.delta().spendStone(listing->price, "auction")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  payout.delta().addEquip(listing->equipId, listing->enchant, listing->stage);
  removeListing(context, listing->id);
  // The seller receives the full price, as the fee was already taken at listing time. A bot's sale
  // sends no letter.
  if (!listing->bot) {
    postLetter(context, listing->seller,
               {.title = "AUCTION_SOLD_TITLE",
                .text = "AUCTION_SOLD_TEXT",
                .sender = "AUCTION_SENDER",
                .reward = "3 2 " + std::to_string(listing->price)});
  }
  return payout.reply(Value{{"id", listing->id}});
}

Outcome sell(CommandContext& context) {
  const int64_t pieceId = context.request["id"].integer();
  const Value& priceField = context.request["price"];
  const double asked = priceField.number();
  const int64_t price = priceField.integer();
  // The price must be a positive whole number. A request for 10.5 fails because no integer equals
  // it.
  if (price <= 0 || static_cast<double>(price) != asked) return Outcome::refuse(Refusal::BadPrice);
  auto st = context.store.prepare(
      "SELECT equip_id, equip_stage, equip_enchant, equip_hero FROM equips WHERE guid = ? AND id = "
      "?");
  // The guid in the query limits the sale to the caller's own pieces; anyone else's id is answered
  // as unknown.
  st.with(context.guid, pieceId);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownEquip);
  const int64_t equipId = st.integer(0), stage = st.integer(1), hero = st.integer(3);
  const std::string enchant = st.text(2);
  const EquipRow* row = context.content().tables().equipment().equip(static_cast<int>(equipId));
  if (!row || row->class_ != kAuctionClass || hero != 0) {
    return Outcome::refuse(Refusal::NotForSale);
  }
  const MapCatalogRow* region = feeRegion(context, row->level);
  if (!region) return Outcome::refuse(Refusal::NotForSale);
  // A price too large to take its share of is no price.
  const auto share = checkedPercent(price, region->auction_fee_Per);
  if (!share) return Outcome::refuse(Refusal::BadPrice);
  // The fee is the larger of the region's flat fee and its percentage. With a flat fee of 20 and 5
  // percent, a price of 1000 costs 50 and a price of 100 costs 20. A price that does not exceed
  // its fee is refused, so 20 would fail there and 21 would pass.
  const int64_t fee = std::max<int64_t>(region->auction_fee, *share);
  if (fee >= price) return Outcome::refuse(Refusal::BadPrice);
  auto mine =
      context.store.prepare("SELECT COUNT(*) FROM auction_listings WHERE seller = ? AND realm = ?");
  mine.with(context.guid, realmId(context));
  mine.step();
  if (mine.integer(0) >= kMaxListings) return Outcome::refuse(Refusal::ListingsFull);

  // All other checks are done by now, so the fee is the last thing that can refuse the sale and is
  // not charged for a rejected one.
  Payout payout(context);
  if (!payout.delta().spendStone(fee, "auction_fee")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  // The piece leaves the role here; its id, stage and enchantment were copied from the row earlier
  // and live on in the listing.
  payout.delta().removeEquip(pieceId);
  context.store
      .prepare(
          "INSERT INTO auction_listings (seller, realm, equip_id, equip_enchant, equip_stage, "
          "equip_type, level, price_stone, expire_stamp, bot) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "0)")
      .with(context.guid, realmId(context), equipId, enchant, stage,
            static_cast<int64_t>(row->type), static_cast<int64_t>(row->level), price,
            context.now() + kListingSeconds)
      .run();
  // This is the listing's id, not the piece id the request carried; buy and cancel expect this
  // one. No other insert may come between the listing's insert and this call.
  return payout.reply(Value{{"id", context.store.lastInsertId()}});
}

// Expiry is deliberately not checked, as this is how a seller gets an unsold piece back. The fee
// is not returned. The listing does not hold the former piece id, so the piece is added anew from
// its equipment id, enchantment and stage.
Outcome cancel(CommandContext& context) {
  const auto listing = findListing(context, context.request["id"].integer());
  if (!listing) return Outcome::refuse(Refusal::ListingGone);
  if (listing->seller != context.guid) return Outcome::refuse(Refusal::NotYourListing);
  Payout payout(context);
  payout.delta().addEquip(listing->equipId, listing->enchant, listing->stage);
  removeListing(context, listing->id);
  return payout.reply(Value{{"id", listing->id}});
}

}  // namespace

void addAuctionCommands(RealmSetup& setup) {
  // AUTOINCREMENT never reuses an id, so ordering by id is ordering by age, and an old id cannot
  // hit a later listing. The seller reference is declared to delete a role's listings along with
  // the role. The index matches the realm and level filters used when stocking and browsing.
  setup.schema.push_back({"auction_1",
                          "CREATE TABLE auction_listings ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  seller INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  realm INTEGER NOT NULL, equip_id INTEGER NOT NULL,"
                          "  equip_enchant TEXT NOT NULL DEFAULT '',"
                          "  equip_stage INTEGER NOT NULL DEFAULT 0,"
                          "  equip_type INTEGER NOT NULL, level INTEGER NOT NULL,"
                          "  price_stone INTEGER NOT NULL, expire_stamp INTEGER NOT NULL,"
                          "  bot INTEGER NOT NULL DEFAULT 0);"
                          "CREATE INDEX auction_by_level ON auction_listings (realm, level);"});
  setup.commands.addSignedIn({
      {"auction.getInfo", getInfo},
      {"auction.getList", getList},
      {"auction.buy", buy},
      {"auction.sell", sell},
      {"auction.cancel", cancel},
  });
}

}  // namespace hm::realm
