// The mailbox: reading, claiming one attachment, claiming all, and refusals that change
// nothing.
#include "realm/FamilyFixture.h"
#include "support/StoreWrite.h"

namespace hm::realm::test {

namespace {

// Works on a veteran whose mailbox already holds one letter with 5000 gold and two of item 1001
// attached. Tests that need other attachments put rows into the mails table through addMail, then
// claim by mail.getReward or mail.getRewardAll. A claim shows in three places that must agree: the
// reply's inc_ fields, the role's stored numbers, and the mail's "get" flag in the next
// mail.getList.
class MailCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }

  // Takes the head of the list. The tests that use it add no mail, so that is the veteran's own
  // letter.
  int64_t firstMail() { return ok(player_, "mail.getList")["list"][0]["id"].integer(); }
  // The reward is text in the form the realm's own mails use: "3 2 50" pays 50 diamonds, with the
  // amount last. Empty text means a letter with nothing attached.
  void addMail(const std::string& reward) {
    hm::test::writeStore(realm(),
                         "INSERT INTO mails (guid, title, content, sender, stamp, reward) "
                         "VALUES (?, '通知', '内容', '系统', '2027-01-06 09:00:00', ?)",
                         player_.guid, reward);
  }

  Player player_;
};

TEST_F(MailCommandsTest, ReadingMarksTheMailRead) {
  const int64_t id = firstMail();
  const Value read = ok(player_, "mail.read", {{"id", id}});
  EXPECT_EQ(read["id"].integer(), id);
  EXPECT_EQ(ok(player_, "mail.getList")["list"][0]["read"].integer(), 1);
  // An id the veteran has no mail under is refused, not passed over as already read.
  refused(player_, "mail.read", {{"id", id + 100}}, Refusal::UnknownMail);
}

TEST_F(MailCommandsTest, TheRealmsOwnLetterReadsInTheClientsScript) {
  const Value cn = ok(player_, "mail.getList", {{"locale", "zh_CN"}})["list"][0];
  const Value tw = ok(player_, "mail.getList", {{"locale", "zh_TW"}})["list"][0];
  EXPECT_EQ(cn["title"].text(), "冒险补给");
  EXPECT_EQ(tw["title"].text(), "冒險補給");
  EXPECT_EQ(tw["content"].text(), "領主大人，這是王國送來的補給，請查收。");
  // The locale changes the words alone; the attachment has to be the same whichever script is
  // asked for.
  EXPECT_EQ(tw["reward"].text(), cn["reward"].text());
}

TEST_F(MailCommandsTest, AnAttachmentPaysOnceAndASecondClaimChangesNothing) {
  const int64_t id = firstMail();
  const int64_t gold = roleNumber(player_, "gold");
  const int64_t potions = itemAmount(player_, 1001);

  const Value claim = ok(player_, "mail.getReward", {{"id", id}});
  EXPECT_EQ(claim["id"].integer(), id);
  EXPECT_EQ(claim["inc_gold"].integer(), 5000);
  // Item id first, then amount: two of item 1001.
  EXPECT_EQ(claim["inc_item"].text(), "1001 2");
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 5000);
  EXPECT_EQ(itemAmount(player_, 1001), potions + 2);
  EXPECT_EQ(ok(player_, "mail.getList")["list"][0]["get"].integer(), 1);

  // The mail is still there but paid, hence NothingToClaim; id 0 below matches no mail at all,
  // hence UnknownMail.
  refused(player_, "mail.getReward", {{"id", id}}, Refusal::NothingToClaim);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 5000);
  refused(player_, "mail.getReward", {{"id", 0}}, Refusal::UnknownMail);
}

TEST_F(MailCommandsTest, ClaimingAllPaysEveryAttachmentAndClosesEveryMail) {
  addMail("3 2 50");
  addMail("");  // a letter without attachment is closed too
  const int64_t gold = roleNumber(player_, "gold");
  const int64_t stone = roleNumber(player_, "stone");

  const Value all = ok(player_, "mail.getRewardAll");
  // The sums over three letters: 5000 gold from the veteran's own, 50 diamonds from the first one
  // added, nothing from the empty one.
  EXPECT_EQ(all["inc_gold"].integer(), 5000);
  EXPECT_EQ(all["inc_stone"].integer(), 50);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 5000);
  EXPECT_EQ(roleNumber(player_, "stone"), stone + 50);
  const Value mails = ok(player_, "mail.getList")["list"];
  for (const Value& mail : mails.items()) {
    // Holds for the empty letter as well, which paid nothing. Were it left open, it would remain
    // in the mailbox as unclaimed.
    EXPECT_EQ(mail["get"].integer(), 1);
  }
  // With all letters closed, a second claim is a refusal and not a success that pays zero.
  refused(player_, "mail.getRewardAll", Value::record(), Refusal::NothingToClaim);
  EXPECT_EQ(roleNumber(player_, "stone"), stone + 50);
}

TEST_F(MailCommandsTest, ExperienceInAnAttachmentRaisesTheTeamLevel) {
  const int64_t level = roleNumber(player_, "level");
  const int64_t points = roleNumber(player_, "action_point");
  // Enough experience for at least one level. The test compares with the level before, not with a
  // fixed one, so the experience table may change without breaking it.
  addMail("3 3 100000");
  const Value all = ok(player_, "mail.getRewardAll");
  const Value& exp = all["role_exp_ret"];
  EXPECT_TRUE(exp["bUp"].truthy());
  EXPECT_GT(exp["level"].integer(), level);
  EXPECT_EQ(exp["add_exp"].integer(), 100000);
  EXPECT_EQ(roleNumber(player_, "level"), exp["level"].integer());
  // The veteran's own letter is claimed along with this one but holds just gold and items, so the
  // rise in action points comes from the levels.
  EXPECT_GT(roleNumber(player_, "action_point"), points) << "each level brings action points";
}

}  // namespace

}  // namespace hm::realm::test
