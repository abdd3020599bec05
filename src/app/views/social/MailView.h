#pragma once
// The mailbox: every mail whose attachment is not claimed yet, newest first as the server
// lists them, each row with its first reward and a claim button, and a button that claims
// them all. Opening it takes the hub's mail badge down.
#include "app/frame/ViewBase.h"

namespace hm {

class MailProxy;
class TableView;
struct MailItem;

class MailView : public ViewBase {
 public:
  static constexpr const char* kClass = "MailView";

  void onCreate() override;
  // Works on the hub's shared mail service, and loads the mailbox anew on every opening.
  void update(const Value& data) override;

  size_t shownMails() const { return shown_.size(); }

 private:
  void show();
  void fillRow(Widget& row, const MailItem& mail);

  MailProxy* mail_ = nullptr;
  TableView* table_ = nullptr;
  std::vector<int64_t> shown_;
  bool listening_ = false;
};

}  // namespace hm
