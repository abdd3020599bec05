// The month calendar and gift codes against the real local realm: today's cell signs in and
// pays, a VIP day is claimed a second time by a player of that VIP level and then closes, and
// a gift code pays once while a second try is refused and changes nothing.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

class ActivityJourney : public Journey {
 protected:
  void enterHub() { signInToHub(); }
  void tapCell(int day) {
    ViewBase* calendar = screen("MonthSignedView");
    ASSERT_NE(calendar, nullptr);
    tap(calendar->widget("cell" + std::to_string(day))->find<Widget>("imgBg"));
    settle();
  }
};

TEST_F(ActivityJourney, TheCalendarSignsTodayAndAVipDayTwice) {
  const std::string yesterday = std::to_string(clock().nowSeconds() - 86400);
  enterHub();
  // Yesterday the first day was signed; today is the second, a VIP 1 day.
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE roles SET sign = ? WHERE guid = ?")
        .with("1 0 " + yesterday, role().getGUID())
        .run();
  });
  role().mutableRecord().set("sign", "1 0 " + yesterday);
  tap("btnSign");
  stepUntil([this] { return screen("MonthSignedView") && find("cell2"); }, 60, "the calendar");
  const int64_t stone = role().getStone();

  tapCell(2);
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone + 20);
  EXPECT_EQ(savedRoleText("sign").substr(0, 4), "2 1 ");
  EXPECT_TRUE(find("cell2")->find<Widget>("imgSign")->visibleInTree());

  tapCell(2);  // the second claim: the veteran is VIP 2
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone + 40);
  EXPECT_EQ(savedRoleText("sign").substr(0, 4), "2 0 ");

  tapCell(2);  // closed now: nothing is sent
  EXPECT_EQ(screen("GetItemsListView"), nullptr);
  EXPECT_EQ(role().getStone(), stone + 40);
  // A signed day's seal leaves the day's count readable.
  const Widget* seal = find("cell1")->find<Widget>("imgSignedMark_1");
  EXPECT_TRUE(seal->visibleInTree());
  const Widget* count = find("cell1")->find<Widget>("lblAmount");
  EXPECT_FALSE(seal->worldBounds().intersects(count->worldBounds()));
}

TEST_F(ActivityJourney, AGiftCodeWorksOnce) {
  enterHub();
  tap("userInfoPanel");
  stepUntil([this] { return screen("SystemSetupView") != nullptr; }, 30, "the settings");
  const int64_t stone = role().getStone();
  const auto redeem = [this] {
    tap("btnCDKey");
    stepUntil([this] { return screen("CdkeyView") != nullptr; }, 30, "the gift-code dialog");
    type("tfCDkey", "HEARTH2027");
    tap("btnOk");
    settle();
  };
  redeem();
  closeRewardPopup();
  EXPECT_EQ(screen("CdkeyView"), nullptr);
  EXPECT_EQ(role().getStone(), stone + 200);

  redeem();
  EXPECT_NE(screen("CdkeyView"), nullptr);
  EXPECT_EQ(screen("GetItemsListView"), nullptr);
  EXPECT_EQ(role().getStone(), stone + 200);
}

}  // namespace
}  // namespace hm::test
