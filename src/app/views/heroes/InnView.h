#pragma once
// The inn: four draw offers (one gold, ten gold, one diamond, ten diamonds) with their prices
// and discounts, the free draws and the countdown to the next free gold draw, and the counter
// toward the guaranteed tenth draw. Each result plays the door animation and then opens the
// draw results popup; results that arrive meanwhile wait their turn.
#include <deque>
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class InnProxy;

class InnView : public ViewBase {
 public:
  static constexpr const char* kClass = "InnView";
  static constexpr int kOffers = 4;

  void onCreate() override;
  void onModalClose() override;
  void update(const Value& data) override;

  // The price of offer 1 to 4 after its discount, as shown.
  double price(int offer) const;
  bool animating() const { return showSp_; }

 private:
  void readDiscounts();
  void refresh();
  void offerTouched(int offer);
  void queued(const Value& result);
  void playNext();

  std::shared_ptr<InnProxy> proxy_;
  std::vector<double> factors_;
  std::deque<Value> results_;
  int clickCatalog_ = 1;
  int clickTimes_ = 1;
  bool showSp_ = false;
  bool ticking_ = false;
};

}  // namespace hm
