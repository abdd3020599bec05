#pragma once
// Gift codes: sends the code as typed; the server decides whether it is good and what it
// gives, and the reward popup shows it.
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct CdkeyGetSuccess {
  static constexpr const char* kName = "CDKEY_GET_SUCCESS";
};

class CDKeyProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "CDKeyProxy";

  void getCDKey(const std::string& code, Node* sender = nullptr);
};

}  // namespace hm
