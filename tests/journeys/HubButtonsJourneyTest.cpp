// The hub's buttons that follow the realm: the activity button reads the claim records before
// its screen opens, the reward buttons close up once the first top-up's gift is taken, chat
// lines run along the ticker, and the hall's lock opens once at its level.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/social/ChatroomProxy.h"
#include "app/views/hub/mainView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "platform/Settings.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

// Drives the hub by touches and checks what its widgets, the role's records and the settings hold
// afterwards. Each test calls enterHub first, because hubWidget needs a mainView on screen to
// search in. Widgets belong to one hub instance, so a pointer taken before freshHub has to be
// looked up again after it.
class HubButtonsJourney : public Journey {
 protected:
  void enterHub() { signInToHub(); }
  void freshHub() {
    // The wait compares pointers, not just the name: the hub being replaced is also called
    // mainView and would satisfy a search by name at once.
    ViewBase* fresh = app().enterScene("mainView", Value{{"showNav", false}});
    stepUntil([this, fresh] { return screen("mainView") == fresh; }, 60, "the hub");
    settle();
  }
  Widget* hubWidget(const char* name) const { return screen("mainView")->widget(name); }
};

TEST_F(HubButtonsJourney, TheActivityButtonReadsTheClaimRecordsBeforeItOpens) {
  enterHub();
  const Value records = role().attached("activity_reward_info");
  ASSERT_TRUE(records.present());
  // With a non-empty list from sign-in, the size check at the end can match only once something
  // has filled the records again.
  role().attach("activity_reward_info", Value::list());  // as stale as can be
  tap("btnAcitivity");
  stepUntil([this] { return screen("ActivityView") != nullptr; }, 120, "the activities");
  EXPECT_EQ(role().attached("activity_reward_info").size(), records.size());
}

TEST_F(HubButtonsJourney, TakingTheFirstTopUpGiftHidesItsButtonAndTheOthersCloseUp) {
  enterHub();
  ASSERT_TRUE(showing("btnFirstCharge"));
  // Taken while the gift button still stands there, as the last check needs the slot after that
  // button is hidden.
  const Vec2 firstSlot = hubWidget("btnFirstCharge")->position();
  tap("btnCharge");
  stepUntil([this] { return screen("ChargeView") != nullptr; }, 60, "the top-up screen");
  settle();
  auto* packages = screen("ChargeView")->widget<TableView>("listPanel");
  stepUntil([&] { return packages->cellAt(1) != nullptr; }, 60, "the packages");
  tap(packages->cellAt(1)->find<Widget>("imgBg"));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 400, "the pay alert");
  tap(screen("AlertView")->widget("btnClose"));
  settle();
  tap(screen("ChargeView")->widget("btnClose"));
  settle();
  // Paying alone must not hide the button; only taking the gift below does.
  EXPECT_TRUE(showing("btnFirstCharge")) << "the gift waits to be taken";

  tap("btnFirstCharge");
  stepUntil([this] { return screen("ActivityFirstChargeView") != nullptr; }, 60, "the gift");
  settle();
  tap("btn_get");
  closeRewardPopup();
  EXPECT_EQ((*role().getActivityRewardByCatalog(1))["sort"].integer(), 1);
  EXPECT_FALSE(hubWidget("btnFirstCharge")->visible());
  EXPECT_EQ(hubWidget("btnLoginReward")->position(), firstSlot) << "the next one moved up";
}

TEST_F(HubButtonsJourney, ChatLinesRunAlongTheTickerOneAfterAnother) {
  enterHub();
  EXPECT_FALSE(hubWidget("pnlChatroom")->visible());
  auto& chat = app().sharedProxy<ChatroomProxy>();
  chat.say(nullptr, "今晚攻城，速来！", 1);
  chat.say(nullptr, "收到", 1);
  settle();
  Widget* lines = hubWidget("view");
  stepUntil([&] { return !lines->children().empty(); }, 120, "the first line");
  EXPECT_TRUE(hubWidget("pnlChatroom")->visible());
  // At 30 steps a second this is 210 steps, one second past the six. The step has to come before
  // the wait, since a single child is also what the ticker holds before the second line enters.
  step(30 * 7);  // one line shows for six seconds before the next pushes it out
  stepUntil([&] { return lines->children().size() == 1; }, 60, "the first line gone");
  const auto* last = dynamic_cast<RichText*>(lines->children().back().get());
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->empty());
}

TEST_F(HubButtonsJourney, TheHallLockOpensOnceAtItsLevel) {
  enterHub();
  const int64_t hall = app().config().data()["open_level_limit_new"]["l_hall"].integer();
  const std::string key = "map_lock_" + std::to_string(role().getGUID());
  // One level short of the configured one, so a hall level of 12 would be tested at 11.
  role().setExp(hall - 1, 0);
  freshHub();
  Widget* button = hubWidget("btnHall");
  EXPECT_NE(button->childByTag(1001), nullptr) << "locked below its level";

  // The level is set before the event goes out, so a handler of RoleLevelUpOk reads the new one.
  role().setExp(hall, 0);
  role().events().dispatch(RoleLevelUpOk{});
  step(2);
  EXPECT_NE(button->childByTag(1001), nullptr) << "the lock plays its opening";
  stepUntil([&] { return button->childByTag(1001) == nullptr; }, 60, "the lock gone");
  EXPECT_EQ(app().settings().getString(key), std::to_string(hall));
  // The screen is looked up anew on each pass because a tap may have closed it, and the bound of
  // five ends the loop if it stays.
  for (int i = 0; i < 5 && screen("UnlockView") != nullptr; ++i) {
    tap(screen("UnlockView")->activePanel());
    settle();
  }
  freshHub();
  EXPECT_EQ(hubWidget("btnHall")->childByTag(1001), nullptr);
  tap("btnHall");
  stepUntil([this] { return screen("HallView") != nullptr; }, 120, "the hall");
}

}  // namespace
}  // namespace hm::test
