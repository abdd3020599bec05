/*
 * Applies gains and costs to the role of the command context and remembers them for the reply. A
 * change goes to the store first and is then noted as a running total or as a text entry in a
 * list; writeInto later turns the totals above zero and the non-empty lists into fields. The notes
 * live only in this object, so changes made through a second ResourceDelta, or directly through
 * Roles, do not show up in its reply.
 */
#include "realm/ResourceDelta.h"

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Store.h"
#include "realm/commands/OwnedHeroes.h"
#include "realm/commands/SocietyRanking.h"

namespace hm::realm {

namespace {

std::string pair(int64_t a, int64_t b) {
  return std::to_string(a) + " " + std::to_string(b);
}

// A total of zero leaves the field out, so the reply names only what changed.
void putNumber(Value& reply, const char* field, int64_t amount) {
  if (amount > 0) reply.set(field, amount);
}

// Joins the entries from index `from` onwards. With three entries and `from` 2 only the third is
// written; with `from` 3 the field is left out altogether.
void putList(Value& reply, const char* field, const std::vector<std::string>& entries,
             const char* separator, size_t from = 0) {
  if (entries.size() <= from) return;
  const auto first = entries.begin() + static_cast<std::ptrdiff_t>(from);
  reply.set(field, join(std::vector<std::string>(first, entries.end()), separator));
}

}  // namespace

ResourceDelta::ResourceDelta(CommandContext& context) : context_(context) {}

// `spent` is the running total that the caller wants raised. With 100 gold and a cost of 30, the
// role is left with 70 and decGold_ grows by 30. The balance is checked before the write because
// Roles::add has no lower bound of its own.
bool ResourceDelta::spend(std::string_view field, int64_t amount, int64_t& spent) {
  // A cost below 0 would pay the role; it is refused, as a cost the role cannot afford.
  if (amount < 0) return false;
  if (amount == 0) return true;
  Roles roles(context_.store);
  if (roles.number(context_.guid, field) < amount) return false;
  roles.add(context_.guid, field, -amount);
  spent += amount;
  return true;
}

void ResourceDelta::addGold(int64_t amount) {
  // Zero and negative gains are ignored, so an add cannot be used to take something away.
  if (amount <= 0) return;
  Roles(context_.store).add(context_.guid, "gold", amount);
  incGold_ += amount;
}

bool ResourceDelta::spendGold(int64_t amount) {
  return spend("gold", amount, decGold_);
}

void ResourceDelta::addStone(int64_t amount, std::string_view reason) {
  if (amount <= 0) return;
  Roles(context_.store).add(context_.guid, "stone", amount);
  incStone_ += amount;
  // There is one reason for the whole reply: after several gains the last one stands for the full
  // sum.
  stoneType_ = reason;
}

bool ResourceDelta::spendStone(int64_t amount, std::string_view purpose) {
  if (!spend("stone", amount, decStone_)) return false;
  // A free purchase succeeds but leaves the purpose of an earlier paid one in place.
  if (amount > 0) purchaseType_ = purpose;
  return true;
}

void ResourceDelta::addHonor(int64_t amount) {
  if (amount <= 0) return;
  Roles(context_.store).add(context_.guid, "honor", amount);
  incHonor_ += amount;
}

bool ResourceDelta::spendHonor(int64_t amount) {
  return spend("honor", amount, decHonor_);
}

void ResourceDelta::addPrestige(int64_t amount) {
  if (amount <= 0) return;
  // Makes sure that the row exists, as the UPDATE below would otherwise match nothing and the
  // prestige would be lost without an error.
  context_.store.prepare("INSERT OR IGNORE INTO role_society (guid) VALUES (?)")
      .with(context_.guid)
      .run();
  context_.store.prepare("UPDATE role_society SET prestige3 = prestige3 + ? WHERE guid = ?")
      .with(amount, context_.guid)
      .run();
  SocietyRanking(context_).gain(context_.guid, amount);
  incPrestige_ += amount;
}

// An item without a row counts as 0.
int64_t ResourceDelta::itemAmount(int64_t itemId) {
  auto st = context_.store.prepare("SELECT amount FROM items WHERE guid = ? AND item_id = ?");
  st.with(context_.guid, itemId);
  return st.step() ? st.integer(0) : 0;
}

// Adds to the row when the role has the item already: 5 held and 3 gained make 8. The upsert needs
// a unique key on (guid, item_id). The gain is noted in the list that the reply carries as
// inc_item_extra.
void ResourceDelta::addItemQuietly(int64_t itemId, int64_t amount) {
  if (amount <= 0) return;
  context_.store
      .prepare(
          "INSERT INTO items (guid, item_id, amount) VALUES (?, ?, ?) "
          "ON CONFLICT (guid, item_id) DO UPDATE SET amount = amount + excluded.amount")
      .with(context_.guid, itemId, amount)
      .run();
  incItemExtra_.push_back(pair(itemId, amount));
}

void ResourceDelta::addItem(int64_t itemId, int64_t amount, int64_t fromHero) {
  if (amount <= 0) return;
  addItemQuietly(itemId, amount);
  // Takes back the note that addItemQuietly has just pushed, or the gain would be reported twice.
  // The amount check above guarantees that there is one. The entry reads "2003 1", or "2003 1 5"
  // when the gain stands for hero 5.
  incItemExtra_.pop_back();
  incItem_.push_back(pair(itemId, amount) + (fromHero > 0 ? " " + std::to_string(fromHero) : ""));
}

bool ResourceDelta::spendItem(int64_t itemId, int64_t amount) {
  if (amount < 0) return false;
  if (amount == 0) return true;
  if (itemAmount(itemId) < amount) return false;
  // An item used up keeps its row with amount 0, which itemAmount reports just like a missing row.
  context_.store.prepare("UPDATE items SET amount = amount - ? WHERE guid = ? AND item_id = ?")
      .with(amount, context_.guid, itemId)
      .run();
  decItem_.push_back(pair(itemId, amount));
  return true;
}

int64_t ResourceDelta::addEquip(int64_t equipId, std::string_view enchant, int64_t stage) {
  context_.store
      .prepare(
          "INSERT INTO equips (guid, equip_id, equip_stage, equip_enchant) "
          "VALUES (?, ?, ?, ?)")
      .with(context_.guid, equipId, stage, enchant)
      .run();
  const int64_t piece = context_.store.lastInsertId();
  // Piece 41 of equipment 7 with enchant "33 12" and stage 2 becomes "41 7|33 12*2"; at stage 0
  // the "*" part is left out. writeInto joins these entries with ":" rather than a comma.
  std::string entry = pair(piece, equipId) + "|" + std::string(enchant);
  if (stage > 0) entry += "*" + std::to_string(stage);
  incEquip_.push_back(std::move(entry));
  return piece;
}

bool ResourceDelta::removeEquip(int64_t pieceId) {
  // Matching on guid as well keeps a role from deleting another role's piece; no changed row then
  // means not owned.
  context_.store.prepare("DELETE FROM equips WHERE guid = ? AND id = ?")
      .with(context_.guid, pieceId)
      .run();
  if (context_.store.changes() == 0) return false;
  decEquip_.push_back(std::to_string(pieceId));
  return true;
}

bool ResourceDelta::addHero(int64_t heroId, int64_t level) {
  // Stored as the client completes a new hero: at its own base star, with one skill point and
  // every fate at its first level, so the next sign-in lists the hero just as it was shown and
  // a star-up starts from the star on screen.
  context_.store
      .prepare(
          "INSERT OR IGNORE INTO heroes (guid, hero_id, level, star, skill_points, fate1_level, "
          "fate2_level, fate3_level) VALUES (?, ?, ?, ?, 1, 1, 1, 1)")
      .with(context_.guid, heroId, level,
            OwnedHeroes::joiningStar(context_.content().heroes(), heroId))
      .run();
  // Has to be checked before lastInsertId, which after an ignored insert still holds the id of
  // some earlier row.
  if (context_.store.changes() == 0) return false;
  incHero_.push_back(std::to_string(context_.store.lastInsertId()) + " " + pair(heroId, level));
  return true;
}

// These are absolute values, not differences, so a second call replaces the first in the reply as
// well.
void ResourceDelta::setActionPoints(int64_t points, int64_t stamp) {
  Roles roles(context_.store);
  roles.setNumber(context_.guid, "action_point", points);
  roles.setNumber(context_.guid, "ap_stamp", stamp);
  actionPoints_ = Value{{"action_point", points}, {"ap_stamp", stamp}};
}

// Asks writeInto itself, so that the answer cannot disagree with what the reply would carry.
bool ResourceDelta::empty() const {
  Value probe = Value::record();
  writeInto(probe);
  return probe.empty();
}

void ResourceDelta::writeInto(Value& reply) const {
  putNumber(reply, "inc_gold", incGold_);
  putNumber(reply, "dec_gold", decGold_);
  putNumber(reply, "inc_stone", incStone_);
  putNumber(reply, "dec_stone", decStone_);
  if (incStone_ > 0) reply.set("stoneType", stoneType_);
  if (decStone_ > 0) reply.set("purchaseType", purchaseType_);
  putNumber(reply, "inc_honor", incHonor_);
  putNumber(reply, "dec_honor", decHonor_);
  putNumber(reply, "inc_prestige", incPrestige_);
  putList(reply, "inc_item", incItem_, ",");
  putList(reply, "inc_item_extra", incItemExtra_, ",");
  putList(reply, "dec_item", decItem_, ",");
  putList(reply, "inc_equip", incEquip_, ":");
  putList(reply, "dec_equip", decEquip_, ",");
  putList(reply, "inc_hero", incHero_, ",");
  for (const auto& [field, value] : actionPoints_.fields()) reply.set(field, value);
}

// The mark is just the four list lengths. It stays valid because entries are only appended; the
// one pop_back, in addItem, removes an entry pushed within the same call.
ResourceDelta::GainMark ResourceDelta::gainMark() const {
  return {incItem_.size(), incItemExtra_.size(), incEquip_.size(), incHero_.size()};
}

// Gold, stone, honor and prestige are kept as totals without positions, so they are not part of
// this record.
void ResourceDelta::writeGainsSince(const GainMark& mark, Value& record) const {
  putList(record, "inc_item", incItem_, ",", mark.items);
  putList(record, "inc_item_extra", incItemExtra_, ",", mark.extras);
  putList(record, "inc_equip", incEquip_, ":", mark.equips);
  putList(record, "inc_hero", incHero_, ",", mark.heroes);
}

}  // namespace hm::realm
