#pragma once
// What the hero and inventory journeys share: a saved hero's numbers, the equipment loaded
// again after seeding, touches on the cells of a named list, and the hero screen opened on a
// hero.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "support/Journey.h"

namespace hm {
class HerosView;
class TableView;
}  // namespace hm

namespace hm::test {

// A box as a failed measurement shows it: "(left, bottom) - (right, top)".
std::string describe(const Rect& box);

class HeroesJourney : public Journey {
 protected:
  // Signs the veteran in and waits for the hub.
  void enterHub();
  // Has the client load the equipment again, as at sign-in.
  void reloadEquipment();
  // One number of a saved hero's row.
  int64_t savedHero(int heroId, std::string_view column);
  // A touch on cell `index` of the list named `table`.
  void tapCell(std::string_view table, size_t index);
  void tapCell(TableView& table, size_t index);
  // Steps until no loading layer shows and the last call is answered.
  void settleCalls();
  // The hero screen while it shows, opened from the hub with its calls answered.
  HerosView* heroes() const;
  void openHeroes();
  // A touch on the hero's cell of the roster, after which the screen shows that hero.
  void selectHero(int heroId);
};

}  // namespace hm::test
