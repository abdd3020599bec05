#pragma once
// The mail service: at sign-in it only learns whether an unclaimed attachment waits (which
// raises the new-mail flag on the role); the hub's shared instance keeps the mailbox, reads a
// mail and claims one attachment or all of them.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/frame/ProxyBase.h"
#include "app/proxys/social/MailItem.h"

namespace hm {

class Node;

struct MailInitSuccess {
  static constexpr const char* kName = "MAIL_INIT_SUCCESS";
};
struct MailGetListSuccess {
  static constexpr const char* kName = "MAIL_GET_LIST_SUCCESS";
  std::vector<MailItem> mails;  // the kept mails, in the server's order
};
struct MailReadSuccess {
  static constexpr const char* kName = "MAIL_READ_SUCCESS";
  int64_t id = 0;  // the mail read
};
struct MailGetAccessorySuccess {
  static constexpr const char* kName = "MAIL_GET_ACCESSORY_SUCCESS";
};
// Declared for the hub, which listens; nothing sends it.
struct MailGetNewSuccess {
  static constexpr const char* kName = "MAIL_GET_NEW_SUCCESS";
};

class MailProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "MailProxy";

  void init() override;
  void clearData() override;
  // Quietly: without the loading layer or an alert, for news that came by itself.
  void getList(bool quietly = false);
  void read_mail(int64_t id);
  // `sender`, when given, stays disabled until the reply.
  void getReward(int64_t id, Node* sender = nullptr);
  void getRewardAll(Node* sender = nullptr);

  // Nothing before the first `getList`.
  const std::optional<std::vector<MailItem>>& mails() const { return list_; }
  MailItem* getMailItemById(int64_t id);

 private:
  void showGains(const Reply& reply);

  std::optional<std::vector<MailItem>> list_;
};

}  // namespace hm
