#pragma once
// The diamond mall, in two tabs: the equipment mall (offers of a limited stock, restocked by
// the day's clock or a paid refresh) and the skin mall (hero skins, each shown standing,
// bought with diamonds or skin chips). Both talk to the realm through the shared activity
// reward service, which the activity panels share.
#include <memory>
#include <optional>

#include "app/frame/ViewBase.h"

namespace hm {

class TextTables;

class ActivityRewardProxy;
class TableCell;
class TableView;

class StoneShopView : public ViewBase {
 public:
  static constexpr const char* kClass = "StoneShopView";
  static constexpr int kEquipTab = 1;
  static constexpr int kSkinTab = 2;
  // Every offer of the equipment mall has this stock.
  static constexpr int64_t kStock = 20;
  // The question before the offers are refreshed for `price` diamonds ("花费 50 钻石刷新…").
  static Value refreshQuestion(const TextTables& texts, const std::string& price);

  void onCreate() override;
  void update(const Value& data) override;

  int selectedTab() const { return tab_; }
  // The offers or skins of the tab last loaded; offers carry `number`, how many were bought.
  const Value& list() const { return list_; }
  std::optional<size_t> selectedSkin() const { return selected_; }
  // "7/20": what is left of an offer's stock, never below 0.
  static std::string stockText(int64_t bought);

 private:
  void show(int tab);
  void offersArrived(const Value& retval, bool countdown);
  void countBought(const std::string& data1);
  void showEquip();
  void fillOffer(TableCell& cell, size_t index);
  void buyOffer(size_t index);
  void refresh();
  void tick();

  void showSkins();
  void selectSkin(size_t index);
  bool owns(const Value& skin) const;
  void fillSkin(TableCell& cell, size_t index);

  std::shared_ptr<ActivityRewardProxy> proxy_;
  TableView* offers_ = nullptr;
  TableView* skins_ = nullptr;
  Value list_ = Value::list();
  Value info_;
  std::optional<size_t> selected_;
  int tab_ = 0;
};

}  // namespace hm
