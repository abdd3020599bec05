#pragma once
// The realm list: the realms in groups of ten behind a group of recommended ones (the
// account's own realm first, then the first three of the list). Group 1 holds the newest
// ten, last first. Choosing a realm and confirming returns to the realm screen with it.
#include <cstddef>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/models/RealmRecord.h"

namespace hm {

class TextTables;

class TableView;
class TableCell;

class RealmListView : public ViewBase {
 public:
  static constexpr const char* kClass = "RealmListView";
  static constexpr size_t kGroupSize = 10;

  void onCreate() override;

  // The groups in the order shown: 0 (recommended), then G down to 1.
  static std::vector<size_t> groupsShown(size_t realmCount);
  // A realm cell's line for the account's role there: "Lv." and the level, a blank, the name.
  static std::string roleLine(const TextTables& texts, const RealmRecord& realm);
  // The positions (from 0) in `all` of the realms of a group.
  static std::vector<size_t> groupRealms(const std::vector<RealmRecord>& all, size_t group,
                                         int64_t accountRealm);

 private:
  void onList(std::vector<RealmRecord> realms);
  void selectGroup(size_t group);
  void fillRealmCell(TableCell& cell, size_t index);
  void fillGroupCell(TableCell& cell, size_t index);
  void confirm();

  std::vector<RealmRecord> realms_;
  std::vector<size_t> groups_;
  std::vector<size_t> shown_;  // positions in realms_ of the selected group
  size_t group_ = 0;
  size_t selected_ = 1;  // from 1, in the selected group
  TableView* realmTable_ = nullptr;
  TableView* groupTable_ = nullptr;
};

}  // namespace hm
