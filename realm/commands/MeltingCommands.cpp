// The melting workshop: pieces from the bag melt into melting points, the points buy pieces
// from a short list of offers (refreshed a few times a day for free, then for diamonds), and
// two class-5 pieces swap for a new one for refine stones.
#include <algorithm>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// Positions run from 1 to this count, and exchange looks offers up by the same numbers.
constexpr int kOfferCount = 4;
// A request naming a seventh piece melts nothing at all, because bagPieces answers an over-long
// list with an empty one.
constexpr size_t kMostMelted = 6;
constexpr size_t kSwapped = 2;
constexpr int kSwapClass = 5;
// The item id whose amount swap takes as its price.
constexpr int kRefineStone = 2001;
// Swapped pieces cost their levels' sum over this in refine stones, rounded up.
constexpr int64_t kLevelsPerStone = 5;

// The insert is ignored when the row exists, so a stored count survives. Without the row, the
// UPDATE in refresh would match nothing and the refresh would go uncounted.
void ensureRecord(CommandContext& context) {
  context.store.prepare("INSERT OR IGNORE INTO role_melting (guid) VALUES (?)")
      .with(context.guid)
      .run();
}

// New offers in place of the old ones, from the exchange rows of pieces up to the team's
// level.
void rollOffers(CommandContext& context) {
  const auto& rows = context.content().tables().equipment().melting();
  // Teams below level 5 draw as if they were level 5, so a level 1 team is still offered pieces up
  // to level 5.
  const int64_t level = std::max<int64_t>(Roles(context.store).number(context.guid, "level"), 5);
  std::vector<const EquipMeltingRow*> open;
  for (const EquipMeltingRow& row : rows) {
    const EquipRow* equip = context.content().tables().equipment().equip(row.equip_id);
    if (equip && equip->level <= level) open.push_back(&row);
  }
  // The old rows must go first, since (guid, position) is the primary key and the new offers reuse
  // the same positions. When no piece is open to the team, the list stays empty and meltingInfo
  // rolls again on its next call.
  context.store.prepare("DELETE FROM melting_offers WHERE guid = ?").with(context.guid).run();
  if (open.empty()) return;
  for (int position = 1; position <= kOfferCount; ++position) {
    // Each position draws from the full set again, so one exchange row can fill several positions
    // at once.
    const EquipMeltingRow* row =
        open[static_cast<size_t>(context.random.between(0, static_cast<int64_t>(open.size()) - 1))];
    // Not null here, because open holds only rows whose piece was found above.
    const EquipRow* equip = context.content().tables().equipment().equip(row->equip_id);
    // The enchantments are rolled now and stored with the offer, so the piece shown is the piece
    // sold. The column is_buy is left to its default of 0.
    context.store
        .prepare(
            "INSERT INTO melting_offers (guid, position, melting_id, add_attribute) "
            "VALUES (?, ?, ?, ?)")
        .with(context.guid, position, row->id, rollEnchant(context, equip->id))
        .run();
  }
}

// The entries carry no position of their own. Their order gives it: the first entry is position 1,
// the idx that exchange expects.
Value offers(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT melting_id, add_attribute, is_buy FROM melting_offers WHERE guid = ? "
      "ORDER BY position");
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    list.push(Value{
        {"melting_id", st.integer(0)}, {"add_attribute", st.text(1)}, {"isBuy", st.integer(2)}});
  }
  return list;
}

int64_t refreshesUsed(CommandContext& context) {
  auto st = context.store.prepare("SELECT times FROM role_melting WHERE guid = ?");
  st.with(context.guid);
  return st.step() ? st.integer(0) : 0;
}

// Rolls only when the role has no offer rows. Bought offers keep their rows, so buying all four
// does not bring new ones; that takes a refresh.
Outcome meltingInfo(CommandContext& context) {
  ensureRecord(context);
  if (offers(context).empty()) rollOffers(context);
  return Outcome::reply(
      Value{{"list", offers(context)}, {"info", Value{{"times", refreshesUsed(context)}}}});
}

Outcome refresh(CommandContext& context) {
  ensureRecord(context);
  const int64_t used = refreshesUsed(context);
  ResourceDelta delta(context);
  // The count is tested first, so stones are spent only once the free refreshes are used up. With
  // melting_times at 3, the counts 0, 1 and 2 pass free and the fourth refresh, at count 3, has to
  // pay. A refused payment leaves before the count or the offers change.
  if (used >= context.config()["melting_times"].integer() &&
      !delta.spendStone(context.config()["melting_req_stone"].integer(), "refresh_melting")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  context.store.prepare("UPDATE role_melting SET times = times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  rollOffers(context);
  // The value in used was read before the UPDATE, so one more is the count now stored.
  Value retval{{"list", offers(context)}, {"times", used + 1}};
  delta.writeInto(retval);
  return Outcome::reply(std::move(retval));
}

Outcome exchange(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  auto st = context.store.prepare(
      "SELECT melting_id, add_attribute, is_buy FROM melting_offers WHERE guid = ? AND "
      "position = ?");
  st.with(context.guid, idx);
  // An unknown position and an offer already bought get the same refusal.
  if (!st.step() || st.integer(2) != 0) return Outcome::refuse(Refusal::OfferTaken);
  const EquipTables& equipment = context.content().tables().equipment();
  const EquipMeltingRow* row = equipment.meltingOffer(static_cast<int>(st.integer(0)));
  const EquipRow* equip = row ? equipment.equip(row->equip_id) : nullptr;
  // The stored offer names its row by id only, so a row or piece no longer in the tables is
  // refused before anything is paid.
  if (!equip) return Outcome::refuse(Refusal::OfferTaken);
  const std::string enchant = st.text(1);

  // Points are compared before the first write, so a refusal leaves points, offer and bag as they
  // were.
  Roles roles(context.store);
  if (roles.number(context.guid, "melting") < row->melting) {
    return Outcome::refuse(Refusal::NotEnoughMelting);
  }
  roles.add(context.guid, "melting", -row->melting);
  // The row is marked, not deleted: it keeps its place in the list, and the is_buy test above then
  // refuses a second purchase until rollOffers replaces it.
  context.store.prepare("UPDATE melting_offers SET is_buy = 1 WHERE guid = ? AND position = ?")
      .with(context.guid, idx)
      .run();
  ResourceDelta delta(context);
  delta.addEquip(equip->id, enchant);
  Value retval{{"idx", idx}, {"isBuy", 1}, {"equip_type", equip->type}};
  delta.writeInto(retval);
  retval.set("dec_melting", row->melting);
  return Outcome::reply(std::move(retval));
}

// A piece in the bag: id is its own row in equips, while row is the definition shared by pieces of
// that kind and belongs to the content tables.
struct BagPiece {
  int64_t id = 0;
  const EquipRow* row = nullptr;
};

// The bag pieces a request names, each once, at most `most` of them; nothing when one is
// worn, unknown or repeated, or when the request names more.
std::vector<BagPiece> bagPieces(CommandContext& context, std::string_view ids, size_t most) {
  const std::vector<std::string> words = split(ids, ',');
  if (words.size() > most) return {};
  std::vector<BagPiece> pieces;
  for (const std::string& word : words) {
    const int64_t id = toInteger(word, -1);
    // The guid is part of the lookup, so a piece of another role counts as unknown.
    auto st =
        context.store.prepare("SELECT equip_id, equip_hero FROM equips WHERE guid = ? AND id = ?");
    st.with(context.guid, id);
    // Without this test a request for "7,7" would count the points of piece 7 twice in melt, or
    // let it stand as both pieces in swap.
    const bool repeated = std::any_of(pieces.begin(), pieces.end(),
                                      [&](const BagPiece& piece) { return piece.id == id; });
    // One bad piece empties the whole answer, so callers never act on part of a request.
    if (!st.step() || st.integer(1) != 0 || repeated) return {};
    const EquipRow* row =
        context.content().tables().equipment().equip(static_cast<int>(st.integer(0)));
    if (!row) return {};
    pieces.push_back({id, row});
  }
  return pieces;
}

// The pieces are all checked by bagPieces before the first is removed, so a request melts
// completely or not at all. The points are summed first and credited once.
Outcome melt(CommandContext& context) {
  const auto pieces = bagPieces(context, context.request["equip"].text(), kMostMelted);
  if (pieces.empty()) return Outcome::refuse(Refusal::UnknownEquip);
  ResourceDelta delta(context);
  int64_t points = 0;
  for (const BagPiece& piece : pieces) {
    delta.removeEquip(piece.id);
    points += piece.row->melting;
  }
  Roles(context.store).add(context.guid, "melting", points);
  Value retval = Value::record();
  delta.writeInto(retval);
  retval.set("inc_melting", points);
  return Outcome::reply(std::move(retval));
}

// Two class-5 pieces become a new class-5 piece of a slot drawn at random, at the level of
// the better of the two.
Outcome swap(CommandContext& context) {
  const auto pieces = bagPieces(context, context.request["equip"].text(), kSwapped);
  // A single valid piece comes back from bagPieces as a list of one, so the exact count is tested
  // here.
  if (pieces.size() != kSwapped) return Outcome::refuse(Refusal::UnknownEquip);
  // The sum sets the price and the higher level sets the level of the new piece: levels 20 and 35
  // give 55 and 35.
  int64_t levels = 0;
  int level = 0;
  for (const BagPiece& piece : pieces) {
    if (piece.row->class_ != kSwapClass) return Outcome::refuse(Refusal::UnknownEquip);
    levels += piece.row->level;
    level = std::max(level, piece.row->level);
  }
  std::vector<const EquipRow*> choices;
  for (const EquipRow& row : context.content().tables().equipment().equipment()) {
    // Rows with equip_hero set are left out of the draw. The two pieces given up may be drawn
    // again, as their kinds are not excluded.
    if (row.class_ == kSwapClass && row.level == level && row.equip_hero == 0) {
      choices.push_back(&row);
    }
  }
  // Tested before anything is spent, so a level with no piece to draw costs neither stones nor
  // pieces.
  if (choices.empty()) return Outcome::refuse(Refusal::UnknownEquip);

  ResourceDelta delta(context);
  // Adding one less than the divisor rounds up: 55 levels give 59 / 5 = 11 stones, and 56 give 60
  // / 5 = 12.
  const int64_t stones = (levels + kLevelsPerStone - 1) / kLevelsPerStone;
  // The stones go first, as this is the last step that can refuse; the pieces are removed only
  // once the price is paid.
  if (!delta.spendItem(kRefineStone, stones)) return Outcome::refuse(Refusal::NotEnoughItems);
  for (const BagPiece& piece : pieces) delta.removeEquip(piece.id);
  const EquipRow* made = choices[static_cast<size_t>(
      context.random.between(0, static_cast<int64_t>(choices.size()) - 1))];
  // The new piece rolls its own enchantments; nothing carries over from the two given up.
  delta.addEquip(made->id, rollEnchant(context, made->id));
  Value retval = Value::record();
  delta.writeInto(retval);
  return Outcome::reply(std::move(retval));
}

// Works on the guid it is given, not the one in the context. A role without a record has no row to
// update and already counts as 0, and the current offers stay as they are.
void renewRefreshes(CommandContext& context, int64_t guid) {
  context.store.prepare("UPDATE role_melting SET times = 0 WHERE guid = ?").with(guid).run();
}

}  // namespace

// Both tables reference roles with ON DELETE CASCADE, so a deleted role takes its count and offers
// along where the store enforces foreign keys.
void addMeltingCommands(RealmSetup& setup) {
  setup.schema.push_back({"melting_1",
                          "CREATE TABLE role_melting ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  times INTEGER NOT NULL DEFAULT 0);"
                          "CREATE TABLE melting_offers ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  position INTEGER NOT NULL,"
                          "  melting_id INTEGER NOT NULL,"
                          "  add_attribute TEXT NOT NULL DEFAULT '',"
                          "  is_buy INTEGER NOT NULL DEFAULT 0,"
                          "  PRIMARY KEY (guid, position));"});
  setup.commands.addSignedIn({
      {"equip.melting_info", meltingInfo},
      {"equip.refresh_melting", refresh},
      {"equip.melting_exchange", exchange},
      {"equip.melting", melt},
      {"equip.change", swap},
  });
  // This reset is what brings the count back to 0; the commands above only raise it.
  setup.resets.add("melting_refreshes", 0, renewRefreshes);
}

}  // namespace hm::realm
