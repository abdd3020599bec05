#pragma once
// The month sign-in and the day's purchases of gold and action points for diamonds. Every
// caller makes its own instance, so each event reaches only the screen that asked. The role
// keeps the sign-in state (`sign`: signed count, VIP flag, last sign stamp) and the day's
// purchase counts (`buy_gold`, `buy_ap`); the server decides every outcome.
#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

#define HM_ACTIVITY_EVENT(Type, Name)          \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_ACTIVITY_EVENT(SignInfoSuccess, "SIGN_INFO_SUCCESS")
HM_ACTIVITY_EVENT(SignSuccess, "SIGN_SUCCESS")
HM_ACTIVITY_EVENT(BuyGoldSuccess, "BUYGOLD_SUCCESS")
HM_ACTIVITY_EVENT(BuyApSuccess, "BUYAP_SUCCESS")
#undef HM_ACTIVITY_EVENT

class ActivityProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ActivityProxy";

  void getInfo();
  void sign(Node* sender = nullptr);
  void buy_gold(int times, Node* sender = nullptr);
  void buy_ap(Node* sender = nullptr);
};

}  // namespace hm
