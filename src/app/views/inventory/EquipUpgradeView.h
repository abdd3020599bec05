#pragma once
// The equipment panel of the hero screen's equipment tab, for one hero and one slot: the worn
// piece's detail, a bag piece's detail with what wearing it instead would change, and the
// refine panel (stones and gold for the next stage, with a chance to fail). It lives in the
// hero screen's equipment area and sends through the screen's hero service; wear, remove and
// refine replies are applied to the models by that service before the panel hears them.
#include <functional>
#include <memory>

#include "base/Lifetime.h"

namespace hm {

class Equip;
class HerosView;
class Widget;

class EquipUpgradeView {
 public:
  static constexpr const char* kClass = "EquipUpgradeView";
  static constexpr int kRefineStone = 2001;

  EquipUpgradeView(HerosView& screen, Widget& area);
  ~EquipUpgradeView();

  // Shows the slot's worn piece and, when given, a bag piece to compare; on the refine panel
  // a given piece takes the refine panel's place instead.
  void show(int slot, std::shared_ptr<Equip> candidate);
  // Called before the panel asks to be dropped.
  void onClose(std::function<void()> fn) { onClose_ = std::move(fn); }
  bool refining() const { return fm_ != nullptr; }

 private:
  void updateShow();
  void showDetail(Widget& panel, const Equip& piece);
  void showComparison();
  void showRefine();
  void openRefine(const std::shared_ptr<Equip>& piece);
  void refineReplied(int pieceId, bool ok);
  void requestClose();
  void wire();

  HerosView& screen_;
  Widget& area_;
  int slot_ = 0;
  std::shared_ptr<Equip> worn_;
  std::shared_ptr<Equip> storage_;
  std::shared_ptr<Equip> fm_;
  std::function<void()> onClose_;
  Lifetime listeners_;
};

}  // namespace hm
