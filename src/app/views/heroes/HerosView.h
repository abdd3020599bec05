#pragma once
// The hero screen: the roster strip of five catalogs along the bottom, the selected hero's
// header above it and one detail tab at a time (skills, stage-up, fates, relations,
// equipment candidates). The screen keeps the selection and routes between its parts; each
// part draws itself from the screen's state. One hero service serves the screen and every
// dialog it opens, so that each reply reaches them all.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class EquipProxy;
class Hero;
class HeroProxy;
class HeroEquipTab;
class HeroFatesTab;
class HeroHeader;
class HeroPromotions;
class HeroRelationsTab;
class HeroRoster;
class HeroSkillsTab;
class HeroUpgradeTab;
class TroopProxy;

class HerosView : public ViewBase {
 public:
  static constexpr const char* kClass = "HerosView";

  // The detail tabs, by `index`.
  enum class Tab { Equipment = 0, Upgrade = 2, Skills = 3, Relations = 4, Fates = 5 };
  static constexpr int kCatalogs = 5;

  HerosView();
  ~HerosView() override;

  void onCreate() override;
  void update(const Value& data) override;
  void onModalClose() override;

  // ---- State the parts share ----
  Hero* hero() const { return hero_.get(); }
  int selectedHeroId() const { return selectHeroId_; }
  bool owned() const { return bHave_; }
  bool unlocked() const { return bUpdateHero_; }
  // While a promotion animation plays, the roster, candidates, close and promotion buttons
  // ignore touches.
  void setUnlocked(bool unlocked) { bUpdateHero_ = unlocked; }
  int catalog() const { return catalog_; }
  Tab tab() const { return index_; }
  void setTab(Tab tab) { index_ = tab; }
  int selectedSlot() const { return selectEquipIdx_; }
  void setSelectedSlot(int slot) { selectEquipIdx_ = slot; }
  HeroProxy& proxy() const { return *proxy_; }
  const std::shared_ptr<HeroProxy>& sharedProxy() const { return proxy_; }
  EquipProxy& equipProxy() const { return *equipProxy_; }
  const std::shared_ptr<TroopProxy>& troopProxy() const { return troopProxy_; }
  // The six hero ids of the line-up the troop cell edits and catalog 1 shows.
  const std::vector<int>& troopList() const { return troopList_; }
  int64_t oldPower() const { return oldPower_; }
  void keepOldPower();

  // ---- Parts ----
  HeroRoster& roster() const { return *roster_; }
  HeroHeader& header() const { return *header_; }
  HeroSkillsTab& skills() const { return *skills_; }
  HeroUpgradeTab& upgrade() const { return *upgrade_; }
  HeroFatesTab& fates() const { return *fates_; }
  HeroRelationsTab& relations() const { return *relations_; }
  HeroEquipTab& equipment() const { return *equip_; }

  // Rebuilds the roster of a catalog; `fromStart` scrolls it back to its first cell.
  void showCatalog(int catalog, bool fromStart);
  // Selects a roster entry's hero and draws it.
  void select(std::shared_ptr<Hero> hero);
  // Draws the selected hero and its tab.
  void showHero();
  // Hides the five tab panels and shows the named one.
  void showPnlByName(std::string_view panel);
  // Marks the tab button of the tab shown; none for the equipment tab.
  void markTabButton(std::string_view button);
  // The entry the hub replays after a battle to reopen this screen as it was.
  Value getWindowList() const;
  // Opens the item source guide for an item.
  void openItemGuide(int itemId);

 private:
  void listenToServices();
  void readTroopList();
  void wireTabs();
  void highlightCatalog(int catalog);
  void closeScreen();

  std::shared_ptr<HeroProxy> proxy_;
  std::shared_ptr<TroopProxy> troopProxy_;
  std::shared_ptr<EquipProxy> equipProxy_;
  std::shared_ptr<Hero> hero_;
  std::unique_ptr<HeroRoster> roster_;
  std::unique_ptr<HeroHeader> header_;
  std::unique_ptr<HeroSkillsTab> skills_;
  std::unique_ptr<HeroUpgradeTab> upgrade_;
  std::unique_ptr<HeroFatesTab> fates_;
  std::unique_ptr<HeroRelationsTab> relations_;
  std::unique_ptr<HeroEquipTab> equip_;
  std::unique_ptr<HeroPromotions> promotions_;
  std::vector<int> troopList_;
  Value data_;
  int catalog_ = 1;
  int selectHeroId_ = 0;
  bool bHave_ = false;
  Tab index_ = Tab::Skills;
  int selectEquipIdx_ = 0;
  bool bUpdateHero_ = true;
  int64_t oldPower_ = 0;
};

}  // namespace hm
