/*
 * Turns a good's table entry into what a shop cell shows. GoodsPrice reads the price text,
 * GoodsLook gathers name, picture and description by the good's type, and GoodsCell::fill writes
 * both into the widgets.
 */
#include "app/views/shop/GoodsCell.h"

#include "app/frame/TextTables.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/views/common/ItemIcon.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

// "3 2 60" becomes kind 3, id 2, amount 60: sixty diamonds. A text that does not have exactly
// three words, an empty one included, gives the default, kind 2, which callers treat as no price.
GoodsPrice GoodsPrice::parse(const std::string& sell) {
  const auto parts = splitWords(sell);
  if (parts.size() != 3) return {};
  return {static_cast<int>(toInteger(parts[0], 2)), static_cast<int>(toInteger(parts[1], 0)),
          toInteger(parts[2], 0)};
}

std::string GoodsPrice::icon() const {
  // An item price has no icon here, because the coin's picture depends on the shop and the caller
  // supplies it.
  if (kind != 3) return {};
  return std::string(smallCurrencyPicture(id));
}

const char* GoodsPrice::colorKey() const {
  if (kind == 3 && id == 1) return "PRICE_GOLD";
  if (kind == 3 && id == 2) return "PRICE_DIAMOND";
  return "PRICE_OTHERS";
}

GoodsLook GoodsLook::of(ViewBase& view, const Value& good) {
  const int type = static_cast<int>(good["type"].integer());
  const int id = static_cast<int>(good["item_id"].integer());
  const int64_t amount = good["amount"].integer();
  GoodsLook look;
  // The config lookup takes the same "type id amount" text as the tables use. If it finds nothing,
  // name and picture stay empty and quality stays 1.
  const auto entries = view.config().itemStrToList(std::to_string(type) + " " + std::to_string(id) +
                                                   " " + std::to_string(amount));
  if (!entries.empty()) {
    look.picture = entries.front().url;
    look.quality = entries.front().quality;
    // ItemBuyView cuts the name at the last " x ", so this separator must stay the same in both
    // places.
    look.name = entries.front().namePure + " x " + std::to_string(amount);
  }
  const GameData& data = view.role().data();
  if (type == 1) {
    if (const ItemRow* row = data.content->items().item(id)) look.desc = row->desc;
  } else if (type == 2) {
    if (const auto hero = heroFacts(data, id)) look.desc = hero->desc;
  } else if (type == 3) {
    // A currency without a text gets an empty key, which skips the lookup and leaves the
    // description empty.
    const char* key = id == 1 ? "GOLD_DESC" : id == 2 ? "STONE_DESC" : id == 4 ? "HONOR_DESC" : "";
    if (*key) look.desc = view.texts().tip(key);
  }
  return look;
}

void GoodsCell::fill(ViewBase& view, Widget& cell, const Value& good, const std::string& lockText,
                     const std::string& coinIcon) {
  const GoodsLook look = GoodsLook::of(view, good);
  auto* icon = cell.find<ImageView>("imgIcon");
  icon->setPicture(look.picture);
  if (auto* frame = icon->findOptional<ImageView>("frame")) {
    frame->setPicture(ItemIcon::framePicture(look.quality));
  }
  // A locked good shows its unlocking condition in place of its name; picture, description and
  // price are still drawn.
  cell.find<Text>("lblName")->setText(lockText.empty() ? look.name : lockText);
  cell.find<Text>("lblDesc")->setText(look.desc);
  // The equipment exchange's cells have neither a lock nor a sold mark.
  if (auto* lock = cell.findOptional<Widget>("img_lock")) lock->setVisible(!lockText.empty());
  if (auto* sold = cell.findOptional<Widget>("img_sell"))
    sold->setVisible(good["buy"].integer() != 0);

  const GoodsPrice price = GoodsPrice::parse(good["sell"].text());
  auto* money = cell.find<ImageView>("imgMoney");
  auto* label = cell.find<Text>("lblPrice");
  // Set in both directions, so a cell that last held a good without a price shows its price again
  // when refilled.
  money->setVisible(price.kind != 2);
  label->setVisible(price.kind != 2);
  if (price.kind == 2) return;
  label->setText(std::to_string(price.amount));
  label->setTextColor(view.texts().color(price.colorKey()));
  // With an empty result the picture already in the cell stays.
  const std::string picture = price.kind == 1 ? coinIcon : price.icon();
  if (!picture.empty()) money->setPicture(picture);
}

}  // namespace hm
