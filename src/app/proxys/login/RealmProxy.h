#pragma once
// The realm service of the login server: the list of realms, and the realm entered last.
#include <vector>

#include "app/frame/ProxyBase.h"
#include "app/models/RealmRecord.h"

namespace hm {

struct RealmListGetSuccess {
  static constexpr const char* kName = "REALM_LIST_GET_SUCCESS";
  std::vector<RealmRecord> list;  // in the server's order
};
struct RealmLastGetSuccess {
  static constexpr const char* kName = "REALM_LAST_GET_SUCCESS";
  RealmRecord realm;
};

class RealmProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "RealmProxy";
  void getList();
  void getLast();
};

}  // namespace hm
