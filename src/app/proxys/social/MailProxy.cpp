/*
 * Asks the server for the mailbox, keeps the mails, and marks them in place as reads and claims
 * are confirmed. Marks are made from the replies, never when a request is sent, so the kept list
 * does not run ahead of the server. Sign-in uses the same list command as getList, but takes no
 * more from it than the new-mail flag.
 */
#include "app/proxys/social/MailProxy.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(MailProxy);

namespace {

std::vector<MailItem> mailsOf(const Value& retval) {
  std::vector<MailItem> mails;
  for (const Value& row : retval["list"].items()) mails.push_back(MailItem::fromValue(row));
  return mails;
}

}  // namespace

// Only the first unclaimed attachment matters here; the mails themselves are not kept.
void MailProxy::init() {
  call("mail.getList", Value::record(),
       [this](const Reply& reply) {
         // Leaves the list present but empty, as clearData does, so mails() then holds an empty
         // list rather than nothing.
         list_.emplace();
         for (const Value& row : reply.retval()["list"].items()) {
           if (MailItem::fromValue(row).isGet()) {
             role().attach("newMail", true);
             break;
           }
         }
         dispatch(MailInitSuccess{});
       },
       {.loading = false});
}

void MailProxy::clearData() {
  list_.emplace();
}

void MailProxy::getList(bool quietly) {
  call("mail.getList", Value::record(),
       [this](const Reply& reply) {
         list_ = mailsOf(reply.retval());
         // The event carries a copy: marks made later in the kept list do not show in it.
         dispatch(MailGetListSuccess{*list_});
       },
       {.silent = quietly, .loading = !quietly});
}

void MailProxy::read_mail(int64_t id) {
  call("mail.read", {{"id", id}}, [this](const Reply& reply) {
    const Value& retval = reply.retval();
    // A reply without a value marks nothing and sends no event.
    if (!retval.present()) return;
    const int64_t read = retval["id"].integer();
    // The id is the one the reply names. A mail that is not kept has nothing to mark, but the
    // event still goes out.
    if (MailItem* mail = getMailItemById(read)) mail->read = true;
    dispatch(MailReadSuccess{read});
  });
}

void MailProxy::getReward(int64_t id, Node* sender) {
  call("mail.getReward", {{"id", id}},
       [this](const Reply& reply) {
         if (reply.retval().present()) {
           showGains(reply);
           if (MailItem* mail = getMailItemById(reply.retval()["id"].integer())) {
             mail->claimed = true;
           }
         }
         // Sent even when the reply brought no value; in that case no gains were shown and nothing
         // was marked.
         dispatch(MailGetAccessorySuccess{});
       },
       {.sender = sender});
}

// The server closes every mail, with or without attachment, and so does the kept list.
void MailProxy::getRewardAll(Node* sender) {
  call("mail.getRewardAll", Value::record(),
       [this](const Reply& reply) {
         if (reply.retval().present()) {
           showGains(reply);
           if (list_) {
             // Marking plain letters too changes nothing for isGet(), which also asks for an
             // attachment.
             for (MailItem& mail : *list_) mail.claimed = true;
           }
         }
         dispatch(MailGetAccessorySuccess{});
       },
       {.sender = sender});
}

MailItem* MailProxy::getMailItemById(int64_t id) {
  if (!list_) return nullptr;
  auto found = std::find_if(list_->begin(), list_->end(),
                            [id](const MailItem& mail) { return mail.getId() == id; });
  // Points into the kept vector, so it holds until the list is next replaced or cleared; use it at
  // once and do not store it.
  return found == list_->end() ? nullptr : &*found;
}

void MailProxy::showGains(const Reply& reply) {
  app().showModal("GetItemsListView", reply.retval());
}

}  // namespace hm
