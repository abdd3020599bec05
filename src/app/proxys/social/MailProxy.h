#pragma once
// The mail service: loads the mail list at sign-in and raises the new-mail flag on the role
// when some mail holds a reward not yet taken.
#include "app/frame/ProxyBase.h"

namespace hm {

struct MailInitSuccess {
  static constexpr const char* kName = "MAIL_INIT_SUCCESS";
};

class MailProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "MailProxy";

  void init() override;
  void clearData() override;

 private:
  Value mails_ = Value::list();
};

}  // namespace hm
