/*
 * Reads seven equipment tables into one object and answers lookups on them by id, class or stage.
 * A load runs through the tables one after another, gathers their outcome in one GroupLoad, and
 * builds the id index over the definitions last. Lookups use three routes: definitions go through
 * that index, position-bound rows are addressed directly, and enchantment pools are searched. The
 * pointers handed out refer to rows inside the table object, so they must not outlive it.
 */
#include "tables/content/EquipTables.h"

#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

using table_rows::positionField;

// The id comes from the row's key, passed in by loadKeyed, and not from a column of the row. A
// value out of range is reported on its own field, and the row is still returned; the caller
// learns of the problem from the load's result.
EquipRow readEquip(const FieldReader& row, size_t id) {
  EquipRow e{.id = static_cast<int>(id),
             .name = row.key("name").toText(),
             .desc = row.key("desc").toText(),
             .icon = row.key("icon").toInt(),
             .type = row.key("type").toInt(),
             .class_ = row.key("class").toInt(),
             .level = row.key("level").toInt(),
             .star = row.key("star").toInt(),
             .attribute = readAttributeText(row.key("attribute")),
             .suit = row.key("suit").toInt(),
             .equip_hero = row.key("equip_hero").toInt(),
             .melting = row.key("melting").toInt(),
             .sell_price = row.key("sell_price").toInt(),
             .enchant_number = row.key("enchant_number").toInt(),
             .enchant_type = row.key("enchant_type").toInt(),
             .star_type = row.key("star_type").toInt()};
  if (e.type < 1 || e.type > 6) row.key("type").fail("expected a slot from 1 to 6");
  if (e.class_ < 1 || e.class_ > 6) row.key("class").fail("expected a class from 1 to 6");
  // Zero stars is a valid value here, while slot and class start at 1: star 0 passes, but type 0
  // or class 0 is refused.
  if (e.star < 0 || e.star > 5) row.key("star").fail("expected 0 to 5 stars");
  return e;
}

}  // namespace

// Either gives a complete set of tables or an error, never a partly filled object.
Result<EquipTables> EquipTables::load(const TableFolders& folders) {
  using table_rows::loadList;
  EquipTables t;
  table_rows::GroupLoad load;
  // The "id" argument matches the "id<id>" form of this table's keys. The rows end up in a plain
  // vector, which is why the index below is needed to find one by id.
  load.take(table_rows::loadKeyed(folders, "basic_equip", "id", readEquip), t.equip_);
  load.take(loadList(folders, "basic_equip_melting",
                     [](const FieldReader& row, size_t position) {
                       // meltingOffer() finds a row by its place in the list, so the id is read
                       // together with the row's position: offer 3 has to be the third row.
                       // Inserting a row in the middle would shift the ones after it.
                       return EquipMeltingRow{.id = positionField(row, "id", position),
                                              .equip_id = row.key("equip_id").toInt(),
                                              .melting = row.key("melting").toInt(),
                                              .desc = row.key("desc").toText()};
                     }),
            t.melting_);
  load.take(loadList(folders, "basic_equip_star",
                     [](const FieldReader& row, size_t position) {
                       // The equipment ids in a recipe are not matched against basic_equip during
                       // the load, so code that passes new_equip or req_equip to equip() has to be
                       // ready for null.
                       return EquipStarRow{.id = positionField(row, "id", position),
                                           .desc = row.key("desc").toText(),
                                           .new_equip = row.key("new_equip").toInt(),
                                           .req_equip = row.key("req_equip").toInt(),
                                           .req_equip_number = row.key("req_equip_number").toInt()};
                     }),
            t.star_);
  load.take(loadList(folders, "basic_equip_suit",
                     [](const FieldReader& row, size_t position) {
                       return EquipSuitRow{.id = positionField(row, "id", position),
                                           .desc = row.key("desc").toText(),
                                           .condition = row.key("condition").toText(),
                                           .effect1 = readAttributeText(row.key("effect1")),
                                           .effect2 = readAttributeText(row.key("effect2")),
                                           .effect3 = readAttributeText(row.key("effect3"))};
                     }),
            t.suits_);
  // Gives a vector of vectors: the outer place is the class, the inner one the stage. Both
  // maxStage() and refineStep() depend on that nesting.
  load.take(table_rows::loadGroups(folders, "basic_equip_up", "class",
                                   [](const FieldReader& row, size_t position) {
                                     return EquipUpRow{
                                         .stage = positionField(row, "stage", position),
                                         .req_item_number = row.key("req_item_number").toInt(),
                                         .req_gold = row.key("req_gold").toInt(),
                                         .odd = row.key("odd").toInt()};
                                   }),
            t.up_);
  load.take(loadList(folders, "basic_enchant",
                     [](const FieldReader& row) {
                       // These ids are free of the row's position, unlike those of the melting
                       // offers and suits, so enchantPool() compares ids instead of indexing.
                       return EnchantRow{.id = row.key("id").toInt(),
                                         .desc = row.key("desc").toText(),
                                         .attribute = row.key("attribute").toText()};
                     }),
            t.enchant_);
  load.take(loadList(folders, "basic_equip_level",
                     [](const FieldReader& row) {
                       return EquipLevelRow{.level = row.key("level").toInt(),
                                            .name = row.key("name").toText(),
                                            .catalog = row.key("catalog").toInt(),
                                            .enchant_type = row.key("enchant_type").toInt()};
                     }),
            t.levels_);
  // Checked once for all the tables above; a failure in an early one does not stop the later ones
  // from being read. It has to come before the index is built, so that only fully loaded rows are
  // indexed.
  if (load.failed()) return load.error();
  // The index stores positions rather than pointers, so it stays right when the table object is
  // copied or moved. emplace refuses an id it already holds: with id 105 at positions 4 and 9, the
  // second attempt returns false and the load ends with an error naming id105.
  for (size_t i = 0; i < t.equip_.size(); ++i)
    if (!t.equipIndex_.emplace(t.equip_[i].id, i).second)
      return fail("basic_equip.json, row id" + std::to_string(t.equip_[i].id) + ": a second row");
  return t;
}

// Gives null for an id without a definition.
const EquipRow* EquipTables::equip(int id) const {
  const auto it = equipIndex_.find(id);
  return it == equipIndex_.end() ? nullptr : &equip_[it->second];
}

const EquipMeltingRow* EquipTables::meltingOffer(int id) const {
  return table_rows::rowAt(melting_, id);
}

const EquipSuitRow* EquipTables::suit(int id) const {
  return table_rows::rowAt(suits_, id);
}

// The row count equals the highest stage because stages run from 1 in row order: a class with rows
// for stages 1, 2 and 3 gives 3. A class without a group gives 0.
int EquipTables::maxStage(int class_) const {
  const auto* steps = table_rows::rowAt(up_, class_);
  return steps ? static_cast<int>(steps->size()) : 0;
}

// The stage is passed on unshifted since stages count from 1; stage 3 is the third row of the
// class's group and holds the cost of going from 2 to 3.
const EquipUpRow* EquipTables::refineStep(int class_, int stage) const {
  return table_rows::rowAt(up_, class_, stage);
}

// A linear search; if two pools shared an id, the earlier row would win.
const EnchantRow* EquipTables::enchantPool(int id) const {
  for (const auto& row : enchant_)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace hm
