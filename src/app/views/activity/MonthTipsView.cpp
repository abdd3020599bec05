/*
 * Looks up one reward by type and id and shows its picture, frame, name, description and holding.
 * update first sets defaults, then lets the branch for items, heroes or currencies overwrite them,
 * and fills the widgets once at the end.
 */
#include "app/views/activity/MonthTipsView.h"

#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/views/common/ItemIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MonthTipsView);

void MonthTipsView::onCreate() {
  createUILayer("activity/monthTipsView");
  onTap(*activePanel(), [this] { close(); });
}

void MonthTipsView::update(const Value& data) {
  const int type = static_cast<int>(data["type"].integer());
  const int id = static_cast<int>(data["item_id"].integer());
  // An unknown type or item id keeps these defaults: no picture, name or text, a holding of 0 and
  // frame 1.
  std::string picture, name, text, amount = texts().tip("HAVE") + "0";
  int frame = 1;
  const GameData& tables = role().data();
  if (type == 1) {
    if (const ItemRow* row = tables.content->items().item(id)) {
      picture = "images/items/" + std::to_string(row->icon) + ".png";
      name = row->name;
      text = row->desc;
      frame = row->class_;
      amount = texts().tip("HAVE") + std::to_string(role().itemAmount(id));
    }
  } else if (type == 2) {
    if (const auto hero = heroFacts(tables, id)) {
      picture = "images/heros/" + hero->skin + ".png";
      name = hero->name;
      text = hero->desc;
      frame = hero->basicStar;
    }
    // A hero is either held or not, so this is 1 or 0; it is set even when the tables have no
    // facts for the id.
    amount = texts().tip("HAVE") + (role().getHeroByHeroId(id) ? "1" : "0");
  } else if (type == 3) {
    // Ids other than 1, 2 and 4 get no name or text, though their picture is still looked up.
    const char* key = id == 1 ? "GOLD" : id == 2 ? "STONE" : id == 4 ? "HONOR" : "";
    if (*key) {
      name = texts().tip(key);
      text = texts().tip(std::string(key) + "_DESC");
    }
    picture = std::string(currencyPicture(id));
    frame = 4;
    // Currencies show no holding.
    amount.clear();
  }
  auto* item = widget<ImageView>("imgItem");
  item->setPicture(picture);
  item->find<ImageView>("imgFrame")->setPicture(ItemIcon::framePicture(frame));
  widget<Text>("lblName")->setText(name);
  widget<Text>("lblText")->setText(text);
  widget<Text>("lblAmount")->setText(amount);
}

}  // namespace hm
