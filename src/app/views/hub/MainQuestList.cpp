/*
 * Pairs each quest chain with the number at the same position in the saved main_quest text, picks
 * the due step from it, measures that step and sorts the rows by state.
 */
#include "app/views/hub/MainQuestList.h"

#include <algorithm>

#include "app/models/GameData.h"
#include "app/models/QuestStepProgress.h"
#include "app/models/Role.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"

namespace hm {

int MainQuestList::percent(int64_t progress, int64_t goal) {
  if (goal <= 0) return 100;
  // Multiplied before the integer division, so 7 of 9 gives 77, not 0; 12 of 10 is held at 100.
  return static_cast<int>(std::clamp<int64_t>(progress * 100 / goal, 0, 100));
}

MainQuestEntry MainQuestList::measure(Role& role, const QuestStepRow& step) {
  const QuestStepProgress measured = QuestStepProgress::measure(role, step.type, step.require);
  return {.step = &step,
          .state = measured.done ? MainQuestState::Done : MainQuestState::InProgress,
          .progress = measured.progress,
          .goal = measured.goal};
}

std::vector<MainQuestEntry> MainQuestList::build(Role& role) {
  const auto& chains = role.data().content->quests().chains();
  const auto claimed = splitIntegers(role.attached("quest_data")["main_quest"].text());
  std::vector<MainQuestEntry> rows;
  for (size_t c = 0; c < chains.size(); ++c) {
    const auto& chain = chains[c];
    if (chain.empty()) continue;
    // With sorts 1 to 5, a saved 2 gives next 3 and index 2; a saved 5 gives next 6, held to index
    // 4, whose sort 5 is below 6: finished.
    const int64_t next = integerAt(claimed, c) + 1;
    const size_t index = static_cast<size_t>(std::clamp<int64_t>(next, 1, chain.size()) - 1);
    const QuestStepRow& step = chain[index];
    if (step.sort < next) {
      rows.push_back({.step = &step, .state = MainQuestState::Finished, .progress = 1, .goal = 1});
    } else {
      rows.push_back(measure(role, step));
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const MainQuestEntry& a, const MainQuestEntry& b) {
    // Relies on the enum's numbers; equal states keep chain order.
    return static_cast<int>(a.state) > static_cast<int>(b.state);
  });
  return rows;
}

}  // namespace hm
