// Wearing equipment: putting a piece from the bag into a hero's slot, taking it off, and
// refining a piece. A piece is worn by one hero at a time; `equip_hero` of a piece names the
// hero id wearing it, and the hero's slot field names the piece.
#include <optional>

#include "realm/CommandContext.h"
#include "realm/ResourceDelta.h"
#include "realm/commands/Families.h"
#include "realm/commands/OwnedHeroes.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// The refine stone that refining spends.
constexpr int kRefineStone = 2001;

struct Piece {
  int64_t id = 0;
  int64_t stage = 0;
  int64_t wearer = 0;
  const EquipRow* row = nullptr;
};

std::optional<Piece> findPiece(CommandContext& context, int64_t pieceId) {
  auto st = context.store.prepare(
      "SELECT equip_id, equip_stage, equip_hero FROM equips WHERE guid = ? AND id = ?");
  st.with(context.guid, pieceId);
  if (!st.step()) return std::nullopt;
  const EquipRow* row =
      context.content().tables().equipment().equip(static_cast<int>(st.integer(0)));
  if (!row) return std::nullopt;
  return Piece{pieceId, st.integer(1), st.integer(2), row};
}

void setWearer(CommandContext& context, int64_t pieceId, int64_t heroId) {
  context.store.prepare("UPDATE equips SET equip_hero = ? WHERE guid = ? AND id = ?")
      .with(heroId, context.guid, pieceId)
      .run();
}

Value changeReply(int64_t heroId, int slot, int64_t worn, int64_t removed) {
  return Value{
      {"hero_id", heroId}, {"equip_type", slot}, {"equip_id", worn}, {"change_equip_id", removed}};
}

Outcome wear(CommandContext& context) {
  const int64_t heroId = context.request["hero_id"].integer();
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  if (!hero) return Outcome::refuse(Refusal::UnknownHero);
  const auto piece = findPiece(context, context.request["id"].integer());
  if (!piece || piece->row->type < 1 || piece->row->type > 6) {
    return Outcome::refuse(Refusal::UnknownEquip);
  }
  // An exclusive piece fits one hero; a piece worn elsewhere must be taken off there first.
  if (piece->row->equip_hero != 0 && piece->row->equip_hero != heroId) {
    return Outcome::refuse(Refusal::EquipNotForHero);
  }
  if (piece->wearer != 0 && piece->wearer != heroId) {
    return Outcome::refuse(Refusal::EquipNotForHero);
  }

  const int slot = piece->row->type;
  const std::string field = OwnedHeroes::slotField(slot);
  const int64_t removed = (*hero)[field].integer();
  if (removed == piece->id) return Outcome::reply(changeReply(heroId, slot, piece->id, 0));
  if (removed != 0) setWearer(context, removed, 0);
  heroes.set(heroId, field, piece->id);
  setWearer(context, piece->id, heroId);
  return Outcome::reply(changeReply(heroId, slot, piece->id, removed));
}

Outcome unload(CommandContext& context) {
  const int64_t heroId = context.request["hero_id"].integer();
  const int slot = context.request["idx"].toInt();
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  if (!hero) return Outcome::refuse(Refusal::UnknownHero);
  if (slot < 1 || slot > 6) return Outcome::refuse(Refusal::UnknownEquip);
  const std::string field = OwnedHeroes::slotField(slot);
  const int64_t removed = (*hero)[field].integer();
  if (removed == 0) return Outcome::refuse(Refusal::UnknownEquip);
  heroes.set(heroId, field, 0);
  setWearer(context, removed, 0);
  return Outcome::reply(changeReply(heroId, slot, 0, removed));
}

// Refining spends stones and gold whether it succeeds or not; a failure keeps the stage and
// is still a success reply, with `bOK` 0.
Outcome refine(CommandContext& context) {
  const auto piece = findPiece(context, context.request["id"].integer());
  if (!piece) return Outcome::refuse(Refusal::UnknownEquip);
  const EquipTables& equipment = context.content().tables().equipment();
  const EquipUpRow* step =
      equipment.refineStep(piece->row->class_, static_cast<int>(piece->stage + 1));
  if (!step) return Outcome::refuse(Refusal::HeroAtLimit);

  ResourceDelta delta(context);
  if (!delta.spendGold(step->req_gold)) return Outcome::refuse(Refusal::NotEnoughGold);
  if (!delta.spendItem(kRefineStone, step->req_item_number)) {
    return Outcome::refuse(Refusal::NotEnoughItems);
  }
  const bool success = context.random.between(1, 100) <= step->odd;
  const int64_t stage = success ? piece->stage + 1 : piece->stage;
  if (success) {
    context.store.prepare("UPDATE equips SET equip_stage = ? WHERE guid = ? AND id = ?")
        .with(stage, context.guid, piece->id)
        .run();
  }
  Value retval{{"id", piece->id}, {"equip_stage", stage}, {"bOK", success ? 1 : 0}};
  delta.writeInto(retval);
  return Outcome::reply(std::move(retval));
}

}  // namespace

void addHeroEquipCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"hero.equip", wear},
      {"hero.equip_unload", unload},
      {"equip.stage_up", refine},
  });
}

}  // namespace hm::realm
