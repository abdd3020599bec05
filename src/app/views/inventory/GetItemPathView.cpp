/*
 * Turns an item's source text into a list of rows and takes the player from a row to the place it
 * names. update() picks the item, fills the header and rows_, then reloads the table, whose cells
 * read rows_ by index. A tap on a row's button runs go(): dungeon and shop rows open a screen at
 * once, while a challenge row waits in asked_ until the service answers and openChallenge() opens
 * the arena. The player's maps are read when the rows are built and again when the player sets off
 * for a map.
 */
#include "app/views/inventory/GetItemPathView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/MapData.h"
#include "app/models/MapItemData.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/views/challenge/GladiatorArenaView.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ItemTable.h"
#include "tables/content/MapTables.h"

namespace hm {

HM_REGISTER_SCREEN(GetItemPathView);

namespace {
constexpr Size kRowSize{460, 96};
constexpr float kTitleHigh = 60;
constexpr float kTitleMiddle = 48;
constexpr float kLargeTitle = 24;
constexpr float kSmallTitle = 18;
}  // namespace

void GetItemPathView::onCreate() {
  createUILayer("inventory/getItemPathView");
  widget("rowTemplate")->setVisible(false);
  auto* list = widget<TableView>("tvSources");
  list->setSource({
      .count = [this] { return rows_.size(); },
      .cellSize = [](size_t) { return kRowSize; },
      .fillCell = [this](TableCell& cell, size_t index) { fillRow(cell, index); },
  });
  onTap("btnClose", [this] { close(); });
  // The rows depend on the maps and not on the amount held, so a change of items redraws the
  // header only.
  listen(role(), [this](const ItemsChanged&) { showHeader(); });
}

void GetItemPathView::onModalClose() {
  app().announceGuideEvent("GET_ITEM_PATH_VIEW_CLOSE");
}

void GetItemPathView::update(const Value& data) {
  // Made on the first call only, so a later update() does not add a second listener.
  if (!challenge_) {
    challenge_ = app().createProxy<ChallengeProxy>();
    listen(challenge_, [this](const ChallengeGetInfoSuccess& info) { openChallenge(info.retval); });
  }
  // Anything but a list becomes an empty one, so that getWindowList() can walk it and append to
  // it.
  windowList_ = data["window_list"].isList() ? data["window_list"] : Value::list();
  // The id comes directly or inside an item record; the direct one wins when both are given.
  const int itemId = data.has("item_id") ? data["item_id"].toInt() : data["item"]["id"].toInt();
  const ItemRow* item = role().data().content->items().item(itemId);
  // An id with no table row leaves itemId_, the header and the rows as they were; the guide event
  // below goes out either way.
  if (item) {
    itemId_ = itemId;
    showHeader();
    buildRows(*item);
    widget<TableView>("tvSources")->reload(false);
  }
  app().announceGuideEvent("GET_ITEM_PATH_VIEW_OPEN");
}

void GetItemPathView::showHeader() {
  const ItemRow* item = role().data().content->items().item(itemId_);
  if (!item) return;
  widget<Text>("lblName")->setText(item->name);
  widget<Text>("lblHas")->setText(texts().formatMsg("ITEM_HAS_TEXT", {role().itemAmount(itemId_)}));
  widget<ImageView>("imgIcon")->setPicture("images/items/" + std::to_string(item->icon) + ".png");
  widget<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(item->class_));
}

// A place is open once the player's map list holds the region and the region the point.
void GetItemPathView::buildRows(const ItemRow& item) {
  rows_.clear();
  const auto& maps = role().data().content->maps();
  switch (item.sourceKind()) {
    case ItemSource::Dungeons:
    case ItemSource::ChallengeStages:
      // Entries are parted by commas, and their words are region, point and an optional sort
      // number. The source "3 12,4 7 1" gives catalog 3, id 12, sort 0 and then catalog 4, id 7,
      // sort 1.
      for (const std::string& entry : split(item.source, ',')) {
        const std::vector<std::string> v = splitWords(entry);
        if (v.size() < 2) continue;
        Row row{.type = item.source_type,
                .catalog = static_cast<int>(toInteger(v[0])),
                .id = static_cast<int>(toInteger(v[1])),
                .sort = v.size() > 2 ? static_cast<int>(toInteger(v[2])) : 0};
        const MapPointRow* point = maps.point(row.catalog, row.id);
        const MapCatalogRow* region = maps.region(row.catalog);
        // Both names are needed for the row's text, so an entry that the map tables do not know is
        // dropped.
        if (!point || !region) continue;
        const MapData* progress = role().getMapByCatalog(row.catalog);
        row.bOpen = progress && progress->getItemById(row.id);
        row.str = region->name;
        // The leading dashes keep str1 from being empty, which is how fillRow() recognises a row
        // of two lines.
        row.str1 = "--" + point->name + (row.bOpen ? "" : texts().msg("ITEM_PATH_NO_OPEN"));
        rows_.push_back(std::move(row));
      }
      break;
    case ItemSource::Text:
      // bOpen stays false here and in the default case, so these rows show their text without a go
      // button.
      rows_.push_back({.type = item.source_type, .str = item.source});
      break;
    case ItemSource::Shop:
      rows_.push_back({.type = item.source_type, .str = item.source, .bOpen = true});
      break;
    default:
      rows_.push_back({.type = item.source_type, .str = texts().msg("ITEM_PATH_NO")});
      break;
  }
}

void GetItemPathView::fillRow(TableCell& cell, size_t index) {
  Widget& content = TemplateCell::contentOf(cell, *widget("rowTemplate"));
  const Row& row = rows_[index];
  auto* title = content.find<Text>("lblName");
  title->setText(row.str);
  content.find<Text>("lblTimes")->setText(row.str1);
  const bool twoLines = !row.str1.empty();
  // The small font is left for an open row of one line, which is what buildRows() makes for the
  // shop.
  title->setFontSize(twoLines || !row.bOpen ? kLargeTitle : kSmallTitle);
  title->setPosition(title->position().x, twoLines ? kTitleHigh : kTitleMiddle);
  auto* go = content.find<Widget>("btn_go");
  go->setVisible(row.bOpen);
  // The tap keeps the index and not a reference, since buildRows() clears rows_; the check covers
  // a list that has grown shorter.
  onTap(*go, [this, index] {
    if (index < rows_.size()) this->go(rows_[index]);
  });
}

void GetItemPathView::go(const Row& row) {
  switch (static_cast<Source>(row.type)) {
    case Source::Dungeon: {
      MapData* region = role().getMapByCatalog(row.catalog);
      MapItemData* point = region ? region->getItemById(row.id) : nullptr;
      if (!row.bOpen || !point || !ScreenRegistry::find("MapDungeonView")) return;
      // The id is set on the point's own record because that record is what the dungeon screen
      // receives as its info.
      point->mutableRecord().set("mapid", row.id);
      app().showModal("MapDungeonView", {{"window", "mainView"},
                                         {"info", point->record()},
                                         {"catalog", row.catalog},
                                         {"window_list", getWindowList()}});
      break;
    }
    case Source::Challenge: {
      MapData* region = role().getMapByCatalog(row.catalog);
      if (!row.bOpen || !region || !region->getItemById(row.id)) return;
      // The row is copied because the answer comes later, when rows_ may have been rebuilt.
      // Another challenge tap before then replaces it.
      asked_ = row;
      challenge_->getInfo(row.catalog, row.id);
      break;
    }
    case Source::Shop:
      if (ScreenRegistry::find("ShopView")) app().showModal("ShopView", {{"index", 1}});
      break;
    default:
      break;
  }
}

Value GetItemPathView::getWindowList() {
  // A path that already holds the guide is returned unchanged, so repeated calls add one entry at
  // most.
  for (const Value& entry : windowList_.items()) {
    if (entry["window"].text() == kClass) return windowList_;
  }
  // The guide's entry carries the path as it stood before the guide joined. A path of A becomes A
  // and the guide, whose data holds the item id and a path of A alone, the same keys update()
  // reads.
  const Value before = windowList_;
  windowList_.push({{"window", kClass}, {"data", {{"item_id", itemId_}, {"window_list", before}}}});
  return windowList_;
}

// The stage screen opens on the map the guide asked for, while its region and point are still
// the player's.
void GetItemPathView::openChallenge(const Value& info) {
  if (!asked_ || !info.present()) return;
  const Row row = *asked_;
  // Cleared before the arena opens, so one request opens one screen and a further answer finds
  // nothing asked.
  asked_.reset();
  MapData* region = role().getMapByCatalog(row.catalog);
  if (!region || !region->getItemById(row.id)) return;
  app().showModal<GladiatorArenaView>(
      {.data = info, .proxy = challenge_, .window = "mainView", .windowList = getWindowList()});
}

}  // namespace hm
