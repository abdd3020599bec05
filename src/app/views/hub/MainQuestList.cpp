#include "app/views/hub/MainQuestList.h"

#include <algorithm>

#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr int kRuneClass = 5;

std::vector<int64_t> numbers(std::string_view text) {
  std::vector<int64_t> out;
  for (const std::string& word : splitWords(text)) out.push_back(toInteger(word, 0));
  return out;
}

int64_t at(const std::vector<int64_t>& values, size_t index) {
  return index < values.size() ? values[index] : 0;
}

template <class List, class Pass>
int64_t countOf(const List& list, Pass&& pass) {
  return std::count_if(list.begin(), list.end(), [&](const auto& item) { return pass(*item); });
}

}  // namespace

int MainQuestList::percent(int64_t progress, int64_t goal) {
  if (goal <= 0) return 100;
  return static_cast<int>(std::clamp<int64_t>(progress * 100 / goal, 0, 100));
}

MainQuestEntry MainQuestList::measure(Role& role, const QuestStepRow& step) {
  MainQuestEntry entry{.step = &step};
  const auto args = numbers(step.require);
  const auto arg = [&args](size_t i) { return at(args, i); };
  bool done = false;
  const auto counted = [&](int64_t have, int64_t need) {
    entry.progress = have;
    entry.goal = need;
    done = have >= need;
  };
  switch (step.type) {
    case 1: {
      if (const MapData* region = role.getMapByCatalog(static_cast<int>(arg(0)))) {
        const MapExploration explored = region->getComplete(role.data());
        entry.progress = explored.now;
        entry.goal = explored.max;
        done = explored.complete;
      }
      break;
    }
    case 2:
      counted(role.getLevel(), arg(0));
      break;
    case 3: {
      int64_t stars = 0;
      for (const MapData& region : role.getMapList()) stars += region.getStarAll();
      counted(stars, arg(0));
      break;
    }
    case 4:
    case 5: {
      const MapData* region = role.getMapByCatalog(static_cast<int>(arg(0)));
      const MapItemData* point = region ? region->getItemById(static_cast<int>(arg(1))) : nullptr;
      if (point) {
        done = step.type == 4
                   ? point->getStar().number() > 0
                   : at(numbers(point->getStar().text()), static_cast<size_t>(arg(2) - 1)) > 0;
      }
      entry.progress = done ? 1 : 0;
      break;
    }
    case 6:
      counted(countOf(role.getHeros(), [&](const Hero& h) { return h.getStage() >= arg(1); }),
              arg(0));
      break;
    case 7:
      counted(countOf(role.getEquips(), [&](const Equip& e) { return e.getClass() == arg(1); }),
              arg(0));
      break;
    case 8:
      counted(countOf(role.getHeros(), [&](const Hero& h) { return h.getStar() >= arg(1); }),
              arg(0));
      break;
    case 9:
      counted(
          countOf(role.getEquips(),
                  [](const Equip& e) { return e.getClass() == kRuneClass && e.getSlot() == 1; }),
          arg(0));
      break;
    case 10:
      counted(countOf(role.getHeros(), [&](const Hero& h) { return h.getLevel() >= arg(1); }),
              arg(0));
      break;
    case 11:
      counted(countOf(role.getEquips(), [&](const Equip& e) { return e.getStage() >= arg(1); }),
              arg(0));
      break;
    default:
      break;
  }
  if (done) entry.state = MainQuestState::Done;
  return entry;
}

std::vector<MainQuestEntry> MainQuestList::build(Role& role) {
  const auto& chains = role.data().content->quests().chains();
  const auto claimed = numbers(role.attached("quest_data")["main_quest"].text());
  std::vector<MainQuestEntry> rows;
  for (size_t c = 0; c < chains.size(); ++c) {
    const auto& chain = chains[c];
    if (chain.empty()) continue;
    const int64_t next = at(claimed, c) + 1;
    const size_t index = static_cast<size_t>(std::clamp<int64_t>(next, 1, chain.size()) - 1);
    const QuestStepRow& step = chain[index];
    if (step.sort < next) {
      rows.push_back({.step = &step, .state = MainQuestState::Finished, .progress = 1, .goal = 1});
    } else {
      rows.push_back(measure(role, step));
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const MainQuestEntry& a, const MainQuestEntry& b) {
    return static_cast<int>(a.state) > static_cast<int>(b.state);
  });
  return rows;
}

}  // namespace hm
