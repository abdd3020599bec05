// Topping up against the real local realm, which pays each order itself: one alert, the
// diamonds credited once however many verifications and heartbeats report the order, the VIP
// bar and level move, and a restart shows the same balances. Through a payment service that
// answers later: a cancelled payment credits nothing, and a late one arrives by heartbeat.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/views/shop/ChargeView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "platform/ScriptedBridge.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "realm/commands/ChargeOrders.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr int kHeartbeatFrames = 6 * 30;  // a little over one heartbeat interval

class ChargeJourney : public Journey {
 protected:
  void enterHub() { signInToHub(); }
  // The hub's top-up button, up to the packages on screen.
  void openTopUp() {
    tap("btnCharge");
    stepUntil([this] { return charge() && !charge()->packages().empty(); }, 60, "the packages");
    settle();
  }
  bool alerting() const { return screen("AlertView") != nullptr; }
  ChargeView* charge() const { return dynamic_cast<ChargeView*>(screen("ChargeView")); }

  std::string lastOrder() {
    std::string id;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(
          "SELECT orderid FROM charge_orders WHERE guid = ? ORDER BY stamp DESC, rowid DESC");
      st.with(role().getGUID());
      if (st.step()) id = st.text(0);
    });
    return id;
  }
  // The pay alert, once: closed by its button.
  void closePayAlert() {
    stepUntil([this] { return alerting(); }, kHeartbeatFrames * 2, "the pay alert");
    tap("btnClose");
    step(3);
    EXPECT_FALSE(alerting());
  }
};

TEST_F(ChargeJourney, AnOrderIsCreditedOnceAndSurvivesARestart) {
  enterHub();
  openTopUp();
  const int64_t stone = role().getStone();
  EXPECT_EQ(role().getVip(), 2);
  EXPECT_EQ(textOf("lblVipExp"), "220/300");

  tapInRow(1, "imgBg");  // 300 diamonds, with the first top-up's 300 more
  settle();
  closePayAlert();
  EXPECT_EQ(role().getStone(), stone + 600);
  EXPECT_EQ(savedRole("stone"), stone + 600);
  EXPECT_EQ(role().getVip(), 4);
  EXPECT_EQ(textOf("lblVipExp"), "520/1000");
  EXPECT_EQ(charge()->payFirst().substr(0, 3), "010");

  // Heartbeats and a second verification bring no second credit.
  step(kHeartbeatFrames * 2);
  EXPECT_FALSE(alerting());
  EXPECT_EQ(role().getStone(), stone + 600);
  EXPECT_EQ(bridge().callsTo("invokePlatformPayMethod").size(), 1u);

  signInAgain();
  EXPECT_EQ(role().getStone(), stone + 600);
  EXPECT_EQ(role().getVip(), 4);
}

// The cards' lines break where the text says, never inside a line: no word is left alone
// on a line of its own in the narrow column.
TEST_F(ChargeJourney, EachCardLineFitsItsColumn) {
  enterHub();
  openTopUp();
  auto* list = dynamic_cast<TableView*>(find("listPanel"));
  ASSERT_NE(list, nullptr);
  size_t checked = 0;
  for (size_t index = 0; index < charge()->packages().size(); ++index) {
    TableCell* cell = list->cellAt(index);
    if (!cell) continue;
    const auto* line = cell->find<Text>("lblName");
    SCOPED_TRACE(line->text());
    const auto breaks = std::count(line->text().begin(), line->text().end(), '\n');
    EXPECT_EQ(line->lineCount(), breaks + 1);
    ++checked;
  }
  EXPECT_GE(checked, 6u);
}

TEST_F(ChargeJourney, ACancelledPaymentCreditsNothingAndALateOneArrivesByHeartbeat) {
  enterHub();
  realm().transact([&](realm::CommandContext& context) {
    realm::setPaysThroughPlatform(context, role().getGUID());
  });
  openTopUp();
  const int64_t stone = role().getStone();

  tapInRow(0, "imgBg");
  settle();
  const std::string order = lastOrder();
  ASSERT_FALSE(order.empty());
  ASSERT_TRUE(bridge().finishCall("invokePlatformPayMethod",
                                  {Value("{\"errono\": 1, \"orderId\": \"" + order + "\"}")}));
  step(kHeartbeatFrames);
  EXPECT_FALSE(alerting());
  EXPECT_EQ(role().getStone(), stone);
  EXPECT_EQ(savedRole("stone"), stone);

  // The payment service reports the order paid later; the heartbeat brings it, once.
  realm().transact([&](realm::CommandContext& context) { realm::markOrderPaid(context, order); });
  closePayAlert();
  EXPECT_EQ(role().getStone(), stone + 60);
  step(kHeartbeatFrames * 2);
  EXPECT_FALSE(alerting());
  EXPECT_EQ(role().getStone(), stone + 60);
  EXPECT_EQ(savedRole("stone"), stone + 60);
}

}  // namespace
}  // namespace hm::test
