/*
 * Holds the state the hero tabs share (the hero shown, whether it is owned, the open tab and the
 * catalog) and passes control between them. onCreate() builds the roster, the header and the tabs;
 * update() then reads the opening data, creates the services once, builds the catalog and selects
 * a hero. Each selection runs through showHero(), which redraws the header and the open tab.
 * Service replies arrive here and are handed to the tab concerned, which draws its part and may
 * call back into the screen.
 */
#include "app/views/heroes/HerosView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/FightLineUp.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "app/proxys/heroes/TroopString.h"
#include "app/proxys/inventory/EquipProxy.h"
#include "app/views/heroes/HeroEquipTab.h"
#include "app/views/heroes/HeroFatesTab.h"
#include "app/views/heroes/HeroHeader.h"
#include "app/views/heroes/HeroPromotions.h"
#include "app/views/heroes/HeroRelationsTab.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HeroSkillsTab.h"
#include "app/views/heroes/HeroUpgradeTab.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ItemTable.h"

namespace hm {

HM_REGISTER_SCREEN(HerosView);

namespace {
constexpr Color kTabSelected{224, 172, 34, 255};
// The panels that share one area, of which showPnlByName() leaves one visible. The equipment panel
// has no entry among the buttons below, so no tab button is lit by its name.
constexpr const char* kTabPanels[] = {"equipPnl", "upgradePnl", "skillPnl", "sumingPnl", "fatePnl"};
constexpr const char* kTabButtons[] = {"btn_upgrade", "btn_skill", "btn_relation", "btn_fate"};
}  // namespace

// Constructor and destructor are defined here, where the tab classes are complete, as deleting
// them through std::unique_ptr requires.
HerosView::HerosView() = default;
HerosView::~HerosView() = default;

void HerosView::onCreate() {
  createUILayer("heroes/herosView");
  // These widgets serve as patterns for cells and rows, so the originals must not be seen.
  for (const char* name :
       {"heroCellTemplate", "troopCellTemplate", "candidateTemplate", "relationRow"}) {
    widget(name)->setVisible(false);
  }
  // The layer has to exist first, since the tabs look up widgets and wire their taps while being
  // constructed.
  roster_ = std::make_unique<HeroRoster>(*this, *widget<TableView>("tvHeroes"));
  header_ = std::make_unique<HeroHeader>(*this);
  skills_ = std::make_unique<HeroSkillsTab>(*this);
  upgrade_ = std::make_unique<HeroUpgradeTab>(*this);
  fates_ = std::make_unique<HeroFatesTab>(*this);
  relations_ = std::make_unique<HeroRelationsTab>(*this);
  equip_ = std::make_unique<HeroEquipTab>(*this, *widget<TableView>("tvCandidates"));
  widget("equipArea")->setVisible(false);
  wireTabs();
  // The line-up is read before the first catalog is built.
  readTroopList();
  // Items light badges and change the costs on show, so a change redraws the open tab. Before the
  // first hero is selected there is nothing to draw.
  listen(role(), [this](const ItemsChanged&) {
    if (!hero_) return;
    // The equipment tab and its panel stay up: a refine spends stones, and its own reply
    // redraws the slots and the attributes. Only what items light is drawn again.
    if (index_ == Tab::Equipment) {
      header_->showBtnTips();
      header_->showChipBar();
      return;
    }
    showHero();
  });
  // The skill panel has a close button of the same name; this is the screen's own.
  onTap(*widget("topStrip")->find("btnClose"), [this] { closeScreen(); });
}

void HerosView::wireTabs() {
  onTap("btn_upgrade", [this] {
    // Only an owned hero can go up a stage, so for the others the tap leaves the present tab open.
    if (bHave_) upgrade_->showUpgrade();
  });
  // The tabs show the chosen hero; with none shown (an empty list) they stay as they are.
  onTap("btn_skill", [this] {
    if (hero_) skills_->showSkills(1);
  });
  onTap("btn_relation", [this] {
    if (hero_) relations_->showSuming();
  });
  onTap("btn_fate", [this] {
    if (hero_) fates_->showFate();
  });
  for (int catalog = 1; catalog <= kCatalogs; ++catalog) {
    onTap("btn_team_" + std::to_string(catalog), [this, catalog] {
      highlightCatalog(catalog);
      showCatalog(catalog, true);
    });
  }
}

// Copies the heroes of the selected line-up in slot order. It is a snapshot, so it must be read
// again after the line-up is saved.
void HerosView::readTroopList() {
  const TroopString troop = FightLineUp::of(role(), role().selectTroopTempIdx).ids();
  troopList_.assign(troop.heroes.begin(), troop.heroes.end());
}

void HerosView::update(const Value& data) {
  data_ = data;
  // A missing catalog opens the line-up, and a number out of range goes to the nearest end: 0
  // becomes 1 and a number above kCatalogs becomes kCatalogs.
  catalog_ = std::clamp(data["catalog"].toInt(1), 1, kCatalogs);
  const int wanted = data["select_hero_id"].toInt();
  index_ = static_cast<Tab>(data["index"].toInt(static_cast<int>(Tab::Skills)));
  // 0 stands for no slot; the slots themselves count from 1.
  selectEquipIdx_ = std::clamp(data["select_equip_idx"].toInt(), 0, Hero::kSlots);
  // The services and their listeners are made on the first call only, otherwise a second update()
  // would have every reply handled twice.
  if (!proxy_) {
    proxy_ = app().createProxy<HeroProxy>();
    equipProxy_ = app().createProxy<EquipProxy>(true);
    troopProxy_ = app().createProxy<TroopProxy>();
    hold(troopProxy_);
    listenToServices();
  }
  highlightCatalog(catalog_);
  showCatalog(catalog_, true);
  // The wanted hero is taken if the catalog has it, otherwise the first hero of the strip. The
  // pointer leads into the roster's list and is used before the list is built again.
  const HeroRoster::Entry* entry = roster_->entryOf(wanted);
  if (!entry) entry = roster_->firstHero();
  // An empty line-up leaves nothing to select there: the first owned hero is shown instead.
  if (!entry && !role().getHeros().empty()) {
    select(role().getHeros().front());
  } else if (entry) {
    select(entry->hero);
  }
  // The strip was built before the hero was selected, so its cells are drawn once more on the next
  // frame to show the selection.
  nextFrame([this] { roster_->reload(); });
  // Comes after the selection, because selecting a hero drops the equipment panel.
  if (selectEquipIdx_ > 0 && hero_) equip_->addEquipUpgradeView();
  app().announceGuideEvent("HERO_LIST_VIEW_OPEN");
}

void HerosView::listenToServices() {
  promotions_ = std::make_unique<HeroPromotions>(*this);
  listen(proxy_, [this](const AddSkillSuccess& e) { skills_->replied(e.retval.present()); });
  listen(proxy_, [this](const ResetSkillSuccess& e) { skills_->replied(e.retval.present()); });
  listen(proxy_, [this](const HeroFateUpSuccess& e) { fates_->replied(e.retval.present()); });
  // An equipment change without a result is ignored, whereas a refine below is passed on with its
  // outcome, so the tab hears of a failure too.
  listen(proxy_, [this](const EquipChangeSuccess& e) {
    if (!e.retval.present()) return;
    equip_->equipChanged(e.retval["equip_type"].toInt());
    header_->updateHeroAttribute();
  });
  listen(proxy_, [this](const EquipStageUpSuccess& e) {
    equip_->refined(e.retval["id"].toInt(), e.retval.present());
    header_->updateHeroAttribute();
  });
  listen(equipProxy_,
         [this](const MeltingExchangeSuccess& e) { equip_->meltingChanged(e.equipType); });
  // Melting names no equipment type, so the tab is given 0 in its place.
  listen(equipProxy_, [this](const MeltingSuccess&) { equip_->meltingChanged(0); });
  listen(troopProxy_, [this](const TroopTempSaveSuccess&) {
    // The stored line-up is refreshed before the catalog is built again, so the strip does not
    // show the old one.
    readTroopList();
    showCatalog(catalog_, false);
  });
}

void HerosView::highlightCatalog(int catalog) {
  for (int c = 1; c <= kCatalogs; ++c) {
    auto* tab = widget("btn_team_" + std::to_string(c));
    const bool selected = c == catalog;
    tab->find("img_select")->setVisible(selected);
    tab->find("img_normal")->setVisible(!selected);
    tab->find<Text>("lblName" + std::to_string(c))
        ->setTextColor(selected ? kTabSelected : Color::white());
    // Raised above its neighbours so that the selected tab is drawn over them.
    tab->setLocalZ(selected ? 1 : 0);
  }
}

// Does not move the highlight of the catalog buttons; callers that change the catalog call
// highlightCatalog() as well. The hero shown stays selected even when the new catalog does not
// contain it.
void HerosView::showCatalog(int catalog, bool fromStart) {
  equip_->dropPanel();
  catalog_ = catalog;
  roster_->build(catalog, fromStart);
  if (catalog == kCatalogs) app().announceGuideEvent("SHOW_ALL_HERO_LIST");
}

// Accepts a null hero: the id becomes 0, the equipment panel goes and showHero() returns without
// drawing.
void HerosView::select(std::shared_ptr<Hero> hero) {
  hero_ = std::move(hero);
  selectHeroId_ = hero_ ? hero_->getHeroId() : 0;
  equip_->dropPanel();
  showHero();
}

void HerosView::showHero() {
  if (!hero_) return;
  // A strip entry may hold a hero that is not the player's own object. The hero is looked up by id
  // each time, so after a summon the owned one replaces it and the tabs open up.
  if (auto owned = std::find_if(role().getHeros().begin(), role().getHeros().end(),
                                [this](const auto& h) { return h->getHeroId() == selectHeroId_; });
      owned != role().getHeros().end()) {
    hero_ = *owned;
    bHave_ = true;
  } else {
    bHave_ = false;
  }
  header_->show();
  equip_->showEquipment();
  const int index = static_cast<int>(index_);
  if (bHave_) {
    switch (index_) {
      case Tab::Upgrade:
        upgrade_->showUpgrade();
        break;
      case Tab::Relations:
        relations_->showSuming();
        break;
      case Tab::Fates:
        fates_->showFate();
        break;
      // Covers the equipment tab as well as the skills, so choosing another hero while equipment
      // is open leads to the skills.
      default:
        skills_->showSkills(1);
        break;
    }
  } else if (index == static_cast<int>(Tab::Relations)) {
    relations_->showSuming();
  } else {
    skills_->showSkills(1);
  }
  app().announceGuideEvent("HERO_DETAIL_VIEW_OPEN");
}

// A name that matches none of the panels hides them all.
void HerosView::showPnlByName(std::string_view panel) {
  for (const char* name : kTabPanels) widget(name)->setVisible(panel == name);
  // While the equipment tab is up, the slot it lists for is lit.
  for (int slot = 1; slot <= Hero::kSlots; ++slot) {
    widget("equip" + std::to_string(slot))
        ->find("imgSelected")
        ->setVisible(panel == "equipPnl" && slot == selectEquipIdx_);
  }
}

// Lights the named button and puts out the rest, so exactly one is lit when the name is in the
// list.
void HerosView::markTabButton(std::string_view button) {
  for (const char* name : kTabButtons) {
    auto* tab = widget<Button>(name);
    tab->find("imgSelect")->setVisible(button == name);
  }
}

void HerosView::keepOldPower() {
  // Kept from before a stage-up, so that the gain can be measured against it; without a hero it is
  // 0.
  oldPower_ = hero_ ? hero_->getPower() : 0;
}

// Describes this screen in the same keys update() reads, so opening it with this data brings back
// the catalog, hero and tab. The equipment slot is left out and comes back as 0.
Value HerosView::getWindowList() const {
  Value list = Value::list();
  list.push({{"window", kClass},
             {"data",
              {{"catalog", catalog_},
               {"select_hero_id", selectHeroId_},
               {"index", static_cast<int>(index_)}}}});
  return list;
}

void HerosView::openItemGuide(int itemId) {
  const auto& data = role().data();
  const ItemRow* row = data.content ? data.content->items().item(itemId) : nullptr;
  // An item without a row opens no guide.
  if (!row) return;
  app().showModal("GetItemPathView", {{"item_id", itemId}, {"window_list", getWindowList()}});
}

void HerosView::closeScreen() {
  // The close button works only while bUpdateHero_ is set.
  if (bUpdateHero_) close();
}

// However the screen goes (its close button, or the frame closing every dialog), the guide
// hears of it.
void HerosView::onModalClose() {
  // The panel is dropped before the guide is told that the screen has closed.
  equip_->dropPanel();
  app().announceGuideEvent("HERO_DETAIL_VIEW_CLOSE");
}

}  // namespace hm
