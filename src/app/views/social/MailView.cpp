/*
 * Lists the unclaimed mails of the shared mailbox and passes the player's taps on to the mail
 * service. show() collects the ids of those mails in shown_; the table takes its row count from
 * there and looks each mail up by id when it fills a row. Results come back as events: a new list
 * or a claim rebuilds the rows, and a finished read also opens the mail in full. The listeners are
 * attached in the first update, ahead of its request for the list.
 */
#include "app/views/social/MailView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/hub/ShowTips.h"
#include "app/proxys/social/MailProxy.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(MailView);

namespace {
constexpr const char* kLetter = "images/social/mail_no.png";
}  // namespace

void MailView::onCreate() {
  createUILayer("social/mailView");
  onTap("btnClose", [this] { close(); });
  mail_ = &app().sharedProxy<MailProxy>();
  table_ = SocialRows::bind(
      *this, "svItems", "templatePanel", [this] { return shown_.size(); },
      [this](Widget& row, size_t i) {
        // The id may no longer be in the mailbox when the row is drawn; the row is then left
        // unfilled.
        if (const MailItem* mail = mail_->getMailItemById(shown_[i])) fillRow(row, *mail);
      });
  // Touching a mail reads it, and the realm's answer opens it whole.
  table_->onCellTouched([this](TableCell& cell) {
    if (cell.index() < shown_.size()) mail_->read_mail(shown_[cell.index()]);
  });
  onTap("btnGetAll", [this] { mail_->getRewardAll(widget<Button>("btnGetAll")); });
  role().events().dispatch(TipsEvent{ShowTips::single(Badge::Mail, 0)});
  role().attach("newMail", false);
}

void MailView::update(const Value& /*data*/) {
  // An update can run again on the same view. Without the flag each run would add another set of
  // handlers, and one read would open the detail screen several times.
  if (!listening_) {
    listening_ = true;
    listen(*mail_, [this](const MailGetAccessorySuccess&) { show(); });
    listen(*mail_, [this](const MailGetListSuccess&) { show(); });
    listen(*mail_, [this](const MailReadSuccess& read) {
      show();
      app().showModal("MailDetailView", Value{{"id", read.id}});
    });
    // A letter that arrives while the list is open joins it; the player is reading mail, so
    // the badge the news raised goes again.
    if (auto* heartbeat = HeartBeatProxy::ofSignedIn(app())) {
      // Attached only when there is a heartbeat service to listen to; without one the list still
      // follows the mail service's own events.
      listen(*heartbeat, [this](const MailArrived&) {
        role().events().dispatch(TipsEvent{ShowTips::single(Badge::Mail, 0)});
        mail_->getList(true);
      });
    }
  }
  // Shows what the mailbox already holds at once; the reply to the request below then rebuilds the
  // rows.
  show();
  mail_->getList();
}

// Claimed mails leave the list; plain letters stay until a claim-all closes them.
void MailView::show() {
  shown_.clear();
  if (mail_->mails()) {
    for (const MailItem& mail : *mail_->mails()) {
      if (!mail.claimed) shown_.push_back(mail.getId());
    }
  }
  widget("btnGetAll")->setVisible(!shown_.empty());
  // Stays hidden until a list has been loaded, so an unanswered request does not read as an empty
  // mailbox.
  widget("lblEmpty")->setVisible(shown_.empty() && mail_->mails().has_value());
  table_->reload();
}

void MailView::fillRow(Widget& row, const MailItem& mail) {
  row.find<Text>("lblTitle")->setText(mail.title);
  row.find<Text>("lblContent")->setText(mail.content);
  row.find<Text>("lblDate")->setText(mail.stamp);
  row.find<ImageView>("imgIcon")->setPicture(kLetter);
  auto* reward = row.find<ImageView>("imgReward");
  auto* get = row.find<Button>("btnGet");
  std::vector<RewardEntry> entries = mail.getReward(config());
  reward->setVisible(!entries.empty());
  get->setVisible(!entries.empty() && !mail.claimed);
  if (!entries.empty()) {
    RewardEntry& first = entries.front();
    // An entry with a stage is bound with amount 0 and labelled by its stage instead: stage 3
    // shows "+3".
    ItemIcon::bind(*this, *reward, first, first.stage > 0 ? 0 : first.amount);
    if (first.stage > 0) {
      if (auto* amount = reward->findOptional<Text>("lblAmount")) {
        amount->setText("+" + std::to_string(first.stage));
      }
    }
  }
  // The tap handler outlives this call, so it captures the id by value and not the mail, which
  // belongs to a list that can be replaced.
  const int64_t id = mail.getId();
  get->onTap([this, id, get] { mail_->getReward(id, get); });
}

}  // namespace hm
