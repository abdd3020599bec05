/*
 * Loads the item definitions into a vector and finds them by id through a map from id to position.
 * The rows must be in their final vector before the map is filled, since the map holds places in
 * it.
 */
#include "tables/content/ItemTable.h"

#include "tables/content/TableRows.h"

namespace hm {

Result<ItemTable> ItemTable::load(const TableFolders& folders) {
  ItemTable t;
  auto items =
      table_rows::loadKeyed(folders, "basic_items", "", [](const FieldReader& row, size_t key) {
        ItemRow item{.id = row.key("id").toInt(),
                     .name = row.key("name").toText(),
                     .desc = row.key("desc").toText(),
                     .icon = row.key("icon").toInt(),
                     .class_ = row.key("class").toInt(),
                     .catalog = row.key("catalog").toInt(),
                     .type = row.key("type").toInt(),
                     .effect = row.key("effect").toText(),
                     .price = row.key("price").toInt(),
                     .source_type = row.key("source_type").toInt(),
                     .source = row.key("source").toText(),
                     .use_id = row.key("use_id").toInt(),
                     .req_level = row.key("req_level").toInt(),
                     .index = row.key("index").toInt()};
        // The id is stored twice, as the row's key and as a column, and both must agree: key 305
        // with id 350 is refused. Otherwise the item would be found under a different number than
        // its key.
        if (item.id != static_cast<int>(key)) row.key("id").fail("expected the row's key");
        return item;
      });
  if (!items) return fail(items.error());
  t.items_ = std::move(items).value();
  for (size_t i = 0; i < t.items_.size(); ++i) t.index_.emplace(t.items_[i].id, i);
  return t;
}

// Gives null for an unknown id; the pointer is valid only as long as the table's rows are.
const ItemRow* ItemTable::item(int id) const {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &items_[it->second];
}

}  // namespace hm
