// Invitations from the settings screen, against the real local realm: the code screen asks
// the realm for the role's code the first time and shows it, later at once; another player's
// code bound in the binding dialog pays the binding gift into the reward popup, and once
// bound the dialog no longer opens: the realm's refusal is shown instead. A refused code
// opens no screen.
#include <gtest/gtest.h>

#include "SocialJourney.h"
#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "net/RemoteTransport.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/RealmSaves.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class SocialInviteJourney : public SocialJourney {
 protected:
  void openSettings() {
    tap("userInfoPanel");
    stepUntil([this] { return showing("btnRecruit"); }, 60, "the settings");
  }
  std::string storedCode(int64_t guid) {
    std::string code;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT invite_code FROM roles WHERE guid = ?");
      st.with(guid);
      if (st.step()) code = st.text(0);
    });
    return code;
  }
};

TEST_F(SocialInviteJourney, TheCodeIsAskedForOnceAndAnotherPlayersCodeIsBoundOnce) {
  // Another player of the realm, whose code the player was told.
  const int64_t inviter = realm::RealmSaves::veteran(realm(), "inviter").guid;
  realm().transact([&](realm::CommandContext& context) {
    context.store
        .prepare("UPDATE roles SET invite_code = 'HM7Q2K', char_name = '引路人' WHERE guid = ?")
        .with(inviter)
        .run();
  });
  signInToHub();
  const int64_t guid = role().getGUID();
  ASSERT_TRUE(role().record()["invite_code"].text().empty());

  openSettings();
  tap("btnRecruit");
  stepUntil([this] { return screen("RecruitView") != nullptr; }, 120, "the code screen");
  settle();
  const std::string code = storedCode(guid);
  ASSERT_FALSE(code.empty()) << "the realm handed out a code";
  EXPECT_EQ(textOf("lblInvite"), code);
  EXPECT_EQ(role().record()["invite_code"].text(), code);
  screen("RecruitView")->close();
  step(2);
  tap("btnRecruit");
  EXPECT_NE(screen("RecruitView"), nullptr) << "known now: opened at once";
  screen("RecruitView")->close();
  step(2);

  tap("btnBinding");
  stepUntil([this] { return screen("BindingView") != nullptr; }, 120, "the binding dialog");
  tap("btnOk");
  dismissTip();  // an empty code: nothing is sent
  type("tfCDkey", "hm7q2k");
  tap("btnOk");
  stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 120, "the binding gift");
  EXPECT_EQ(screen("BindingView"), nullptr);
  EXPECT_EQ(realmNumber("SELECT inviter FROM invite_bindings WHERE guid = ?", guid), inviter);
  screen("GetItemsListView")->close();
  step(2);

  tap("btnBinding");
  dismissTip();
  EXPECT_EQ(screen("BindingView"), nullptr) << "a bound role is refused the dialog";
}

// The realm refuses the code: neither the settings nor the hub's invitation button open the
// code screen; the server's message is what remains.
TEST_F(SocialInviteJourney, ARefusedCodeOpensNoScreen) {
  signInToHub();
  link().setFault([](const RemoteCall& call, CallResult& result) {
    if (call.target.ends_with(".invite.getInvite")) {
      Value message = result.reply["message"];
      message.set("retval", Value{{"errorno", 2301}, {"msg", "邀请码暂时无法领取"}});
      result.reply.set("message", std::move(message));
    }
    return 0;
  });
  openSettings();
  tap("btnRecruit");
  dismissTip();
  EXPECT_EQ(screen("RecruitView"), nullptr);
  screen("SystemSetupView")->close();
  step(2);
  tap("btnInvite");
  dismissTip();
  EXPECT_EQ(screen("RecruitView"), nullptr);
  link().setFault({});
  EXPECT_TRUE(role().record()["invite_code"].text().empty());
}

}  // namespace
}  // namespace hm::test
