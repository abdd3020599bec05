// The mail service against the real realm: the sign-in load raises the new-mail flag, the
// mailbox lists, an attachment pays once, and a refused claim changes nothing.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/social/MailProxy.h"

namespace hm::test {
namespace {

class MailProxyTest : public ServiceTest {};

TEST_F(MailProxyTest, TheLoadFlagsAnUnclaimedAttachmentAndAClaimPaysOnce) {
  signInAndLoad();
  EXPECT_TRUE(role().attached("newMail").truthy());

  auto mail = service<MailProxy>(true);
  auto listed = record<MailGetListSuccess>(*mail);
  auto claimed = record<MailGetAccessorySuccess>(*mail);
  mail->getList();
  answer();
  ASSERT_EQ(listed->size(), 1u);
  const MailItem first = listed->last().mails.at(0);
  EXPECT_TRUE(first.isGet());
  EXPECT_EQ(first.sender, "王国信使");

  const int64_t gold = role().getGold();
  mail->getReward(first.id);
  answer();
  EXPECT_EQ(claimed->size(), 1u);
  EXPECT_NE(screen("GetItemsListView"), nullptr) << "the gains are shown";
  EXPECT_EQ(role().getGold(), gold + 5000);
  EXPECT_EQ(stored("gold"), gold + 5000);
  EXPECT_FALSE(mail->getMailItemById(first.id)->isGet());

  // The attachment is gone: the realm says so, and nothing moves.
  mail->getReward(first.id);
  EXPECT_EQ(takeTip(), "没有可领取的奖励");
  EXPECT_EQ(claimed->size(), 1u);
  EXPECT_EQ(role().getGold(), gold + 5000);
  EXPECT_EQ(stored("gold"), gold + 5000);
}

TEST_F(MailProxyTest, ReadingAMailMarksItAndAnUnknownOneIsRefused) {
  signInAndLoad();
  auto mail = service<MailProxy>(true);
  auto read = record<MailReadSuccess>(*mail);
  mail->getList();
  answer();
  const int64_t id = mail->mails()->at(0).id;
  mail->read_mail(id);
  answer();
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(read->last().id, id);
  EXPECT_TRUE(mail->getMailItemById(id)->read);

  mail->read_mail(id + 1000);
  EXPECT_EQ(takeTip(), "邮件不存在");
  EXPECT_EQ(read->size(), 1u);
}

}  // namespace
}  // namespace hm::test
