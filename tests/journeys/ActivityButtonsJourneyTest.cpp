// The activity panels whose one button leads elsewhere or makes one claim, and the diamond
// lottery, against the real local realm: the beta gift pays once, the arena, the time doors,
// the inn, the daily quests and the seven-day gift open from their panels (the doors only
// from their level, else a tip names it), the first top-up detail opens its gift, and a
// diamond lottery stage is paid in diamonds and pays its prize after the chest opens.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "journeys/ActivityPanelsJourney.h"

namespace hm::test {
namespace {

class ActivityButtonsJourney : public ActivityPanelsJourney {
 protected:
  bool betaPaid() {
    bool paid = false;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT 1 FROM beta_rewards WHERE guid = ?");
      st.with(role().getGUID());
      paid = st.step();
    });
    return paid;
  }
};

TEST_F(ActivityButtonsJourney, TheBetaGiftPaysOnceAndASecondPressIsRefused) {
  enterHub();
  openActivity("activity_beta");
  const int64_t stone = role().getStone();
  tap("btnChallenge");
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone + 300);
  EXPECT_TRUE(betaPaid());

  tap("btnChallenge");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the refusal");
  EXPECT_EQ(screen("GetItemsListView"), nullptr);
  tap(screen("AlertView")->widget("btnClose"));
  settle();
  EXPECT_EQ(role().getStone(), stone + 300) << "paid once";
}

TEST_F(ActivityButtonsJourney, TheArenaPanelOpensTheArena) {
  enterHub();
  openActivity("activity_arena");
  tap("btnChallenge");
  stepUntil([this] { return screen("ArenaView") != nullptr; }, 120, "the arena");
}

TEST_F(ActivityButtonsJourney, TheTimeDoorsOpenFromTheirPanelAtTheirLevel) {
  enterHub();
  openActivity("activity_door_double");
  tap("btnChallenge");
  stepUntil([this] { return screen("TimeDoorView") != nullptr; }, 120, "the time doors");
}

TEST_F(ActivityButtonsJourney, BelowTheDoorLevelTheTimeDoorPanelNamesTheLevel) {
  changeBeforeSignIn("UPDATE roles SET level = 12 WHERE guid = ?");
  signInAfterChanges();
  ASSERT_EQ(role().getLevel(), 12);
  openActivity("activity_door_double");
  tap("btnChallenge");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the tip");
  EXPECT_EQ(textOf("lblText"), "领主等级达到后开放：20");
  EXPECT_EQ(screen("TimeDoorView"), nullptr);
}

// The panels that only describe an activity lead to the screen where it is played.
TEST_F(ActivityButtonsJourney, TheInnTheDailyQuestsAndTheSevenDayGiftOpenFromTheirPanels) {
  enterHub();
  const struct {
    const char* activity;
    const char* screen;
  } leads[] = {{"activity_inn_discount", "InnView"},
               {"activity_quest_daily", "DailyActivityView"},
               {"activity_daily_login", "ActivityLoginSignView"}};
  for (const auto& lead : leads) {
    openActivity(lead.activity);
    tap("btnChallenge");
    stepUntil([&] { return screen(lead.screen) != nullptr; }, 120, lead.screen);
    settle();
    tap(screen(lead.screen)->widget("btnClose"));
    settle();
    tap(list()->widget("btnClose"));
    settle();
  }
}

TEST_F(ActivityButtonsJourney, TheFirstTopUpDetailOpensItsGift) {
  enterHub();
  openActivity("activity_first_charge");
  tap("btnChallenge");
  stepUntil([this] { return screen("ActivityFirstChargeView") != nullptr; }, 60, "the gift");
}

TEST_F(ActivityButtonsJourney, ADiamondLotteryStageIsPaidInDiamondsAndPaysAfterTheChestOpens) {
  enterHub();
  openActivity("activity_lottery_stone");
  const int64_t stone = role().getStone();
  EXPECT_EQ(textOf("lblReqStone"), "100");
  EXPECT_EQ(textOf("lblStone"), std::to_string(stone));
  tap("btnChallenge");
  step(3);
  EXPECT_EQ(screen("GetItemsListView"), nullptr) << "the popup waits for the chest";
  closeRewardPopup();
  const int64_t prize = role().getStone() - stone + 100;
  EXPECT_GE(prize, 100);
  EXPECT_LE(prize, 150);
  EXPECT_EQ(stored(101).sort, 1);
  EXPECT_EQ(textOf("lblReqStone"), "200") << "the next stage";
  EXPECT_EQ(textOf("lblStone"), std::to_string(role().getStone()));
  EXPECT_EQ(textOf("lblReq"), "VIP1");
}

}  // namespace
}  // namespace hm::test
