#pragma once
// What the main quest screen lists: for every chain the step that is due, how far the
// player is with it (from the saved state the client holds: regions, stars, heroes and
// equipment), and whether it can be claimed or the chain is finished.
#include <cstdint>
#include <vector>

namespace hm {

class Role;
struct QuestStepRow;

enum class MainQuestState { Finished = -1, InProgress = 0, Done = 1 };

struct MainQuestEntry {
  const QuestStepRow* step = nullptr;
  MainQuestState state = MainQuestState::InProgress;
  int64_t progress = 0;
  int64_t goal = 1;
};

class MainQuestList {
 public:
  // One row a chain, claimable first, then in progress, then finished.
  static std::vector<MainQuestEntry> build(Role& role);
  // Progress and goal of one step by its rule; done sets the state.
  static MainQuestEntry measure(Role& role, const QuestStepRow& step);
  // The bar's percent: floor(progress / goal × 100), full for a goal of 0.
  static int percent(int64_t progress, int64_t goal);
};

}  // namespace hm
