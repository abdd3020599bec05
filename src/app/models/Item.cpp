/*
 * Looks the stack's row up anew at each call; without content tables or a matching row the catalog
 * is 0.
 */
#include "app/models/Item.h"

#include "app/models/GameData.h"
#include "tables/content/ContentTables.h"

namespace hm {

const ItemRow* Item::getBasicData(const GameData& data) const {
  return data.content ? data.content->items().item(id_) : nullptr;
}

int Item::getCatalog(const GameData& data) const {
  const ItemRow* row = getBasicData(data);
  return row ? row->catalog : 0;
}

}  // namespace hm
