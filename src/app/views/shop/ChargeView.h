#pragma once
// The top-up screen. No real money is involved: the local realm pays each order itself. Tab 1
// lists the diamond packages (a touch orders one), tab 2 pages through the VIP privileges;
// above both, the VIP level, a bar to the next level and how many diamonds it still needs.
// It works on the shared top-up service and updates in place after every credited order.
#include <memory>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class TextTables;

class ChargeProxy;
class RichText;
class TableCell;
class TableView;

class ChargeView : public ViewBase {
 public:
  static constexpr const char* kClass = "ChargeView";
  static constexpr size_t kFlagCount = 37;
  // The line under a package's price: its description, or for a package of its own (`sku`
  // above 1) the first top-up's bonus while `payFirst` shows it unbought, else nothing.
  static std::string packageLine(const TextTables& texts, const Value& package,
                                 const std::string& payFirst);

  void onCreate() override;
  void update(const Value& data) override;

  const Value& packages() const { return packages_; }
  const std::string& payFirst() const { return payFirst_; }
  int vipPage() const { return page_; }

 private:
  void showList(const Value& list);
  void fillCell(TableCell& cell, size_t index);
  void drawVip();
  void showTab(int tab);
  void showPage(int direction);
  void turn(int by);

  std::shared_ptr<ChargeProxy> charge_;
  TableView* table_ = nullptr;
  Value packages_ = Value::list();
  std::string payFirst_ = std::string(kFlagCount, '0');
  RichText* summary_ = nullptr;
  Widget* pageView_ = nullptr;
  int page_ = 1;
};

}  // namespace hm
