#pragma once
// The item service: loads the role's item stacks at sign-in, and sells or uses items. It keeps
// nothing of its own: every change of an amount arrives as the reply's resource changes, which
// the player state applies before the service hears the reply. The bag makes its own instance
// and hands it to its use and sell popups.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct ItemGetListSuccess {
  static constexpr const char* kName = "ITEM_GET_LIST_SUCCESS";
};
// The reply, gains collected (`item_list`): the use popup shows them, or a plain success.
struct ItemSellSuccess {
  static constexpr const char* kName = "ITEM_SELL_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};
struct ItemUseSuccess {
  static constexpr const char* kName = "ITEM_USE_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};

class ItemProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ItemProxy";

  void init() override;
  void clearData() override;
  void sell(int id, int64_t amount, Node* sender = nullptr);
  // A use that grants a month card also brings the card's start and daily claims.
  void use(int id, int64_t amount, Node* sender = nullptr);
};

}  // namespace hm
