/*
 * Lets the player pick one of three digs, sends the pick to the map service and ends the dialog
 * with the reply. The base class calls fill() on each update and listenTo() once, for the first
 * service it is given. A dig at a map point and one met on the way use different commands, but
 * both replies run through the same ending.
 */
#include "app/views/map/MapGoldView.h"

#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapGoldView);

namespace {
constexpr float kDigScale = 2.4f;
}  // namespace

void MapGoldView::onCreate() {
  createUILayer("map/mapGoldView");
  onTap("btnClose", [this] { close(); });
  for (int sort = 1; sort <= 3; ++sort) {
    onTap("btnBattle" + std::to_string(sort), [this, sort] { dig(sort); });
  }
}

void MapGoldView::fill() {
  widget<Text>("lblName")->setText(texts().tip("MAP_DIG_NAME"));
  widget<Text>("lblDesc")->setText(texts().tip("MAP_DIG_DESC"));
  if (!showRig("map/gold_dig", "stand", kDigScale)) showFigure("images/map/gold_dig.png");
  const RandomTreasureRow* row =
      role().data().content->encounters().treasure(info()["random_id"].toInt());
  if (row == nullptr) return;
  // The paid digs show the price of their first entry: gold for item 1, else diamonds.
  for (int sort = 2; sort <= 3; ++sort) {
    Node* button = widget("btnBattle" + std::to_string(sort));
    // Costs count from 0 and buttons from 1: button 2 reads cost[1] and button 3 reads cost[2].
    const std::vector<RewardEntry> price =
        config().itemStrToList(row->cost[static_cast<size_t>(sort - 1)]);
    // Without a price the button keeps the label and icon it already has.
    if (price.empty()) continue;
    button->find<Text>("lblReq")->setText(std::to_string(price.front().amount));
    button->find<ImageView>("img_icon")
        ->setPicture(price.front().itemId == 1 ? "images/ui/icon_gold.png"
                                               : "images/ui/icon_diamond.png");
  }
}

void MapGoldView::dig(int sort) {
  // Once a result is playing, further taps send nothing, so no second dig starts while the dialog
  // is closing.
  if (finishing()) return;
  Node* sender = widget("btnBattle" + std::to_string(sort));
  // Type 1 is a dig at a map point and has to name that point; the other command does without one.
  if (info()["event_type"].toInt() == 1) {
    proxy().treasure(catalog(), info()["map_id"].toInt(), sort, sender);
  } else {
    proxy().random_treasure(catalog(), sort, sender);
  }
}

void MapGoldView::listenTo(const std::shared_ptr<MapProxy>& proxy) {
  const auto done = [this](const Value& reply) {
    if (!reply.present()) return;
    // Only a reply that carries `loots` with 0 counts as an empty dig; one without the field still
    // goes to the reward popup.
    const bool nothing = reply["loots"].present() && reply["loots"].toInt() == 0;
    finish(reply, nothing ? texts().msg("TREASURE_FAIL") : std::string());
  };
  listen(proxy, [done](const MapTreasure& event) { done(event.retval); });
  listen(proxy, [done](const MapRandomTreasure& event) { done(event.retval); });
}

}  // namespace hm
