/*
 * Lists a region's dungeons, recruits and arena in a table, and opens the matching window when a
 * row's button is tapped. Rows are held as point ids only: filling a row and acting on a tap each
 * look the point up again in the role's map data, so they work from its present state. update()
 * takes in the parameters and schedules the rebuild for the next frame. The arena's record arrives
 * separately through the challenge proxy and is kept for its row and its window.
 */
#include "app/views/map/StrongHoldView.h"

#include <algorithm>
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/WeakNode.h"
#include "app/models/Config.h"
#include "app/models/MapData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/Portraits.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/map/MapDungeonView.h"
#include "app/views/map/MapHeroHireView.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(StrongHoldView);

namespace {

constexpr int kPlayerStage = 2;
constexpr int kRecruitFrame = 3;
constexpr int kShownLoot = 3;

MapObjectType typeOf(const MapItemData& point) {
  return static_cast<MapObjectType>(point.getType());
}

// Anything that is neither a dungeon nor a recruit gets the last picture; among the rows listed
// here, that is the arena.
const char* markerOf(MapObjectType type) {
  switch (type) {
    case MapObjectType::Dungeon:
      return "images/map/marker_dungeon.png";
    case MapObjectType::Recruit:
      return "images/map/marker_npc.png";
    default:
      return "images/map/marker_exit.png";
  }
}

}  // namespace

void StrongHoldView::onCreate() {
  createUILayer("map/strongholdView");
  initTopPanel();
  onTap("btnClose", [this] { close(); });
  table_ = widget<TableView>("svList");
  auto* templ = table_->find<Widget>("pnlTemplate");
  templ->setVisible(false);
  const Size size = templ->contentSize();
  table_->setSource({
      .count = [this] { return rows_.size(); },
      .cellSize = [size](size_t) { return size; },
      .makeCell =
          [this, templ](TableCell& cell) {
            auto copy = TemplateCell::copyOf(*templ);
            copy->setName("row");
            WeakNode<TableCell> at(&cell);
            // The handler is bound once, when the cell is made, and no row is known at that point.
            // It therefore asks the cell for its index at the moment of the tap, through a weak
            // reference in case the cell is gone by then.
            onTap(*copy->find("btnChallenge"), [this, at] {
              if (TableCell* c = at.get()) act(c->index());
            });
            cell.addChild(std::move(copy));
          },
      .fillCell =
          [this](TableCell& cell, size_t index) {
            if (auto* row = cell.find<Widget>("row")) fillRow(*row, index);
          },
  });
}

// May be called repeatedly. The first proxy given is kept and later ones are ignored, a catalog
// that is not positive leaves the present one standing, and the challenge proxy with its listener
// is set up only once.
void StrongHoldView::update(const Params& params) {
  if (params.proxy && !proxy_) {
    proxy_ = params.proxy;
    hold(proxy_);
  }
  if (params.catalog > 0) catalog_ = params.catalog;
  if (!challenge_) {
    challenge_ = app().createProxy<ChallengeProxy>();
    listen(challenge_, [this](const ChallengeGetInfoSuccess& got) {
      if (!got.retval.present()) return;
      arena_ = got.retval;
    });
  }
  // Several updates before the next frame lead to a single rebuild, which reads the catalog as it
  // stands by then.
  if (pending_) return;
  pending_ = true;
  nextFrame([this] {
    pending_ = false;
    show();
  });
}

// An unknown region still reloads the table, which empties it.
void StrongHoldView::show() {
  rows_.clear();
  const MapData* region = role().getMapByCatalog(catalog_);
  int arenaPoint = 0;
  if (region != nullptr) {
    for (const MapItemData& point : region->points()) {
      const MapObjectType type = typeOf(point);
      if (type == MapObjectType::Dungeon || type == MapObjectType::Recruit) {
        rows_.push_back(point.getId());
      }
      if (type == MapObjectType::Arena) {
        arenaPoint = point.getId();
        challenge_->getInfo(catalog_, arenaPoint);
      }
    }
  }
  // The arena's id is held back during the loop so that its row comes last, wherever the point
  // stands in the region's list.
  if (arenaPoint > 0) rows_.push_back(arenaPoint);
  table_->reload(false);
}

void StrongHoldView::fillRow(Widget& row, size_t index) {
  const MapData* region = role().getMapByCatalog(catalog_);
  const MapItemData* point = region ? region->getItemById(rows_[index]) : nullptr;
  if (point == nullptr) return;
  auto* button = row.find<Button>("btnChallenge");
  // The row may have shown another point before, so what the fillers switch only in some cases is
  // put back first: a dungeon that is not open relies on the button being hidden and the
  // requirement label shown.
  button->setVisible(false);
  button->setTitle(texts().msg("STRONGHOLD_CHALLENGE"));
  row.find("lblReq")->setVisible(true);
  row.find<ImageView>("imgHold")->setPicture(markerOf(typeOf(*point)));
  switch (typeOf(*point)) {
    case MapObjectType::Dungeon:
      return fillDungeon(row, *point);
    case MapObjectType::Arena:
      return fillArena(row, *point);
    default:
      return fillRecruit(row, *point);
  }
}

// Shows the stage the player has reached, or stage 1 without a button while the dungeon is not
// open.
void StrongHoldView::fillDungeon(Widget& row, const MapItemData& point) {
  row.find("pnlDetail1")->setVisible(true);
  row.find("pnlDetail2")->setVisible(false);
  const int star = point.getStar().toInt();
  auto* stars = row.find<ImageView>("imgStar");
  stars->setVisible(star > 0);
  // There is no picture name beyond three stars, so a value of 5 uses stars_3.
  if (star > 0) stars->setPicture("images/map/stars_" + std::to_string(std::min(star, 3)) + ".png");
  const MapTables& maps = role().data().content->maps();
  const MapPointRow* table = maps.point(catalog_, point.getId());
  const int group = table ? static_cast<int>(toInteger(table->effect, 0)) : 0;
  const auto* stages = maps.dungeon(group);
  int stage = 1;
  if (point.getOpen() != 0 && stages != nullptr && !stages->empty()) {
    // With 3 stages, an open value of 5 shows stage 3. The emptiness check above is also what
    // makes the clamp valid, as its upper limit must not fall below 1.
    stage = std::clamp(point.getOpen(), 1, static_cast<int>(stages->size()));
    row.find("btnChallenge")->setVisible(true);
    row.find("lblReq")->setVisible(false);
  }
  const DungeonLevelRow* level = maps.dungeonLevel(group, stage);
  row.find<Text>("lblName")->setText(level ? level->name : std::string());
  std::vector<RewardEntry> loot =
      level ? config().itemStrToList(level->show_loots) : std::vector<RewardEntry>();
  Widget* detail = row.find<Widget>("pnlDetail1");
  // The icons are numbered from 1 and the loot from 0. With two entries imgItem1 and imgItem2 are
  // filled and imgItem3 is hidden; a missing level row hides all three.
  for (int i = 1; i <= kShownLoot; ++i) {
    auto* icon = detail->find<ImageView>("imgItem" + std::to_string(i));
    const size_t at = static_cast<size_t>(i - 1);
    icon->setVisible(at < loot.size());
    if (at < loot.size()) ItemIcon::bind(*this, *icon, loot[at]);
  }
}

void StrongHoldView::fillArena(Widget& row, const MapItemData& point) {
  row.find("pnlDetail1")->setVisible(false);
  row.find("pnlDetail2")->setVisible(true);
  row.find("lblRatio_0")->setVisible(true);
  const MapPointRow* table = role().data().content->maps().point(catalog_, point.getId());
  row.find<Text>("lblName")->setText(table ? table->name : std::string());
  // The text is compared, so only a star value that reads exactly "0" locks the row.
  const bool locked = point.getStar().text() == "0";
  row.find("btnChallenge")->setVisible(!locked);
  row.find("lblReq")->setVisible(locked);
  // The first stage in the list with the wanted catalog supplies both the head and the frame.
  for (const Value& stage : arena_["list"].items()) {
    if (stage["catalog"].toInt() != kPlayerStage) continue;
    row.find<ImageView>("imgHead")->setPicture(
        Portraits::head(role().data(), stage["head"].toInt()));
    row.find<ImageView>("frame")->setPicture(
        Portraits::frame(role().data(), stage["frame"].toInt()));
    break;
  }
}

void StrongHoldView::fillRecruit(Widget& row, const MapItemData& point) {
  row.find("pnlDetail1")->setVisible(false);
  row.find("pnlDetail2")->setVisible(true);
  row.find("lblRatio_0")->setVisible(false);
  const MapTables& maps = role().data().content->maps();
  const MapPointRow* table = maps.point(catalog_, point.getId());
  row.find<Text>("lblName")->setText(table ? table->name : std::string());
  auto* button = row.find<Button>("btnChallenge");
  button->setVisible(true);
  button->setTitle(texts().msg("STRONGHOLD_VISIT"));
  row.find("lblReq")->setVisible(false);
  // The first number of the comma-separated effect is a position counted from 1: "3,7" selects
  // recruits()[2]. A missing row or unreadable number becomes 0, which the range check rejects
  // before the subtraction, and the head picture is then left alone.
  const auto chain = table ? toInteger(split(table->effect, ',').front(), 0) : 0;
  if (chain >= 1 && chain <= static_cast<int64_t>(maps.recruits().size()) &&
      !maps.recruits()[static_cast<size_t>(chain - 1)].empty()) {
    const int hero = maps.recruits()[static_cast<size_t>(chain - 1)].front().hero;
    row.find<ImageView>("imgHead")->setPicture(Portraits::head(role().data(), hero));
  }
  row.find<ImageView>("frame")->setPicture(Portraits::frame(role().data(), kRecruitFrame));
}

// The list or the region may have changed since the row was drawn, so the index and the point are
// both checked again, and a stale tap does nothing.
void StrongHoldView::act(size_t index) {
  if (index >= rows_.size() || !proxy_) return;
  const int id = rows_[index];
  MapData* region = role().getMapByCatalog(catalog_);
  const MapItemData* point = region ? region->getItemById(id) : nullptr;
  if (point == nullptr) return;
  Value info = point->record();
  // The windows receive the point's record with its id added under "mapid".
  info.set("mapid", id);
  const MapDungeonView::Params stage{
      .proxy = proxy_, .window = "MapView", .info = info, .catalog = catalog_};
  switch (typeOf(*point)) {
    case MapObjectType::Dungeon:
      app().showModal<MapDungeonView>(stage, {.parent = this});
      return;
    case MapObjectType::Arena:
      // The challenge map opens once its record has come; before, the tap does nothing.
      if (!arena_.present() || !ScreenRegistry::find("GladiatorArenaView")) return;
      app().showModal(
          "GladiatorArenaView",
          Value{{"window", "MapView"}, {"data", arena_}, {"catalog", catalog_}, {"item", info}},
          {.parent = this});
      return;
    default: {
      // For region 7 the condition reads "4 7". If it is not met, its text is shown as a tip and
      // no window opens.
      const ConditionResult explored = role().mapInCondition("4 " + std::to_string(catalog_));
      if (!explored.met) return app().showTips(explored.text.value_or(std::string()));
      // An unopened recruit point goes through the dungeon window with its recruit flag set; an
      // opened one leads straight to hiring.
      if (point->getOpen() == 0) {
        MapDungeonView::Params recruit = stage;
        recruit.recruit = true;
        app().showModal<MapDungeonView>(recruit, {.parent = this});
      } else {
        app().showModal<MapHeroHireView>({.proxy = proxy_, .mapId = id, .catalog = catalog_},
                                         {.parent = this});
      }
    }
  }
}

}  // namespace hm
