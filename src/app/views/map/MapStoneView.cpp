/*
 * Shows a mine from the table row that random_id names and sends the chosen cut to the realm. The
 * row decides the title, the look, the listed loot and the unit of the price. A tap on one of the
 * three buttons keeps its number and sends one of two requests; the reply to either ends in
 * finish, with the clip that matches the cut.
 */
#include "app/views/map/MapStoneView.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/map/MainMapView.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapStoneView);

namespace {

constexpr float kMineScale = 2.4f;

constexpr int kGoldMine = 1;
// A quarry's cost counts hundreds of gold: a row cost of 5 is shown as 500. A gold mine's cost is
// shown as it stands.
constexpr int64_t kGoldPerCost = 100;
constexpr float kLootGap = 10;
constexpr const char* kUnknownItem = "images/popup/icon_gear.png";

}  // namespace

void MapStoneView::onCreate() {
  createUILayer("map/mapStoneView");
  onTap("btnClose", [this] { close(); });
  for (int sort = 1; sort <= 3; ++sort) {
    onTap("btnBattle" + std::to_string(sort), [this, sort] { cut(sort); });
  }
}

void MapStoneView::fill() {
  const RandomMineralRow* mine =
      role().data().content->encounters().mineral(info()["random_id"].toInt());
  widget<Text>("lblName")->setText(
      texts().tip(mine && mine->type == kGoldMine ? "MAP_GOLD_MINE" : "MAP_STONE_MINE"));
  const bool gold = mine && mine->type == kGoldMine;
  // The mine's animation lies in the folder its row names; a name that is not plain, or a
  // folder not drawn, falls back to the look of its kind.
  const bool own = mine && MainMapView::plainName(mine->icon) &&
                   showRig("map/stone/" + mine->icon + "/mine", "stand", kMineScale);
  // Each look is tried only when the one before it could not be shown: the mine's own rig, the rig
  // of its kind, then a still picture. Without a row it is the quarry's look.
  if (!own && !showRig(gold ? "map/mine_gold" : "map/mine_stone", "stand", kMineScale)) {
    showFigure(gold ? "images/map/mine_gold.png" : "images/map/mine_stone.png");
  }
  Node* loot = widget("lootPanel");
  const Node* templ = loot->find("item");
  // The children are gathered before any is removed, so that the loop does not walk a list that is
  // changing. The template stays, since each loot entry is cloned from it.
  std::vector<Node*> shown;
  for (const auto& node : loot->children()) {
    if (node.get() != templ) shown.push_back(node.get());
  }
  for (Node* child : shown) child->removeFromParent();
  // Without a row the old loot is already gone, and neither rewards nor a price are filled in.
  if (mine == nullptr) return;
  std::string rewards;
  for (const std::string& part : mine->reward) {
    // An empty part adds neither text nor comma: "a", "" and "b" join to "a,b".
    if (part.empty()) continue;
    rewards += (rewards.empty() ? "" : ",") + part;
  }
  float x = 0;
  for (RewardEntry& entry : config().itemStrToList(rewards)) {
    auto* copy = static_cast<ImageView*>(loot->addChild(templ->clone()));
    copy->setVisible(true);
    copy->setPosition({x, 0});
    const bool known = Director::instance().textures().has(entry.url);
    copy->find<ImageView>("imgIcon")->setPicture(known ? entry.url : kUnknownItem);
    copy->find<ImageView>("imgFrame")->setPicture(ItemIcon::framePicture(entry.quality));
    copy->find<Text>("lblAmount")->setText(std::to_string(entry.amount));
    // With entries 80 wide and the gap of 10, the copies stand at 0, 90 and 180.
    x += copy->contentSize().width + kLootGap;
  }
  // What the realm charges per cut: a gold mine is cut for diamonds, a quarry for gold.
  const std::string price =
      mine->type == kGoldMine
          ? std::to_string(mine->cost) + texts().tip("STONE")
          : std::to_string(int64_t{mine->cost} * kGoldPerCost) + texts().tip("GOLD");
  widget<Text>("lblTips")->setText(texts().formatMsg("MAP_STONE_TIPS", {price}));
}

void MapStoneView::cut(int sort) {
  if (finishing()) return;
  // Kept for cutOf, which needs it when the reply does not name the cut.
  sort_ = sort;
  Node* sender = widget("btnBattle" + std::to_string(sort));
  // Only a mine of event type 1 is named to the realm by its map_id; the other request carries
  // just the region and the cut.
  if (info()["event_type"].toInt() == 1) {
    proxy().mineral(catalog(), info()["map_id"].toInt(), sort, sender);
  } else {
    proxy().random_mineral(catalog(), sort, sender);
  }
}

// The pick strikes where the player cut: the left, the middle, or (any other) the right.
MapEventDialog::Result MapStoneView::cutOf(const Value& reply) const {
  const RandomMineralRow* mine =
      role().data().content->encounters().mineral(info()["random_id"].toInt());
  const bool gold = mine && mine->type == kGoldMine;
  // The cut named in the reply wins over the one tapped here.
  const int sort = reply["sort"].present() ? reply["sort"].toInt() : sort_;
  const char* clip = sort == 1 ? "left_cut" : sort == 2 ? "middle_cut" : "right_cut";
  return {.rig = gold ? "map/stone/goldmine_cut" : "map/stone/masonry_cut", .clip = clip};
}

void MapStoneView::listenTo(const std::shared_ptr<MapProxy>& proxy) {
  listen(proxy, [this](const MapMineral& event) {
    if (event.retval.present()) finish(event.retval, {}, cutOf(event.retval));
  });
  listen(proxy, [this](const MapRandomMineral& event) {
    if (event.retval.present()) finish(event.retval, {}, cutOf(event.retval));
  });
}

}  // namespace hm
