#pragma once
// The two purchase dialogs of the day's allowances: gold (`buyGoldView`) and action points
// (`buyStaminaView`) for diamonds. Each shows the purchases used today out of the VIP level's
// allowance, the price of the next one and what it gives; the server decides whether it may
// be bought. Each opening makes its own sign-in and purchase service.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class ActivityProxy;

class BuyResourceView : public ViewBase {
 public:
  void onCreate() override;
  void update(const Value& data) override;

 protected:
  enum class Kind { Gold, ActionPoints };
  explicit BuyResourceView(Kind kind) : kind_(kind) {}

 private:
  void showCounts();
  void celebrate();

  Kind kind_;
  std::shared_ptr<ActivityProxy> activity_;
};

class buyGoldView : public BuyResourceView {
 public:
  static constexpr const char* kClass = "buyGoldView";
  buyGoldView() : BuyResourceView(Kind::Gold) {}
};

class buyStaminaView : public BuyResourceView {
 public:
  static constexpr const char* kClass = "buyStaminaView";
  buyStaminaView() : BuyResourceView(Kind::ActionPoints) {}
};

}  // namespace hm
