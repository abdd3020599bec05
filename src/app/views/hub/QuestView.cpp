/*
 * Turns the player's quest state into rows and sends claims for finished steps. rebuild takes a
 * fresh snapshot and reloads the table, which calls back into fillRow for its cells. A tap goes to
 * claim, and the service's success event leads back to rebuild, so the rows change after the reply
 * rather than at the tap.
 */
#include "app/views/hub/QuestView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/views/hub/QuestRows.h"
#include "engine/ui/TableView.h"
#include "tables/content/QuestTables.h"

namespace hm {

HM_REGISTER_SCREEN(QuestView);

void QuestView::onCreate() {
  createUILayer("hub/questView");
  onTap("btnClose", [this] { close(); });
  quests_ = app().createProxy<QuestProxy>();
  listen(quests_, [this](const QuestCompleteSuccess&) {
    rebuild();
    app().announceGuideEvent("QUEST_GET_SUCCESS");
  });
  list_ = widget<TableView>("svItems");
  QuestRows::setUp(
      *list_, [this] { return rows_.size(); },
      [this](TableCell& cell, size_t index) { fillRow(cell, index); },
      [this](size_t index, const std::string&) { claim(index); });
}

void QuestView::update(const Value& /*data*/) {
  rebuild();
  list_->reload(false);
  app().announceGuideEvent("QUEST_VIEW_OPEN");
}

void QuestView::onModalClose() {
  app().announceGuideEvent("QUEST_VIEW_CLOSE");
}

void QuestView::rebuild() {
  // The snapshot is replaced before the reload because the count and fill callbacks read rows_.
  rows_ = MainQuestList::build(role());
  list_->reload(true);
}

void QuestView::fillRow(TableCell& cell, size_t index) {
  if (index >= rows_.size()) return;
  const MainQuestEntry& row = rows_[index];
  const QuestStepRow& step = *row.step;
  QuestRows::showHeading(cell, step.icon, step.name, step.desc);
  QuestRows::showProgress(cell, row.progress, row.goal);
  QuestRows::showRewards(*this, cell, step.reward);
  QuestRows::showLocks(cell, row.state == MainQuestState::Finished);
  cell.find<Widget>("btnGet")->setVisible(row.state == MainQuestState::Done);
}

void QuestView::claim(size_t index) {
  // setUp reports taps from either button and the name is dropped here, so the state check keeps
  // an unfinished step from being claimed.
  if (index >= rows_.size() || rows_[index].state != MainQuestState::Done) return;
  const QuestStepRow& step = *rows_[index].step;
  auto* button = list_->cellAt(index)->find<Widget>("btnGet");
  quests_->main_get(step.catalog, step.sort, button->find<Widget>("Button"));
}

}  // namespace hm
