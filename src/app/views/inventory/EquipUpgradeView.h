#pragma once
// The equipment panel of the hero screen's equipment tab, for one hero and one slot: the worn
// piece's detail, a bag piece's detail with what wearing it instead would change, and the
// refine panel (stones and gold for the next stage, with a chance to fail). It lives in the
// hero screen's equipment area and sends through the screen's hero service; wear, remove and
// refine replies are applied to the models by that service before the panel hears them.
#include <functional>
#include <memory>
#include <vector>

#include "base/Lifetime.h"

namespace hm {

struct AttributeLine;
class Equip;
class Hero;
struct GameData;
class HerosView;
class RichText;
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

  // A piece's suit lines as its detail shows them for `hero`: the suit's name, then "(2/4)",
  // "(3/4)" and "(4/4)" with their bonus, lit green once that many pieces are worn.
  // The suit's name and its lines, drawn side by side on the detail's suit plate.
  struct SuitPlate {
    std::unique_ptr<RichText> name;
    std::unique_ptr<RichText> lines;
  };
  static std::vector<AttributeLine> suitLines(const Equip& piece, const Hero& hero,
                                              const GameData& data);

 private:
  void updateShow();
  void showDetail(Widget& panel, const Equip& piece);
  SuitPlate suitPlate(const Equip& piece) const;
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
