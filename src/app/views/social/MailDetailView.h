#pragma once
// One mail read in full: its title, body and sender stacked from the top of a scrolling
// area, and its attachment as a grid of three a row. Claiming from here closes the screen at
// once; the reward popup follows the reply.
#include <cstdint>

#include "app/frame/ViewBase.h"

namespace hm {

class MailProxy;

class MailDetailView : public ViewBase {
 public:
  static constexpr const char* kClass = "MailDetailView";
  static constexpr int kColumns = 3;
  static constexpr float kColumnStep = 120;
  static constexpr float kRowStep = 100;

  void onCreate() override;
  // {id: the mail of the shared mailbox}; without an id, the first mail kept.
  void update(const Value& data) override;

 private:
  void show(int64_t id);
  float layOutGrid(const struct MailItem& mail);

  MailProxy* mail_ = nullptr;
  int64_t id_ = 0;
  float accessoryHeight_ = 0;  // the attachment panel's height in the layout
};

}  // namespace hm
