// The castle hub as a player meets it after signing in, against the real local realm: the
// panels show the saved role, buildings answer only on their opaque pixels and only to taps,
// a locked building says when it opens, and action points come back as the clock runs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/mainView.h"
#include "engine/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr int kBackdoor = 1;
constexpr int kTower = 12;

class HubJourney : public Journey {
 protected:
  void enterHub() {
    signIn(Save::veteran());
    stepUntil([this] { return hub() != nullptr; }, 600, "the hub");
    settle();
  }
  mainView* hub() const { return dynamic_cast<mainView*>(screen("mainView")); }
  HubPanorama& panorama() const { return hub()->panorama(); }

  // Back to a fresh hub with nothing over it, as a return from elsewhere would be.
  void freshHub() {
    ViewBase* fresh = app().enterScene("mainView", Value{{"showNav", false}});
    stepUntil([this, fresh] { return screen("mainView") == fresh; }, 60, "the hub");
    settle();
  }
  // A building brought into view and touched in its middle.
  void touchBuilding(int id) {
    ScrollView& surface = panorama().surface();
    surface.scrollToLeft();
    step(2);
    const float width = Director::instance().visibleSize().width;
    for (int i = 0; i < 40 && onBuilding(id).x > width * 0.6f; ++i) {
      surface.setOffset({surface.offset().x - 60, surface.offset().y});
      step();
    }
    // The opaque point nearest its centre, clear of the panels at the screen's edges.
    const Size visible = Director::instance().visibleSize();
    for (int ring = 0; ring < 15; ++ring) {
      const float r = static_cast<float>(ring) * 8;
      for (const Vec2 dir : {Vec2{0, 0}, Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1},
                             Vec2{1, 1}, Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}}) {
        const Vec2 at = onBuilding(id, {dir.x * r, dir.y * r});
        if (at.x < 140 || at.x > visible.width - 140 || at.y < 130 || at.y > visible.height - 110) {
          continue;
        }
        if (panorama().buildingAt(at, false) == id) return touch(at);
      }
    }
    ADD_FAILURE() << "building " << id << " shows no opaque point in view";
  }
  // A touch that goes down at `from`, moves by `by` in small steps and lifts.
  void touch(Vec2 from, Vec2 by = {}) {
    auto& director = Director::instance();
    director.injectTouch(TouchPhase::Began, director.worldToWindow(from));
    step();
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      const float f = static_cast<float>(i) / kSteps;
      director.injectTouch(TouchPhase::Moved,
                           director.worldToWindow({from.x + by.x * f, from.y + by.y * f}));
      step();
    }
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(from + by));
    step(2);
  }
  // A point of the building, as an offset from its centre, on the screen.
  Vec2 onBuilding(int id, Vec2 offset = {}) const {
    return panorama().buildingOnScreen(id) + offset;
  }
};

TEST_F(HubJourney, ThePanelsShowTheSavedRole) {
  enterHub();
  EXPECT_EQ(textOf("lblUserName"), "老练的领主");
  EXPECT_EQ(textOf("lblLevel"), "25");
  EXPECT_EQ(textOf("lblGold"), "486000");
  EXPECT_EQ(textOf("lblDiamond"), "2380");
  // The cap is the configured 60 plus the team level.
  EXPECT_EQ(textOf("lblStamina"), "85/85");
}

TEST_F(HubJourney, ActionPointsComeBackAsTheClockRuns) {
  enterHub();
  const int64_t start = app().config().now();
  role().setAP(80);
  role().setApStamp(start);
  clock().advanceSeconds(2 * 360 + 80);
  step(35);
  EXPECT_EQ(role().getAP(), 82);
  EXPECT_EQ(role().getApStamp(), start + 720);
  EXPECT_EQ(textOf("lblStamina"), "82/85");
  const int64_t left = start + int64_t{3} * 360 - app().config().now();
  ASSERT_GT(left, 60);
  const auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  EXPECT_EQ(hub()->actionPointCountdown(),
            "下一点体力恢复：" + two(left / 60) + ":" + two(left % 60));

  // Many intervals later the bar is full, and the next interval starts from that moment.
  clock().advanceSeconds(int64_t{10} * 360);
  step(35);
  EXPECT_EQ(role().getAP(), 85);
  EXPECT_NEAR(role().getApStamp(), app().config().now(), 2);
  EXPECT_EQ(hub()->actionPointCountdown(), "体力已满");
}

// Holding the action points shows the time to the next point beside them, counting down
// each second, until the finger lifts.
TEST_F(HubJourney, HoldingTheActionPointsShowsACountdownUntilLetGo) {
  enterHub();
  role().setAP(80);
  role().setApStamp(app().config().now() - 100);
  step(2);
  auto& director = Director::instance();
  const Vec2 at = director.worldToWindow(find("lblStamina")->worldBounds().center());
  director.injectTouch(TouchPhase::Began, at);
  step(2);
  ViewBase* tip = screen("FloatDetailView");
  ASSERT_NE(tip, nullptr) << "the countdown shows while held";
  EXPECT_EQ(screen("AlertView"), nullptr);
  const auto shown = [tip] { return dynamic_cast<FloatDetailView*>(tip)->text(); };
  const std::string first = shown();
  EXPECT_TRUE(first.starts_with("下一点体力恢复：04:")) << first;
  EXPECT_EQ(first, hub()->actionPointCountdown());
  clock().advanceSeconds(5);
  step(31);
  EXPECT_NE(shown(), first) << "it counts down while held";
  EXPECT_EQ(shown(), hub()->actionPointCountdown());
  director.injectTouch(TouchPhase::Ended, at);
  step(2);
  EXPECT_EQ(screen("FloatDetailView"), nullptr) << "and goes when let go";
}

// A plate names its building and stands over it, or beside it once moved clear of the
// buttons: a player touches the name, and the building answers.
TEST_F(HubJourney, APlateAnswersForItsBuilding) {
  enterHub();
  int shown = 0;
  for (const HubBuilding& building : HubPanorama::buildings()) {
    const Widget* plate = panorama().plate(building.id);
    if (!plate || !plate->visibleInTree()) continue;
    ++shown;
    EXPECT_EQ(panorama().buildingAt(plate->worldBounds().center(), false), building.id)
        << "the plate of building " << building.id;
  }
  EXPECT_GT(shown, 3);
  const Widget* gate = panorama().plate(kBackdoor);
  ASSERT_NE(gate, nullptr);
  touch(gate->worldBounds().center());
  settle();
  EXPECT_NE(screen("MainMapView"), nullptr) << "the gate's plate opens the world overview";
}

TEST_F(HubJourney, ABuildingAnswersATapOnItsOpaquePixelsButNotADrag) {
  enterHub();
  // The great gate stands in view at the start, where the first guide points.
  const Vec2 gate = onBuilding(kBackdoor);
  EXPECT_NEAR(gate.x, 328, 1);
  EXPECT_NEAR(gate.y, 379, 1);
  EXPECT_EQ(panorama().buildingAt({381, 368}, true), kBackdoor);

  // Above the gatehouse, between its towers, the picture is clear: nothing answers there,
  // beside the plate that stands on the battlements.
  const Rect plate = panorama().plate(kBackdoor)->worldBounds();
  const Vec2 clear = onBuilding(kBackdoor, {plate.width / 2 + 8, 80});
  ASSERT_FALSE(plate.contains(clear));
  EXPECT_EQ(panorama().buildingAt(clear, false), std::nullopt);
  touch(clear);
  EXPECT_EQ(app().storedView("MainMapView"), nullptr);

  // A horizontal slide of six points is a drag, even ending on the gate; a vertical one of
  // twenty is still a tap (below).
  touch(onBuilding(kBackdoor, {-3, 0}), {6, 0});
  EXPECT_EQ(app().storedView("MainMapView"), nullptr);

  // A tap opens the world overview.
  touch(onBuilding(kBackdoor, {53, 9}), {0, -20});
  stepUntil([this] { return app().storedView("MainMapView") != nullptr; }, 30, "the overview");
}

TEST_F(HubJourney, ALockedBuildingSaysWhenItOpens) {
  enterHub();
  panorama().surface().scrollToRight();
  step(2);
  touch(onBuilding(kTower));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the tip");
  EXPECT_EQ(textOf("lblText"), "领主等级达到后开放：30");
  EXPECT_EQ(app().storedView("TowerView"), nullptr);
}

TEST_F(HubJourney, ALevelUpAnnouncesWhatItUnlocksAndOpensTheBuilding) {
  enterHub();
  role().setExp(30, 0);
  role().events().dispatch(RoleLevelUpOk{});
  stepUntil([this] { return screen("UnlockView") != nullptr; }, 30, "the unlock notice");
  const std::string tower =
      app().texts().entry(TextTable::Tips, "UNLOCK_LIST")["l_tower"]["name"].text();
  ASSERT_FALSE(tower.empty());
  EXPECT_EQ(textOf("lblText"), "新功能开放：" + tower);
  tap(screen("UnlockView")->activePanel());
  stepUntil([this] { return screen("UnlockView") == nullptr; }, 30, "the notice closed");
  // The tower's plate lost its lock, and a tap now opens it.
  panorama().surface().scrollToRight();
  step(2);
  touch(onBuilding(kTower));
  stepUntil([this] { return screen("TowerView") != nullptr; }, 120, "the tower");
}

// Every building and button of the hub opens its own screen, the arena only once the realm
// has answered with the standing it shows.
TEST_F(HubJourney, EveryBuildingAndButtonOpensItsScreen) {
  enterHub();
  // Every level lock open.
  role().setExp(30, 0);
  // The commands answered, each marked with whether the arena screen was open by then.
  std::vector<std::pair<std::string, bool>> sent;
  link().setFault([this, &sent](const RemoteCall& call, CallResult&) {
    sent.emplace_back(call.target.substr(call.target.find('.') + 1),
                      app().storedView("ArenaView") != nullptr);
    return 0;
  });
  const auto opens = [&](const std::string& what, const char* view, const auto& touchIt) {
    SCOPED_TRACE(what);
    freshHub();
    touchIt();
    stepUntil([&] { return app().storedView(view) != nullptr; }, 120, view);
    settle();
  };
  struct ButtonCase {
    const char* widget;
    const char* view;
    bool mayHide = false;  // a reward button, gone once its rewards are all claimed
  };
  const ButtonCase buttons[] = {
      {"btnStoneShop", "StoneShopView"},
      {"btnStorage", "StorageView"},
      {"btnAuction", "MapShopView"},
      {"btnHall", "HallView"},
      {"btnDaily", "DailyActivityView"},
      {"btn_chatroom", "ChatroomView"},
      {"userInfoPanel", "SystemSetupView"},
      {"btnSign", "MonthSignedView"},
      {"btnAcitivity", "ActivityView"},
      {"btnMail", "MailView"},
      {"btnFirstCharge", "ActivityFirstChargeView", true},
      {"btnLoginReward", "ActivityLoginSignView", true},
      {"btnInvite", "RecruitView", true},
      {"btnChargeHero", "ActivityChargeHeroView", true},
      {"btn_add_gold", "buyGoldView"},
      {"btn_add_diamond", "ChargeView"},
      {"btn_add_stamina", "buyStaminaView"},
      {"btnCharge", "ChargeView"},
      {"btnMercenary", "HerosView"},
      {"btnInn", "InnView"},
      {"btnBattle", "MainMapView"},
      {"btnQuestion", "QuestView"},
  };
  // The activity screens are not built yet: their buttons are left out, by name, until they are.
  std::vector<std::string> unbuilt;
  for (const ButtonCase& button : buttons) {
    if (!ScreenRegistry::find(button.view)) {
      unbuilt.push_back(button.view);
      continue;
    }
    freshHub();
    if (button.mayHide && !showing(button.widget)) continue;
    opens(button.widget, button.view, [&] { tap(button.widget); });
  }
  for (const std::string& view : unbuilt) std::cout << "not built yet: " << view << "\n";
  const std::pair<int, const char*> buildings[] = {
      {1, "MainMapView"}, {3, "ArenaView"},  {4, "MeltingView"}, {5, "TimeDoorView"},
      {6, "LadderView"},  {7, "GuildView"},  {8, "ShopView"},    {10, "SocietyView"},
      {11, "InnView"},    {12, "TowerView"},
  };
  for (const auto& [id, view] : buildings) {
    opens("building " + std::to_string(id), view, [&, building = id] {
      sent.clear();
      touchBuilding(building);
    });
    if (id == 3) {
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.front().first, "arena.info");
      EXPECT_FALSE(sent.front().second) << "the standing is answered before the screen opens";
    }
  }
  link().setFault({});
}

// The driver touches only what a player can: a button moved out of the window cannot be tapped,
// and the attempt opens nothing.
TEST_F(HubJourney, ATapOnAButtonOutsideTheWindowFails) {
  enterHub();
  Widget* mail = find("btnMail");
  ASSERT_NE(mail, nullptr);
  const Size visible = Director::instance().visibleSize();
  mail->setPosition({mail->position().x + visible.width * 2, mail->position().y});
  ::testing::TestPartResultArray failures;
  {
    const ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    tap(mail);
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("outside the window"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
  settle();
  EXPECT_EQ(app().storedView("MailView"), nullptr);
}

// The mailbox, the top-up packages, the melting house and the guild load before their screen
// shows: when the realm refuses the load, the refusal's tip shows and no screen stays open.
TEST_F(HubJourney, AFailedLoadOpensNoScreenAndShowsTheTip) {
  enterHub();
  role().setExp(30, 0);
  link().setFault([](const RemoteCall& call, CallResult& result) {
    for (const char* refused :
         {".mail.getList", ".charge.getList", ".equip.melting_info", ".guild.getInfo"}) {
      if (!call.target.ends_with(refused)) continue;
      Value message = result.reply["message"];
      message.set("retval", Value{{"errorno", 2801}, {"msg", "稍后再试"}});
      result.reply.set("message", std::move(message));
    }
    return 0;
  });
  const auto refusedOpens = [&](const std::string& what, const char* view, const auto& touchIt) {
    SCOPED_TRACE(what);
    freshHub();
    touchIt();
    stepUntil([&] { return screen("AlertView") != nullptr; }, 120, "the refusal's tip");
    step(30);
    settle();
    EXPECT_EQ(app().storedView(view), nullptr);
    if (ViewBase* tip = screen("AlertView")) tip->close();
    settle();
  };
  refusedOpens("btnMail", "MailView", [&] { tap("btnMail"); });
  refusedOpens("btnCharge", "ChargeView", [&] { tap("btnCharge"); });
  refusedOpens("btn_add_diamond", "ChargeView", [&] { tap("btn_add_diamond"); });
  refusedOpens("building 4", "MeltingView", [&] { touchBuilding(4); });
  // The guild screen waits, unseen, for the player's guild: a refused load leaves no blank layer.
  refusedOpens("building 7", "GuildView", [&] { touchBuilding(7); });
  link().setFault({});
  // Loaded, each opens; the mail screen's own load of the list opens no second one.
  freshHub();
  tap("btnMail");
  stepUntil([&] { return app().storedView("MailView") != nullptr; }, 120, "the mailbox");
  settle();
  const ViewBase* opened = app().storedView("MailView");
  step(10);
  settle();
  EXPECT_EQ(app().storedView("MailView"), opened) << "one mail screen";
}

// Entering the hub plainly on a day not yet signed brings up the month's calendar; a return
// with data does not, and robberies suffered meanwhile are reported once.
TEST_F(HubJourney, APlainEntryOffersTheCalendarAndReportsRobberies) {
  enterHub();
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE roles SET sign = '' WHERE guid = ?").with(guid).run();
  });
  role().mutableRecord().set("sign", "");
  app().enterScene("mainView", Value::record());
  step(30);
  settle();
  EXPECT_EQ(screen("MonthSignedView"), nullptr) << "a return with data is not offered it";
  app().enterScene("mainView");
  stepUntil([this] { return screen("MonthSignedView") != nullptr; }, 60, "the calendar");

  role().attach(
      "rob_log_show",
      Value::list({Value{{"d_name", "夜行者"}, {"type", 1}, {"level", 20}, {"stamp", 0}}}));
  app().enterScene("mainView", Value{{"showNav", false}});
  stepUntil([this] { return screen("RobResultLogView") != nullptr; }, 60, "the robbery report");
  EXPECT_TRUE(role().attached("rob_log_show").empty());
  app().enterScene("mainView", Value{{"showNav", false}});
  step(30);
  EXPECT_EQ(screen("RobResultLogView"), nullptr) << "reported once";
}

// A fight of the arena returns to the hub, which asks for the standing and reopens the arena.
TEST_F(HubJourney, AnArenaFightReturnsToTheArena) {
  enterHub();
  std::vector<std::string> sent;
  link().setFault([&sent](const RemoteCall& call, CallResult&) {
    sent.push_back(call.target.substr(call.target.find('.') + 1));
    return 0;
  });
  app().enterScene("mainView", Value{{"type", "typeArena"}, {"retval", Value::record()}});
  stepUntil([this] { return app().storedView("ArenaView") != nullptr; }, 120, "the arena");
  EXPECT_NE(std::find(sent.begin(), sent.end(), "arena.info"), sent.end());
  link().setFault({});
}

}  // namespace
}  // namespace hm::test
