#pragma once
// The friend service: loads the friend list at sign-in; the shared instance keeps it, and
// the account information reads it.
#include "app/frame/ProxyBase.h"

namespace hm {

struct FriendInitSuccess {
  static constexpr const char* kName = "FRIEND_INIT_SUCCESS";
};

class FriendProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "FriendProxy";

  void init() override;
  void clearData() override;
  const Value& friends() const { return friends_; }

 private:
  Value friends_;
};

}  // namespace hm
