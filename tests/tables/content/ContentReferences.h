#pragma once
// What the content tests follow: every reference one content table makes to another row, a
// picture, a figure or a hero, gathered with the references that lead nowhere.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tables/content/ContentTables.h"

namespace hm::test {

// Collects every reference that the content tables make, and the broken ones.
class References {
 public:
  explicit References(const ContentTables& t) : t_(t) {}

  void fault(const std::string& where, const std::string& what) {
    faults_.push_back(where + ": " + what);
  }
  const std::vector<std::string>& faults() const { return faults_; }
  const std::set<int>& heroes() const { return heroes_; }
  const std::set<int>& npcUnits() const { return npcUnits_; }
  std::set<std::string>& pictures() { return pictures_; }

  void hero(const std::string& where, int id) {
    if (id <= 0) fault(where, "hero id " + std::to_string(id));
    heroes_.insert(id);
  }

  // "type id [amount]" entries; `counted` requires the amount.
  void reward(const std::string& where, const std::string& text, bool counted);
  // "code id [id]" entries naming an item, a hero, a region or a dungeon point.
  void condition(const std::string& where, const std::string& text);
  // A level's shown enemies and boss, as groups of NPC unit ids.
  void npcs(const std::string& where, const std::string& showNpc);

  void picture(std::string name) { pictures_.insert(std::move(name)); }
  // Item, equipment and captain frames are drawn by quality class, white to red.
  void frame(const std::string& where, int quality);

 private:
  const ContentTables& t_;
  std::vector<std::string> faults_;
  std::set<int> heroes_;
  std::set<int> npcUnits_;
  std::set<std::string> pictures_;
};

// The name of a row in faults: the table and the row's id.
inline std::string at(const char* table, int id) {
  return std::string(table) + " " + std::to_string(id);
}

// Follows every reference of the tables into `r`, by area.
void followMaps(const ContentTables& t, References& r);
void followItemsAndEquipment(const ContentTables& t, References& r);
void followQuestsAndGuides(const ContentTables& t, References& r);
void followTiersAndShops(const ContentTables& t, References& r);
void followAll(const ContentTables& t, References& r);

// Compares a kept list of this folder with what the tables name now; HM_UPDATE_EXPECTATIONS=1
// rewrites it.
void expectList(const std::string& file, const std::string& heading,
                const std::set<std::string>& now);

}  // namespace hm::test
