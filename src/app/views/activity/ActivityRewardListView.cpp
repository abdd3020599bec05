/*
 * Turns one content table into a read-only list of descriptions and reward icons. The spec's
 * source picks the table, and onCreate copies its rows into list_ before binding and loading the
 * table view. From then on fillRow reads list_ by index whenever a cell needs content, while
 * update touches the header alone.
 */
#include "app/views/activity/ActivityRewardListView.h"

#include <utility>

#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/views/activity/ActivityRows.h"
#include "app/views/activity/PanelRegistry.h"
#include "app/views/common/ItemIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {
// The row template needs widgets imgItem1 to imgItem4, since fillRow uses what it finds without a
// null check.
constexpr int kSlots = 4;
using S = ActivityRewardListView::Source;
}  // namespace

const ActivityRewardListView::Spec ActivityRewardListView::kSpecs[] = {
    {"activity/ActivityPowerView", S::PowerRanking},
    {"activity/ActivitySignView", S::SignDays},
    {"activity/ActivityTowerView", S::TowerRanking},
};

namespace {
// The constant exists for its initialiser, which registers the panels of kSpecs during static
// initialisation; nothing reads the value.
[[maybe_unused]] const bool kRegistered = PanelRegistry<ActivityRewardListView>::addAll();
}  // namespace

void ActivityRewardListView::onCreate() {
  createUILayer("activity/activityPowerView");
  const ContentTables& tables = *role().data().content;
  switch (spec_.source) {
    case S::PowerRanking:
      for (const RankBandRow& band : tables.rewards().rankingRewards()) {
        list_.push_back({band.desc, band.reward});
      }
      break;
    case S::TowerRanking:
      for (const RankBandRow& band : tables.rewards().towerRewards()) {
        list_.push_back({band.desc, band.reward});
      }
      break;
    case S::SignDays:
      for (const ActivityDayRow& day : tables.activities().signRewards()) {
        list_.push_back({day.desc, day.reward});
      }
      break;
  }
  ActivityRows::bind(
      *this, "svItems", [this] { return list_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); })
      ->reload(false);
}

void ActivityRewardListView::update(const ActivityConfig& row) {
  ActivityViewBase::update(row);
  fillHeader(row, DateLine::Countdown);
}

// Cells are reused, so each slot's visibility is set both ways. A reward of two entries shows
// slots 1 and 2 and hides 3 and 4; entries past the fourth are not shown.
void ActivityRewardListView::fillRow(Widget& row, size_t index) {
  const Entry& entry = list_[index];
  row.find<Text>("lblDesc")->setText(entry.desc);
  auto rewards = config().itemStrToList(entry.reward);
  for (int i = 0; i < kSlots; ++i) {
    auto* icon = row.find<ImageView>("imgItem" + std::to_string(i + 1));
    const bool shown = static_cast<size_t>(i) < rewards.size();
    icon->setVisible(shown);
    if (shown) ItemIcon::bind(*this, *icon, rewards[static_cast<size_t>(i)]);
  }
}

}  // namespace hm
