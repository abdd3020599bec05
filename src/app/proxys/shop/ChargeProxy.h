#pragma once
// The top-up service. No real money is involved: the local realm pays each order itself. It
// fetches the packages, creates an order for the one touched, hands it to the platform's
// payment service, verifies it, and credits a paid order to the role: diamonds, VIP
// experience, the month card, the top-up sums, the first top-up record and two badges. An
// order still unpaid goes to the heartbeat's queue, which hands it back once paid. The shared
// instance credits; each order id is credited once however often it is reported.
#include <set>
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

struct ChargeListGetSuccess {
  static constexpr const char* kName = "CHARGE_LIST_GET_SUCCESS";
  Value data;
};
struct ChargeAddOrderSuccess {
  static constexpr const char* kName = "CHARGE_ADD_ORDER_SUCCESS";
  Value data;
};
struct PaySuccess {
  static constexpr const char* kName = "PAY_SUCCESS";
  Value data;
};

class ChargeProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ChargeProxy";

  void getList();
  // `id`: the package's place in the shown list, from 1.
  void addOrder(int id);
  void checkOrder(const std::string& orderId);
  // Credits a paid order; false (nothing changed) for an order credited before.
  bool handlerOrder(const Value& order);
  void callToPlatform(const Value& order);

 private:
  std::set<std::string> credited_;
};

}  // namespace hm
