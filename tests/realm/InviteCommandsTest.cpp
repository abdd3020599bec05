// Invitation codes: one per role, kept; binding another player's code once pays the gift;
// one's own, an unknown or a second code is refused and pays nothing.
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

class InviteCommandsTest : public FamilyTest {};

TEST_F(InviteCommandsTest, ACodeIsHandedOutOnceAndKeptInTheRoleRecord) {
  const Player amy = seasoned("amy", "晨风");
  const std::string code = ok(amy, "invite.getInvite")["invite_code"].text();
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(ok(amy, "invite.getInvite")["invite_code"].text(), code);
  EXPECT_EQ(roleText(amy, "invite_code"), code);
}

TEST_F(InviteCommandsTest, BindingAFriendsCodePaysBothSidesOnceAndCannotBeRepeated) {
  const Player amy = seasoned("amy", "晨风");
  const Player bob = seasoned("bob", "北辰");
  const std::string amysCode = ok(amy, "invite.getInvite")["invite_code"].text();
  const std::string bobsCode = ok(bob, "invite.getInvite")["invite_code"].text();
  const int64_t stone = roleNumber(bob, "stone");
  const int64_t gold = roleNumber(bob, "gold");

  refused(bob, "invite.binding", {{"code", bobsCode}}, Refusal::OwnInviteCode);
  refused(bob, "invite.binding", {{"code", "NOSUCH22"}}, Refusal::UnknownInviteCode);
  refused(bob, "invite.binding", {{"code", "' OR 1=1 --"}}, Refusal::UnknownInviteCode);
  EXPECT_EQ(roleNumber(bob, "stone"), stone);

  ok(bob, "invite.getBinding");
  std::string lower = amysCode;
  for (char& letter : lower) letter = static_cast<char>(std::tolower(letter));
  const Value bound = ok(bob, "invite.binding", {{"code", " " + lower + " "}});
  EXPECT_EQ(bound["inc_stone"].integer(), 100);
  EXPECT_EQ(roleNumber(bob, "stone"), stone + 100);
  EXPECT_EQ(roleNumber(bob, "gold"), gold + 20000);

  // The rules promise both sides the gift: the inviter's comes by mail.
  const Value letters = ok(amy, "mail.getList")["list"];
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_NE(letters[0]["content"].text().find("北辰"), std::string::npos);
  EXPECT_EQ(letters[0]["reward"].text(), "3 2 100,3 1 20000");

  refused(bob, "invite.getBinding", Value::record(), Refusal::InviteBound);
  refused(bob, "invite.binding", {{"code", amysCode}}, Refusal::InviteBound);
  EXPECT_EQ(roleNumber(bob, "stone"), stone + 100);
}

}  // namespace

}  // namespace hm::realm::test
