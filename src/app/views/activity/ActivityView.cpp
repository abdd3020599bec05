/*
 * Filters the configured activities down to those in their show window, lists them, and hosts the
 * panel of the selected one. update builds shown_ and then calls select, which a tap on a row also
 * uses. select replaces the hosted panel and stores the activity's start date in the settings, and
 * isNew compares against that date to draw the dot.
 */
#include "app/views/activity/ActivityView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"
#include "app/views/activity/ActivityRows.h"
#include "app/views/activity/ActivityViewBase.h"
#include "base/Log.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"

namespace hm {

HM_REGISTER_SCREEN(ActivityView);

namespace {
constexpr const char* kPanelFolder = "activity/";
}  // namespace

std::string ActivityView::seenKey(const ActivityConfig& row, int64_t guid) {
  // Id "a" and guid 42 give "a_42", so roles sharing a device keep separate marks.
  return row.id + "_" + std::to_string(guid);
}

void ActivityView::onCreate() {
  createUILayer("activity/activityView");
  onTap("btnClose", [this] { close(); });
  table_ = ActivityRows::bind(
      *this, "svItems", [this] { return shown_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

void ActivityView::update(const Value& data) {
  const int64_t now = config().now();
  shown_.clear();
  for (const ActivityConfig& row : config().getActivity()) {
    const auto from = config().getTimeTableByString(row.startShowTime);
    const auto to = config().getTimeTableByString(row.endShowTime);
    // Both ends are exclusive, and a row whose start or end time yields no value is left out.
    if (from && to && *from < now && now < *to) shown_.push_back(row);
  }
  // The first activity is the fallback when no id is given or the id is not listed now.
  size_t chosen = 0;
  const std::string wanted = data["id"].text();
  for (size_t i = 0; i < shown_.size() && !wanted.empty(); ++i) {
    if (shown_[i].id == wanted) {
      chosen = i;
      break;
    }
  }
  table_->reload(false);
  if (shown_.empty()) return;
  select(chosen);
  table_->scrollToIndex(chosen);
}

void ActivityView::select(size_t index) {
  if (index >= shown_.size()) return;
  selected_ = index;
  const ActivityConfig& row = shown_[index];
  // A name the configuration gives can only pick a panel compiled in.
  const std::string name = kPanelFolder + row.view;
  std::unique_ptr<ViewBase> created;
  if (!row.view.empty() && ScreenRegistry::find(name)) created = app().createView(name);
  // The old panel goes even when no new one could be created, so a panel never stays beside
  // another activity's selection.
  if (ActivityViewBase* old = panel_.get()) old->removeFromParent();
  panel_.reset();
  // A registered screen of another type is refused here as well: it is never attached, and
  // `created` destroys it on return. The check also makes the static_cast below valid.
  if (dynamic_cast<ActivityViewBase*>(created.get())) {
    auto* panel = static_cast<ActivityViewBase*>(addChild(std::move(created), kPanelZ));
    panel_ = panel;
    panel->update(row);
    const std::string key = seenKey(row, role().getGUID());
    // Reached only when a panel really opened, so an activity without one keeps its dot. The
    // setting is written only when the date differs.
    if (app().settings().getString(key) != row.startDate) {
      app().settings().setString(key, row.startDate);
    }
  } else {
    logWarning("ActivityView", "no panel \"" + row.view + "\" for activity \"" + row.id + "\"");
  }
  // select can run inside a tap handler of one of this table's rows. Waiting a frame lets that
  // handler finish before the reload moves the highlight and updates the dot.
  nextFrame([this] { table_->reload(true); });
}

bool ActivityView::isNew(const ActivityConfig& row) const {
  const std::string seen = app().settings().getString(seenKey(row, role().getGUID()));
  // The stored value is the start date of the run last opened, so a new start date brings the dot
  // back. An empty value means nothing was opened yet.
  return seen.empty() || seen != row.startDate;
}

void ActivityView::fillRow(Widget& row, size_t index) {
  const ActivityConfig& activity = shown_[index];
  row.find<Text>("lblName")->setText(activity.title);
  row.find<Widget>("imgSelect")->setVisible(index == selected_);
  row.find<Widget>("imgNewMsg")->setVisible(isNew(activity));
  // The row keeps its index, not the activity; select ignores an index past the end of the list.
  row.find<Widget>("imgBg")->onTap([this, index] { select(index); });
}

// The hub's badge follows what was seen, including activities not listed yet.
void ActivityView::onModalClose() {
  ShowTips tips(app());
  tips.raise(Badge::Activity, tips.Activity());
}

}  // namespace hm
