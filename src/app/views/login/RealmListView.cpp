/*
 * Shows two linked tables, one of realm groups and one of the realms in the chosen group, and
 * hands the confirmed realm to RealmView. The list from RealmProxy is kept whole in realms_, while
 * shown_ holds only positions in it, so a cell's index goes through shown_ to reach its record.
 * Choosing a group rebuilds shown_ and reloads both tables; choosing a realm changes only
 * selected_ and repaints the realm table.
 */
#include "app/views/login/RealmListView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Account.h"
#include "app/proxys/login/RealmProxy.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(RealmListView);

namespace {

constexpr int kColumns = 3;
constexpr Color kSelectedText{66, 44, 41, 255};
constexpr Color kNormalText{110, 84, 66, 255};
constexpr float kNameWithRole = 44;
constexpr float kNameAlone = 40;  // the middle of the row

void paint(TableCell& cell, bool selected) {
  cell.find<Panel>("imgBg")->setBackgroundPicture(selected ? "images/ui/row_selected.png"
                                                           : "images/ui/row.png");
  const Color ink = selected ? kSelectedText : kNormalText;
  cell.find<Text>("lblName")->setTextColor(ink);
  // Group cells are painted here too, so the role line is looked up as optional.
  if (auto* role = cell.findOptional<Text>("lblCharacter")) role->setTextColor(ink);
}

// Tables of three cells a row, built from the hidden template of their layout.
TableView* setUpTable(Widget& panel, const char* name, TableSource source) {
  auto* table = panel.find<TableView>(name);
  auto* cellTemplate = table->find<Widget>("templatePanel");
  // The template stays in the table as the model to copy; hiding it keeps it from showing as an
  // extra cell.
  cellTemplate->setVisible(false);
  const Size cellSize = cellTemplate->contentSize();
  // The size is captured by value, because this function's locals are gone when the table asks for
  // it.
  source.cellSize = [cellSize](size_t) { return cellSize; };
  source.makeCell = [cellTemplate](TableCell& cell) {
    auto copy = TemplateCell::copyOf(*cellTemplate);
    cell.addChild(std::move(copy));
  };
  table->setCellsAcross(kColumns);
  table->setSource(std::move(source));
  return table;
}

}  // namespace

std::vector<size_t> RealmListView::groupsShown(size_t realmCount) {
  std::vector<size_t> groups{0};
  // Rounds up, so a partly filled group counts: 23 realms give (23 + 9) / 10 = 3 and the order 0,
  // 3, 2, 1. With no realms k starts at 0 and only the recommended group is left. The loop ends at
  // 1, so the unsigned k does not wrap.
  for (size_t k = (realmCount + kGroupSize - 1) / kGroupSize; k >= 1; --k) groups.push_back(k);
  return groups;
}

std::vector<size_t> RealmListView::groupRealms(const std::vector<RealmRecord>& all, size_t group,
                                               int64_t accountRealm) {
  std::vector<size_t> out;
  if (group == 0) {
    for (size_t i = 0; i < all.size(); ++i) {
      // An accountRealm of 0 or less means the account has no realm yet.
      if (accountRealm > 0 && all[i].id == accountRealm) {
        out.push_back(i);
        break;
      }
    }
    for (size_t i = 0; i < all.size() && i < 3; ++i) {
      // The account's realm is skipped here because it was added above. For ids 11, 12, 13, 14 and
      // own realm 12 the positions are 1, 0, 2; for own realm 14 they are 3, 0, 1, 2.
      if (all[i].id != accountRealm || accountRealm <= 0) out.push_back(i);
    }
    return out;
  }
  // Group k counts back from the end of the list, ten at a time.
  const size_t skip = kGroupSize * (group - 1);
  // With 23 realms, group 1 gives positions 22 down to 13, and group 3 skips 20 and gives 2, 1, 0.
  // The check against the size also keeps the unsigned subtraction below from wrapping.
  for (size_t j = 0; j < kGroupSize && skip + j < all.size(); ++j) {
    out.push_back(all.size() - 1 - skip - j);
  }
  return out;
}

void RealmListView::onCreate() {
  createUILayer("login/realmListView");
  Widget& panel = *widget("realmListPanel");
  realmTable_ = setUpTable(panel, "svList",
                           {.count = [this] { return shown_.size(); },
                            .fillCell = [this](TableCell& c, size_t i) { fillRealmCell(c, i); }});
  groupTable_ = setUpTable(panel, "svServerList",
                           {.count = [this] { return groups_.size(); },
                            .fillCell = [this](TableCell& c, size_t i) { fillGroupCell(c, i); }});
  realmTable_->onCellTouched([this](TableCell& cell) {
    // Cell indexes count from 0 and selected_ from 1, hence the + 1 here, in the painting and,
    // reversed, in confirm().
    if (cell.index() + 1 == selected_) return;
    selected_ = cell.index() + 1;
    realmTable_->reload();
  });
  groupTable_->onCellTouched([this](TableCell& cell) {
    if (groups_[cell.index()] != group_) selectGroup(groups_[cell.index()]);
  });
  onTap("btnOk", [this] { confirm(); });
  onTap("btnClose", [this] {
    app().showModal("RealmView", {}, {.opacity = kNoBackdrop});
    close();
  });
  auto realms = app().createProxy<RealmProxy>();
  // Until this answer arrives shown_ and groups_ are empty, so both tables have no cells.
  listen(realms, [this](const RealmListGetSuccess& list) { onList(list.list); });
  realms->getList();
}

void RealmListView::onList(std::vector<RealmRecord> realms) {
  realms_ = std::move(realms);
  groups_ = groupsShown(realms_.size());
  selected_ = 1;
  group_ = 1;  // differs from 0, so that the first selection fills both tables
  selectGroup(0);
}

void RealmListView::selectGroup(size_t group) {
  group_ = group;
  const int64_t own = account().getRealm() ? account().getRealm()->id : 0;
  shown_ = groupRealms(realms_, group, own);
  realmTable_->reload(false);
  // The group cells must be redrawn as well, since their highlight follows group_.
  groupTable_->reload();
}

std::string RealmListView::roleLine(const TextTables& texts, const RealmRecord& realm) {
  return texts.tip("REALM_ROLE_LEVEL") + std::to_string(realm.level) + " " + realm.charName;
}

void RealmListView::fillRealmCell(TableCell& cell, size_t index) {
  const RealmRecord& realm = realms_[shown_[index]];
  auto* name = cell.find<Text>("lblName");
  auto* role = cell.find<Text>("lblCharacter");
  name->setText(realm.name);
  // Visibility and name height are set for both cases, so a cell filled earlier for a realm with a
  // role does not keep that look.
  role->setVisible(realm.hasRole());
  if (realm.hasRole()) {
    role->setText(roleLine(texts(), realm));
  }
  name->setPosition(name->position().x, realm.hasRole() ? kNameWithRole : kNameAlone);
  paint(cell, index + 1 == selected_);
}

void RealmListView::fillGroupCell(TableCell& cell, size_t index) {
  const size_t group = groups_[index];
  cell.find<Text>("lblName")->setText(group == 0
                                          ? texts().tip("REALM_RECOMMEND")
                                          : std::to_string(group) + texts().tip("REALM_SERVER"));
  paint(cell, group == group_);
}

void RealmListView::confirm() {
  // selected_ keeps its value when the group changes, so it can lie past the end of a shorter
  // group: with 7 selected and 3 realms shown, nothing is confirmed. The same check covers a tap
  // before the list has arrived.
  if (selected_ < 1 || selected_ > shown_.size()) return;
  const RealmRecord& realm = realms_[shown_[selected_ - 1]];
  app().showModal("RealmView", {{"realm", realm.toValue()}}, {.opacity = kNoBackdrop});
  close();
}

}  // namespace hm
