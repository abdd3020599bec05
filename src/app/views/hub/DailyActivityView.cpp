/*
 * Shows the daily quest list and acts on its buttons. Opening the screen and each quest event lead
 * to a rebuild, which turns the role's record into rows, and the table callbacks then read those
 * rows by index. A claim goes to the quest proxy and comes back as an event, while a go button
 * opens another window and closes this one.
 */
#include "app/views/hub/DailyActivityView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ArenaProxy.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/views/hub/QuestRows.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(DailyActivityView);

namespace {

// Has to match the constant of the same name in DailyQuestList.cpp, or meal rows would take the
// reward string branch in fillRow.
constexpr int kTimeWindowCatalog = 9;

}  // namespace

void DailyActivityView::onCreate() {
  createUILayer("hub/dailyActivityView");
  onTap("btnClose", [this] { close(); });
  quests_ = app().createProxy<QuestProxy>();
  listen(quests_, [this](const QuestDailyCompleteSuccess&) { rebuild(); });
  listen(quests_, [this](const QuestInfoSuccess&) { rebuild(); });
  list_ = widget<TableView>("svItems");
  QuestRows::setUp(
      *list_, [this] { return rows_.size(); },
      [this](TableCell& cell, size_t index) { fillRow(cell, index); },
      [this](size_t index, const std::string& button) { touched(index, button); });
}

void DailyActivityView::update(const Value& /*data*/) {
  // A record loaded before this morning's renewal counts yesterday: read today's first.
  if (quests_->stale()) quests_->init();
  // Draws from the record at hand without waiting; the QuestInfoSuccess listener rebuilds when
  // newer data comes in.
  rebuild();
  list_->reload(false);
}

void DailyActivityView::rebuild() {
  const Value& record = role().attached("quest_data");
  const DailyQuestFacts facts{
      .dailyQuest = record["daily_quest"].text(),
      .dailyComplete = record["daily_complete"].text(),
      .teamLevel = role().getLevel(),
      .monthStart = role().record()["month_start"].integer(),
      .monthGet = role().record()["month_get"].text(),
  };
  // The entries point into the content table instead of copying its rows, so that table has to
  // outlive rows_.
  rows_ = DailyQuestList::build(role().data().content->quests().daily(), facts, config().clock());
  // Rebuilding happens many times in the life of the screen, and without this flag each pass would
  // add another one-second timer.
  if (!counting_) {
    counting_ = true;
    every(1, [this] { showCountdown(); });
  }
  showCountdown();
  list_->reload(true);
}

void DailyActivityView::showCountdown() {
  widget<Text>("lblTime")->setText(
      DailyQuestList::countdownText(DailyQuestList::secondsToReset(config().clock())));
}

void DailyActivityView::fillRow(TableCell& cell, size_t index) {
  if (index >= rows_.size()) return;
  const DailyQuestEntry& row = rows_[index];
  const DailyQuestRow& quest = *row.row;
  QuestRows::showHeading(cell, quest.icon, quest.name, quest.desc);
  QuestRows::showLocks(cell, false);
  const bool claimed = row.state == DailyState::Claimed;
  const bool inProgress = row.state == DailyState::InProgress;
  // Both claimable states show the claim button. A quest in progress that names no window shows
  // none of these three widgets.
  cell.find<Widget>("btnGet")->setVisible(!claimed && !inProgress);
  cell.find<Widget>("btnGo")->setVisible(inProgress && !quest.window.empty());
  cell.find<Widget>("imgIsGet")->setVisible(claimed);
  if (quest.catalog == kTimeWindowCatalog) {
    // A meal's reward is action points, not a reward string.
    QuestRows::showProgress(cell, 1, 1);
    for (const char* slot : {"imgItem1", "imgItem2"}) cell.find<Widget>(slot)->setVisible(false);
  } else {
    QuestRows::showProgress(cell, row.count, row.goal);
    QuestRows::showRewards(*this, cell, quest.reward);
  }
  if (claimed) QuestRows::showLocks(cell, true);
}

void DailyActivityView::touched(size_t index, const std::string& button) {
  if (index >= rows_.size()) return;
  const DailyQuestRow& quest = *rows_[index].row;
  if (button == "btnGet") {
    auto* target = list_->cellAt(index)->find<Widget>("btnGet")->find<Widget>("Button");
    // The row is not changed here; it changes when QuestDailyCompleteSuccess triggers a rebuild.
    quests_->complete_daily(quest.id, target);
    return;
  }
  if (quest.window.empty()) return;
  // The arena needs the answer of a server call as its data, so it cannot take the plain route
  // below, which passes only the quest's index.
  if (quest.window == "ArenaView") {
    openArena();
    return;
  }
  app().showModal(quest.window, Value{{"index", quest.index}});
  close();
}

void DailyActivityView::openArena() {
  // The arena opens on its standing; a refused call leaves this list where it was.
  if (!arena_) {
    arena_ = app().createProxy<ArenaProxy>();
    // Registered once together with the proxy, since a second listener would open the arena twice
    // for one answer.
    listen(arena_, [this](const ArenaInfoSuccess& e) {
      app().showModal("ArenaView", e.retval);
      close();
    });
  }
  arena_->getInfo();
}

}  // namespace hm
