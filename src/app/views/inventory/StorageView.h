#pragma once
// The bag: the player's item stacks in four tabs and every equipment piece in a fifth, in the
// order they were gained, with the chosen entry described beside the grid. Using and selling
// go through the bag's own item service and its popups; the bag redraws from the role when
// amounts change.
#include <memory>
#include <optional>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class Equip;
class Role;
class ItemProxy;
class TableCell;
class TableView;

class StorageView : public ViewBase {
 public:
  static constexpr const char* kClass = "StorageView";
  static constexpr int kTabs = 5;
  static constexpr int kEquipmentTab = 4;

  // An item stack, by id, or an equipment piece.
  struct Entry {
    int itemId = 0;
    std::shared_ptr<Equip> piece;
  };

  void onCreate() override;
  void update(const Value& data) override;

  int tab() const { return catalog_; }
  const std::vector<Entry>& entries() const { return list_; }
  const Entry* selected() const { return selected_ ? &*selected_ : nullptr; }
  void showTab(int tab);
  // Draws one entry into a grid cell made from the layout's cell template.
  static void drawEntry(Widget& cell, const Role& role, const Entry& entry, bool selected);
  void selectItemByIdx(size_t position);

 private:
  void fillList();
  void fillCell(TableCell& cell, size_t index);
  void showDetail();
  void showItemDetail(int itemId);
  void showEquipDetail(const Equip& piece);
  void clearDetail();
  void useTouched();
  void sellTouched();
  bool sameEntry(const Entry& a, const Entry& b) const;

  std::shared_ptr<ItemProxy> proxy_;
  TableView* grid_ = nullptr;
  std::vector<Entry> list_;
  std::optional<Entry> selected_;
  size_t selectItemIdx_ = 1;
  int catalog_ = 0;
};

}  // namespace hm
