#pragma once
// The invitation service: the role's own invitation code, asked for once and then kept in
// the role record, and binding another player's code. Each screen that needs it makes a
// fresh instance, so its events reach only that screen.
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;
class ViewBase;

struct InviteGetSuccess {
  static constexpr const char* kName = "INVITE_GET_SUCCESS";
  Value retval;
};
struct InviteBindingSuccess {
  static constexpr const char* kName = "INVITE_BINDING_SUCCESS";
  Value retval;
};
struct InviteGetBindingSuccess {
  static constexpr const char* kName = "INVITE_GET_BINDING_SUCCESS";
  Value retval;
};

class InviteProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "InviteProxy";

  void get(Node* sender = nullptr);
  void binding(const std::string& code, Node* sender = nullptr);
  void getBinding(Node* sender = nullptr);
  // The role's code; empty until the server has handed one out.
  std::string code() const;

  // The ways into the invitation screens from another screen (the settings, the hub), each
  // with a fresh instance that `from` keeps: the code screen opens at once when the role has
  // a code, else once the realm handed one out; the binding dialog opens once the realm
  // allows a binding. A refusal opens nothing.
  static void openRecruit(ViewBase& from, Node* sender = nullptr);
  static void openBinding(ViewBase& from, Node* sender = nullptr);
};

}  // namespace hm
