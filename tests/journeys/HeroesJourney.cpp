/*
 * Drives the hero screen by touches sent through the Director and reads results back from the
 * realm's store. The screen must be open before a hero is selected, because selection searches its
 * roster for the id and passes the position found to the cell touch. A failed ASSERT here leaves
 * only the helper, so the calling test runs on.
 */
#include "HeroesJourney.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/inventory/EquipProxy.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HerosView.h"
#include "engine/Director.h"
#include "engine/ui/TableView.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"

namespace hm::test {

std::string describe(const Rect& box) {
  return "(" + std::to_string(box.left()) + ", " + std::to_string(box.bottom()) + ") - (" +
         std::to_string(box.right()) + ", " + std::to_string(box.top()) + ")";
}

void HeroesJourney::enterHub() {
  signInToHub();
}

void HeroesJourney::reloadEquipment() {
  reload<EquipProxy, EquipGetListSuccess>("the equipment loaded", true);
}

// Reads the realm's row, not the client's copy, and gives -1 when no row matches. The column is
// joined into the SQL because a placeholder binds only values, so it must be a real column name.
int64_t HeroesJourney::savedHero(int heroId, std::string_view column) {
  int64_t value = -1;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT " + std::string(column) +
                                    " FROM heroes WHERE guid = ? AND hero_id = ?");
    st.bind(1, guid).bind(2, heroId);
    if (st.step()) value = st.integer(0);
  });
  return value;
}

void HeroesJourney::tapCell(std::string_view table, size_t index) {
  auto* list = dynamic_cast<TableView*>(find(table));
  ASSERT_NE(list, nullptr) << "no list \"" << table << "\"";
  tapCell(*list, index);
}

void HeroesJourney::tapCell(TableView& table, size_t index) {
  TableView* list = &table;
  const std::string_view name = table.name();
  TableCell* cell = list->cellAt(index);
  ASSERT_NE(cell, nullptr) << "cell " << index << " of \"" << name << "\" is not in view";
  auto& director = Director::instance();
  const Vec2 middle = cell->worldBounds().center();
  Node* target = director.touchTargetAt(middle);
  // Whatever lies on top at the cell's middle is what the touch would reach, so it must be the
  // list or a node inside this cell.
  ASSERT_TRUE(target == list || (target && cell->isAncestorOf(target)))
      << "cell " << index << " of \"" << name << "\" is covered";
  const Vec2 pixels = director.worldToWindow(middle);
  director.injectTouch(TouchPhase::Began, pixels);
  step();
  director.injectTouch(TouchPhase::Ended, pixels);
  step(2);
}

void HeroesJourney::settleCalls() {
  step(4);
  settle();
}

HerosView* HeroesJourney::heroes() const {
  return dynamic_cast<HerosView*>(screen("HerosView"));
}

void HeroesJourney::openHeroes() {
  tap("btnMercenary");
  stepUntil([this] { return heroes() != nullptr; }, 120, "the hero screen");
  settleCalls();
}

void HeroesJourney::selectHero(int heroId) {
  const auto& entries = heroes()->roster().entries();
  auto found = std::find_if(entries.begin(), entries.end(), [heroId](const auto& e) {
    // A troop cell is ruled out before its hero is read, yet it still counts in the index: with
    // one at entry 0, a hero at entry 2 is cell 2.
    return !e.troopCell && e.hero->getHeroId() == heroId;
  });
  ASSERT_NE(found, entries.end()) << "hero " << heroId << " is not in the roster";
  tapCell("tvHeroes", static_cast<size_t>(found - entries.begin()));
  ASSERT_EQ(heroes()->selectedHeroId(), heroId);
}

}  // namespace hm::test
