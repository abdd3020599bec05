#pragma once
// The notice board's service: fetches the server's announcement.
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

struct NoticeGetSuccess {
  static constexpr const char* kName = "NOTICE_GET_SUCCESS";
  std::string content;  // lines separated by "\n"
};

class NoticeProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "NoticeProxy";
  void getNotice();
};

}  // namespace hm
