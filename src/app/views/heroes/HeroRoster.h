#pragma once
// The roster strip of the hero screen: the entries of one catalog in a horizontal list whose
// cells are reused as it scrolls. Catalog 1 is the line-up shown (its troop cell first, then
// its heroes in slot order); catalogs 2 to 4 are the formation rows; 5 is every hero. Outside
// the line-up, heroes the player can summon come first, then the owned heroes, then the rest.
#include <memory>
#include <vector>

namespace hm {

class Hero;
class HerosView;
class TableCell;
class TableView;
class Widget;

class HeroRoster {
 public:
  struct Entry {
    bool troopCell = false;
    std::shared_ptr<Hero> hero;
    bool owned = false;
    bool canHire = false;  // `bGet`: enough soul crystals to summon
  };

  HeroRoster(HerosView& screen, TableView& table);

  // Builds the entries of a catalog and reloads the strip.
  void build(int catalog, bool fromStart);
  // Redraws the cells in view (selection marks and badges).
  void reload(bool fromStart = false);
  const std::vector<Entry>& entries() const { return list_; }
  // The first entry that is a hero, or nothing.
  const Entry* firstHero() const;
  const Entry* entryOf(int heroId) const;

 private:
  void addCatalogEntries(int catalog);
  void fill(TableCell& cell, size_t index);
  void fillHero(Widget& cell, const Entry& entry);
  void touched(size_t index);
  bool hasBadge(const Hero& hero) const;

  HerosView& screen_;
  TableView& table_;
  std::vector<Entry> list_;
  int catalog_ = 1;
};

}  // namespace hm
