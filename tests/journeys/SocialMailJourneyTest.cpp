// The mailbox from the hub, against the real local realm: a veteran signs in with a supply
// mail waiting, sees the badge, opens the mailbox (which takes the badge down), claims the
// attachment into the reward popup, and the mail leaves the list and is stored as claimed.
// A mail touched in the list is read and opens whole; its attachment is claimed from there.
// The badge is read from the badge model, which the hub's button follows.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"
#include "app/views/social/MailView.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr int kBadgeTag = 2;  // the hub's tag of a badge

class SocialMailJourney : public Journey {
 protected:
  int64_t mailsWith(const char* flag) {
    int64_t count = -1;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(
          std::string("SELECT COUNT(*) FROM mails WHERE guid = ? AND ") + flag + " = 1");
      st.with(role().getGUID());
      if (st.step()) count = st.integer(0);
    });
    return count;
  }
  int64_t claimedMails() { return mailsWith("got"); }

  MailView* openMailbox() {
    stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
    settle();
    tap("btnMail");
    stepUntil([this] { return screen("MailView") != nullptr; }, 60, "the mailbox");
    settle();
    return dynamic_cast<MailView*>(screen("MailView"));
  }
};

TEST_F(SocialMailJourney, AWaitingAttachmentLightsTheBadgeAndIsClaimedOnce) {
  signInToHub();
  ASSERT_NE(find("btnMail"), nullptr);
  EXPECT_EQ(ShowTips(app()).Mail(), 1) << "the badge model sees the waiting attachment";
  const int64_t gold = role().getGold();

  tap("btnMail");
  stepUntil([this] { return screen("MailView") != nullptr; }, 60, "the mailbox");
  settle();
  auto* mailbox = dynamic_cast<MailView*>(screen("MailView"));
  ASSERT_EQ(mailbox->shownMails(), 1u);
  EXPECT_EQ(textOf("lblTitle"), "冒险补给");
  EXPECT_EQ(ShowTips(app()).Mail(), 0) << "opening the mailbox takes the badge down";

  tapInRow(0, "btnGet");
  stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 60, "the reward popup");
  EXPECT_EQ(screen("MailDetailView"), nullptr) << "the claim button does not open the mail";
  EXPECT_EQ(role().getGold(), gold + 5000);
  EXPECT_EQ(mailbox->shownMails(), 0u);
  EXPECT_FALSE(showing("btnGetAll"));
  EXPECT_EQ(claimedMails(), 1);
  screen("GetItemsListView")->close();
  screen("MailView")->close();
  step(2);
  EXPECT_EQ(find("btnMail")->childByTag(kBadgeTag), nullptr);
}

TEST_F(SocialMailJourney, AMailTouchedOpensWholeAndItsAttachmentIsClaimedThere) {
  signIn(Save::veteran());
  MailView* mailbox = openMailbox();
  ASSERT_EQ(mailbox->shownMails(), 1u);
  const int64_t gold = role().getGold();

  tapInRow(0, "");  // the row itself, away from its claim button
  stepUntil([this] { return screen("MailDetailView") != nullptr; }, 60, "the mail, whole");
  settle();
  EXPECT_EQ(mailsWith("seen"), 1) << "the realm keeps it read";
  EXPECT_EQ(textOf("lblSender"), "王国信使");
  tap("btnGet");
  stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 60, "the reward popup");
  EXPECT_EQ(screen("MailDetailView"), nullptr) << "the mail closes as the claim goes out";
  EXPECT_EQ(role().getGold(), gold + 5000);
  EXPECT_EQ(mailbox->shownMails(), 0u);
  EXPECT_EQ(claimedMails(), 1);
}

}  // namespace
}  // namespace hm::test
