/*
 * Keeps the list of entries behind the hero table and fills, marks and handles its cells. build()
 * makes the list for a catalog and reloads the table, which then reads list_ through the callbacks
 * set in the constructor. The selection and the lock belong to the screen and are asked for each
 * time.
 */
#include "app/views/heroes/HeroRoster.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/heroes/HerosView.h"
#include "app/views/heroes/TroopView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"

namespace hm {

namespace {
// Two kinds keep the templates apart when cells are reused; fill() relies on a reused cell already
// holding the right content.
enum CellKind { kHeroCell = 0, kTroopCell = 1 };
constexpr Size kCellSize{112, 120};
}  // namespace

// The table reads list_ by index whenever it needs a cell, so any change to the list must be
// followed by a reload.
HeroRoster::HeroRoster(HerosView& screen, TableView& table) : screen_(screen), table_(table) {
  table_.setSource({
      .count = [this] { return list_.size(); },
      .cellSize = [](size_t) { return kCellSize; },
      .fillCell = [this](TableCell& cell, size_t index) { fill(cell, index); },
      .kind = [this](size_t index) { return list_[index].troopCell ? kTroopCell : kHeroCell; },
  });
  table_.onCellTouched([this](TableCell& cell) { touched(cell.index()); });
}

void HeroRoster::build(int catalog, bool fromStart) {
  catalog_ = catalog;
  list_.clear();
  Role& role = screen_.role();
  // Catalog 1 is the current line-up: the troop cell first, then its heroes in the line-up's
  // order, not the role's.
  if (catalog == 1) {
    list_.push_back({.troopCell = true});
    for (int heroId : screen_.troopList()) {
      // Ids of 0 or less stand for no hero and add no entry.
      if (heroId <= 0) continue;
      for (const auto& hero : role.getHeros()) {
        if (hero->getHeroId() == heroId) list_.push_back({.hero = hero, .owned = true});
      }
    }
  } else {
    addCatalogEntries(catalog);
  }
  reload(fromStart);
}

// Three groups: the heroes the player can summon now, the owned ones in the role's order,
// and the heroes still out of reach.
void HeroRoster::addCatalogEntries(int catalog) {
  Role& role = screen_.role();
  const GameData& data = role.data();
  std::vector<Entry> canHire;
  std::vector<Entry> outOfReach;
  const Value& chipCosts = screen_.config().data()["hero_chip"];
  if (data.heroes) {
    for (int id : data.heroes->heroIds()) {
      const HeroRow* row = data.heroes->hero(id);
      // Owned heroes are skipped here because they are added from the role below, so none appears
      // twice.
      if (!row || row->getList() != 1 || role.getHeroByHeroId(id)) continue;
      // Catalog kCatalogs takes every hero. The others match a row's catalog one lower: catalog 3
      // shows rows of catalog 2.
      if (catalog != HerosView::kCatalogs && row->getCatalog() != catalog - 1) continue;
      const int64_t needed =
          chipCosts[static_cast<size_t>(std::max(row->getBasicStar(), 1) - 1)].integer();
      const int64_t held = role.itemAmount(row->getChipId());
      auto model = std::make_shared<Hero>(
          role, Value{{"id", 0}, {"isNew", true}, {"level", 1}, {"hero_id", id}});
      // A price of 0 means none was found, so such a hero does not count as ready to summon even
      // though 0 chips would cover it.
      const bool hire = needed > 0 && needed <= held;
      (hire ? canHire : outOfReach).push_back({.hero = model, .canHire = hire});
    }
  }
  list_ = std::move(canHire);
  for (const auto& hero : role.getHeros()) {
    if (catalog == HerosView::kCatalogs || hero->getCatalog() == catalog - 1) {
      list_.push_back({.hero = hero, .owned = true});
    }
  }
  list_.insert(list_.end(), outOfReach.begin(), outOfReach.end());
}

void HeroRoster::reload(bool fromStart) {
  // The table takes the opposite flag: a build from the start passes false.
  table_.reload(!fromStart);
}

// The pointer leads into list_ and holds until the next build. It is null when the list has no
// hero, as with an empty line-up.
const HeroRoster::Entry* HeroRoster::firstHero() const {
  for (const Entry& entry : list_) {
    if (!entry.troopCell) return &entry;
  }
  return nullptr;
}

// Null when the hero is not in the catalog shown. The troop cell is tested first because its hero
// pointer is empty.
const HeroRoster::Entry* HeroRoster::entryOf(int heroId) const {
  for (const Entry& entry : list_) {
    if (!entry.troopCell && entry.hero->getHeroId() == heroId) return &entry;
  }
  return nullptr;
}

void HeroRoster::fill(TableCell& cell, size_t index) {
  const Entry& entry = list_[index];
  const char* templateName = entry.troopCell ? "troopCellTemplate" : "heroCellTemplate";
  // The template is copied, and the button wired, just once per cell; later fills change the
  // content alone. The handler therefore reads the line-up index when tapped, not when created.
  if (cell.childCount() == 0) {
    auto content = TemplateCell::copyOf(*screen_.widget(templateName));
    if (entry.troopCell) {
      content->find<Button>("btnTroop")->onTap([this] {
        if (!screen_.unlocked()) return;
        screen_.app().showModal<TroopView>({.proxy = screen_.troopProxy(),
                                            .troopIdx = screen_.role().selectTroopTempIdx,
                                            .openWindow = "herosView"});
      });
    }
    cell.addChild(std::move(content));
  }
  auto& content = static_cast<Widget&>(*cell.children().front());
  if (entry.troopCell) {
    const int shown = static_cast<int>(screen_.role().selectTroopTempIdx);
    content.find<Text>("lblTroopName")
        ->setText(screen_.texts().listItem(TextTable::Tips, "TROOP_NAME",
                                           static_cast<size_t>(std::max(shown, 0))));
    return;
  }
  fillHero(content, entry);
}

void HeroRoster::fillHero(Widget& cell, const Entry& entry) {
  const Hero& hero = *entry.hero;
  const auto& troop = screen_.troopList();
  // In catalog 1 every hero belongs to the line-up, so the mark would say nothing and is left out.
  const bool inTroop =
      catalog_ != 1 && std::find(troop.begin(), troop.end(), hero.getHeroId()) != troop.end();
  HeroArt::fillHeroCell(cell, hero,
                        {.owned = entry.owned,
                         .selected = hero.getHeroId() == screen_.selectedHeroId(),
                         .inTroop = inTroop,
                         .canHire = entry.canHire,
                         .badge = entry.owned && hasBadge(hero)});
}

// The last condition mirrors the header's level-up button: a hero below the player's level has
// something to do. fillHero() asks this for owned heroes only.
bool HeroRoster::hasBadge(const Hero& hero) const {
  return hero.isUpSkill() || hero.isUpgrade() || hero.isUpFate() ||
         hero.getLevel() < screen_.role().getLevel();
}

void HeroRoster::touched(size_t index) {
  // The index comes from the cell, so it is checked against the present list before use.
  if (!screen_.unlocked() || index >= list_.size()) return;
  const Entry& entry = list_[index];
  if (entry.troopCell) {
    // The cell itself edits line-up 1, whichever line-up it shows.
    screen_.app().showModal<TroopView>({.proxy = screen_.troopProxy()});
    return;
  }
  screen_.select(entry.hero);
  // The refill moves the selection mark to the new hero. It waits a frame because the table is
  // still handling the touch on one of the cells it would refill.
  screen_.nextFrame([this] { reload(); });
}

}  // namespace hm
