/*
 * Lays out one mail of the shared mailbox and lets the player claim its attachment. The update
 * picks the mail, loading the mailbox first when that has not happened yet, and show() then fills
 * the texts and stacks them from the top down. The attachment grid is sized before the stack is
 * summed, because its height is part of the sum. Of the mail itself the view keeps just the id and
 * looks it up again at each use, so a mailbox that changed in between leaves no stale pointer
 * here.
 */
#include "app/views/social/MailDetailView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/proxys/social/MailProxy.h"
#include "app/views/common/ItemIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(MailDetailView);

namespace {
constexpr float kGap = 14;
}  // namespace

void MailDetailView::onCreate() {
  createUILayer("social/mailDetailView");
  // Read before layOutGrid() resizes the panel. Taken later, it would already contain the extra
  // rows and the heading, and they would be counted twice.
  accessoryHeight_ = widget("pnlAccessory")->contentSize().height;
  mail_ = &app().sharedProxy<MailProxy>();
  onTap("btnClose", [this] { close(); });
  onTap("btnGet", [this] {
    // Looked up at the moment of the tap: a mail that is gone or has nothing to get sends no
    // request, and the screen just closes.
    if (const MailItem* mail = mail_->getMailItemById(id_); mail && mail->isGet()) {
      mail_->getReward(id_);
    }
    close();
  });
  listen(*mail_, [](const MailGetAccessorySuccess&) {});
}

void MailDetailView::update(const Value& data) {
  int64_t id = data["id"].integer();
  // No value in mails() means the mailbox was not loaded yet; a loaded mailbox without mail is an
  // empty list and goes on below.
  if (id == 0 && !mail_->mails()) {
    // Opened on its own: the mailbox loads first, then its first mail shows.
    listen(*mail_, [this](const MailGetListSuccess& list) {
      // show() sets id_, so a list that arrives later does not replace the mail on display.
      if (id_ == 0 && !list.mails.empty()) show(list.mails.front().getId());
    });
    mail_->getList();
    return;
  }
  // Reading mails() is sound here because the branch above has returned when id is 0 and nothing
  // is loaded. With an empty mailbox id stays 0.
  if (id == 0 && !mail_->mails()->empty()) id = mail_->mails()->front().getId();
  show(id);
}

void MailDetailView::show(int64_t id) {
  id_ = id;
  const MailItem* mail = mail_->getMailItemById(id);
  if (!mail) return;
  auto* scroll = widget<ScrollView>("svDetail");
  const float width = scroll->contentSize().width;
  auto* title = widget<Text>("lblTitle");
  auto* body = widget<Text>("lblContent");
  auto* sender = widget<Text>("lblSender");
  title->setText(mail->title);
  body->setVisible(true);
  body->setWrapWidth(body->contentSize().width + 5);
  body->setText(mail->getContent());
  sender->setText(mail->sender);
  // This also sets the panel's size and visibility, which the stacking below relies on.
  const float grid = layOutGrid(*mail);

  // Stacked from the top; a short stack still starts at the top of the view.
  const float stack = title->contentSize().height + kGap + body->contentSize().height + kGap +
                      sender->contentSize().height + (grid > 0 ? kGap + grid : 0);
  // With heights 30, 200 and 20, no grid and a view of 400, the stack is 30 + 14 + 200 + 14 + 20 =
  // 278 and inner is 400. The title's top is then at 400, the body's at 356 and the sender's at
  // 142.
  const float inner = std::max(stack, scroll->contentSize().height);
  scroll->setInnerSize({width, inner});
  float top = inner;
  const auto place = [&top](Widget& widget, float height) {
    // Anchored by its top left corner, so that the position given is the top edge and y falls as
    // the stack grows.
    widget.setAnchor({0, 1});
    widget.setPosition(widget.position().x, top);
    top -= height + kGap;
  };
  place(*title, title->contentSize().height);
  place(*body, body->contentSize().height);
  place(*sender, sender->contentSize().height);
  if (grid > 0) place(*widget("pnlAccessory"), grid);
  scroll->scrollToTop();
  widget("btnGet")->setVisible(mail->isGet());
}

// The attachment's cells, three a row, under the heading; the panel's height, 0 without one.
float MailDetailView::layOutGrid(const MailItem& mail) {
  auto* panel = widget("pnlAccessory");
  auto* cell = panel->find<Widget>("itemTemplate");
  cell->setVisible(false);
  std::vector<RewardEntry> entries = mail.getReward(config());
  panel->setVisible(!entries.empty());
  // Leaves before rows - 1 is formed: with no entries that unsigned difference would wrap around
  // to a huge number.
  if (entries.empty()) return 0;
  const float heading = widget("img_str_add")->contentSize().height;
  // Rounded up, so a partly filled row counts in full: 4 entries give (4 + 2) / 3 = 2 rows, and
  // one kRowStep is added to the height.
  const size_t rows = (entries.size() + kColumns - 1) / kColumns;
  // The panel's own height holds the first row; each further row and the heading add theirs.
  const float height = accessoryHeight_ + kRowStep * static_cast<float>(rows - 1) + heading;
  panel->setContentSize({panel->contentSize().width, height});
  widget("img_str_add")->setPosition(widget("img_str_add")->position().x, height - heading / 2);
  for (size_t i = 0; i < entries.size(); ++i) {
    auto copy = cell->cloneWidget();
    copy->setVisible(true);
    copy->clearLayoutParams();
    copy->setName("item" + std::to_string(i));
    const auto column = static_cast<float>(i % kColumns);
    const size_t rowIndex = i / kColumns;  // whole rows above this cell
    const auto row = static_cast<float>(rowIndex);
    // Entry 4 falls in column 1 of row 1: x is 50 + 120 = 170, and y lies 50 + 100 = 150 below the
    // heading.
    copy->setPosition(50 + column * kColumnStep, height - heading - kRowStep / 2 - row * kRowStep);
    auto* icon = copy->find<ImageView>("imgIcon");
    ItemIcon::bind(*this, *icon, entries[i]);
    panel->addChild(std::move(copy));
  }
  return height;
}

}  // namespace hm
