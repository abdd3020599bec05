#pragma once
// The equipment of the hero screen: the six slots in the header and, once a slot is touched,
// the tab of the bag's pieces that fit it, strongest first, beside the equipment panel that
// shows the worn piece, compares a candidate and wears, takes off or refines.
#include <memory>
#include <vector>

namespace hm {

class Equip;
class EquipUpgradeView;
class HerosView;
class TableCell;
class TableView;

class HeroEquipTab {
 public:
  HeroEquipTab(HerosView& screen, TableView& grid);
  ~HeroEquipTab();

  // Redraws one slot, or all six with 0.
  void showEquipment(int slot = 0);
  // Shows the candidates of the slot in use.
  void showEquip();
  // Opens the panel on the slot in use (its worn piece, or `candidate`), or redraws it.
  void addEquipUpgradeView(std::shared_ptr<Equip> candidate = nullptr);
  void dropPanel();
  EquipUpgradeView* panel() const { return panel_.get(); }
  const std::vector<std::shared_ptr<Equip>>& candidates() const { return list_; }

  // Replies of the hero and equipment services.
  void equipChanged(int slot);
  void refined(int pieceId, bool hasResult);
  void meltingChanged(int slot);

 private:
  void slotTouched(int slot);
  void candidateTouched(size_t index);
  void buildCandidates();
  // The candidates gathered again and the grid redrawn, without announcing the tab.
  void reloadCandidates(bool keepOffset);
  bool hasCandidate(int slot) const;
  void fillCandidate(TableCell& cell, size_t index);

  HerosView& screen_;
  TableView& grid_;
  std::vector<std::shared_ptr<Equip>> list_;
  std::shared_ptr<Equip> selected_;
  std::unique_ptr<EquipUpgradeView> panel_;
};

}  // namespace hm
