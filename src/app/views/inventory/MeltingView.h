#pragma once
// The melting screen, in three pages: melt up to six bag pieces into melting points, spend the
// points on the exchange's offers (refreshed for free a few times a day, then for diamonds),
// and swap two orange pieces for a new one. Everything goes through the equipment service
// that asked for the melting information, so that a hero screen on the same service hears it.
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/inventory/MeltingInfo.h"

namespace hm {

class Equip;
class EquipProxy;
class TableCell;
class TableView;

class MeltingView : public ViewBase {
 public:
  static constexpr const char* kClass = "MeltingView";
  enum class Page { Melt = 1, Exchange = 2, Swap = 3 };
  static constexpr size_t kMeltSlots = 6;
  static constexpr size_t kSwapSlots = 2;
  static constexpr int kSwapClass = 5;

  struct Params {
    std::shared_ptr<EquipProxy> proxy;
    MeltingInfo data;
    Page index = Page::Melt;
  };

  using ViewBase::update;
  void onCreate() override;
  // Opened by name: the shared service is asked for the information first.
  void update(const Value& data) override;
  void update(const Params& params);

  Page page() const { return page_; }
  const std::vector<std::shared_ptr<Equip>>& gridList() const { return list_; }
  const std::vector<std::shared_ptr<Equip>>& selection() const { return selection_; }
  const MeltingInfo& info() const { return data_; }
  bool busy() const { return busy_; }
  void showPage(Page page);

 private:
  void listenTo(EquipProxy& proxy);
  void buildGrid(bool swap);
  void fillCell(TableCell& cell, size_t index);
  void toggle(size_t index);
  void showSlots();
  void showExchange();
  void showPoints();
  void melt();
  void melted();
  size_t slotCount() const { return page_ == Page::Swap ? kSwapSlots : kMeltSlots; }

  std::shared_ptr<EquipProxy> proxy_;
  TableView* grid_ = nullptr;
  std::vector<std::shared_ptr<Equip>> list_;
  std::vector<std::shared_ptr<Equip>> selection_;
  MeltingInfo data_;
  Page page_ = Page::Melt;
  bool busy_ = false;
};

}  // namespace hm
