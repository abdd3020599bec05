/*
 * Fills the difficulty picker of one time door and sends a tapped tile on to the stage dialog. The
 * door id and window list come in through update, which asks the door service for its info; the
 * answer builds the tiles, joining best stars from the reply with rows from the content tables.
 * Runs left are worked out from the player's record at each use, so the label and the tap check
 * agree.
 */
#include "app/views/challenge/TimeDoorLevelSelectView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/DoorProxy.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(TimeDoorLevelSelectView);

void TimeDoorLevelSelectView::onCreate() {
  createUILayer("challenge/timeDoorLevelSelectView");
  onTap("btnClose", [this] { close(); });
  widget("pnlTemplate")->setVisible(false);
}

void TimeDoorLevelSelectView::update(const Value& data) {
  doorId_ = static_cast<int>(data["type"].integer(1));
  windowList_ = data["window_list"].present() ? data["window_list"] : Value::list();
  // The listener is attached before the request goes out, so the answer finds show ready.
  door_ = app().createProxy<DoorProxy>();
  listen(door_, [this](const DoorGetInfoSuccess& info) { show(info.retval); });
  door_->getInfo(doorId_);
}

// The record holds runs already used, one word per door: with "1 2", door 2 gives 2 - 2 = 0. A
// missing word counts as none used. The result can fall below zero, so callers clamp it or test
// for <= 0.
int64_t TimeDoorLevelSelectView::runsLeft() const {
  const std::vector<std::string> runs = splitWords(role().record()["timedoor"].text());
  const auto at = static_cast<size_t>(doorId_ - 1);
  return kRunsPerDay - (at < runs.size() ? toInteger(runs[at], 0) : 0);
}

Value TimeDoorLevelSelectView::getWindowList() const {
  // A list that already names this picker is returned as it is, so a repeated run adds no second
  // entry.
  for (const Value& entry : windowList_.items()) {
    if (entry["window"].text() == kClass) return windowList_;
  }
  Value list = windowList_;
  list.push(
      Value{{"window", kClass}, {"data", Value{{"type", doorId_}, {"window_list", windowList_}}}});
  return list;
}

void TimeDoorLevelSelectView::show(const Value& retval) {
  const std::vector<std::string> stars = splitWords(retval["info"]["star"].text());
  const auto& doors = role().data().content->doors().doors();
  // Door ids count from 1, table indexes from 0; an id outside the table leaves the screen
  // unfilled.
  if (doorId_ < 1 || static_cast<size_t>(doorId_) > doors.size()) return;
  const std::vector<DoorLevelRow>& rows = doors[static_cast<size_t>(doorId_ - 1)];
  widget<Text>("lblTimes")->setText(std::to_string(std::max<int64_t>(0, runsLeft())));
  widget<Text>("lblStamina")
      ->setText(rows.empty() ? std::string() : std::to_string(rows.front().action_point));
  auto* list = widget<ScrollView>("svLevelList");
  Widget* templ = widget("pnlTemplate");
  const float width = templ->contentSize().width;
  for (size_t i = 0; i < rows.size(); ++i) {
    const DoorLevelRow& row = rows[i];
    std::unique_ptr<Widget> tile = templ->cloneWidget();
    tile->clearLayoutParams();
    tile->setVisible(true);
    tile->setName("pnlLevel" + std::to_string(i + 1));
    tile->setAnchor({0, 0});
    tile->setPosition(width * static_cast<float>(i), 0);
    auto* picture = tile->find<ImageView>("imgLevel");
    // One picture per difficulty, the same for both doors: the door grows darker as it climbs.
    picture->setPicture("images/challenge/door_level_" + std::to_string(i + 1) + ".png");
    // Grey is only a look: the tile still takes touches, and tap names the level needed.
    picture->setGrey(role().getLevel() < row.req_level);
    // The number names a picture file, so it is held to 0..3: a 5 shows stars_3, a missing word
    // stars_0.
    const int64_t star = i < stars.size() ? std::clamp<int64_t>(toInteger(stars[i], 0), 0, 3) : 0;
    tile->find<ImageView>("imgStar")->setPicture("images/challenge/stars_" + std::to_string(star) +
                                                 ".png");
    tile->find<Text>("lblStatus")->setText(row.name);
    // The row is captured by copy, so the handler holds no reference into the table.
    tile->onTap([this, row] { tap(row); });
    list->content().addChild(std::move(tile));
  }
  list->setInnerSize({width * static_cast<float>(rows.size()), list->contentSize().height});
}

// Runs first, then the level: with no runs left every tile answers the same.
void TimeDoorLevelSelectView::tap(const DoorLevelRow& row) {
  if (runsLeft() <= 0) {
    app().showTips(texts().msg("DOORTIMES"));
    return;
  }
  if (role().getLevel() < row.req_level) {
    app().showTips(texts().msg("DOORLEVEL") + std::to_string(row.req_level));
    return;
  }
  // The stage dialog shows the level's price, enemies, loot and line-up, and starts the run.
  app().showModal("MapDungeonView", Value{{"bText", "TimeDoor"},
                                          {"window", "mainView"},
                                          {"info", Value{{"id", row.id}, {"sort", row.sort}}},
                                          {"window_list", getWindowList()}});
}

}  // namespace hm
