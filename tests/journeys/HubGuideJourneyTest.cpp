// The tutorial overlay over the hub, against the real realm: its spotlight leaves a 100-point
// hole around the spot, a step waits for the screen the player opens (not for one that opens
// by itself), a failed call saves what the rest of the guide would have saved and lets go,
// and every point the hub's guides name lands on its control.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/battle/GuideValues.h"
#include "app/views/guide/NavHelpView.h"
#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/mainView.h"
#include "engine/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "support/Journey.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

class HubGuideJourney : public Journey {
 protected:
  void enterHub() { signInToHub(); }
  NavHelpProxy& guide() const { return app().sharedProxy<NavHelpProxy>(); }
  NavHelpView* overlay() const { return dynamic_cast<NavHelpView*>(screen("NavHelpView")); }
  mainView* hub() const { return dynamic_cast<mainView*>(screen("mainView")); }
  void play(Value steps) {
    guide().setData(Value::list({Value{{"viewName", "NavHelpView"}, {"dialogue", steps}}}));
    guide().showNext();
    stepUntil([this] { return overlay() != nullptr; }, 30, "the overlay");
  }
  Rect panel(std::string_view name) const {
    Widget* found = overlay()->activePanel()->find<Widget>(name);
    return {found->position().x, found->position().y, found->contentSize().width,
            found->contentSize().height};
  }
  void storeNav(int64_t nav) {
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("UPDATE roles SET nav = ? WHERE guid = ?").with(nav, guid).run();
    });
    role().setNav(nav);
  }
};

Value spot(float x, float y, Value extra = Value::record()) {
  extra.set("pt", Value::list({x, y}));
  return Value{{"circle", std::move(extra)}};
}

Value line(const char* text, int dir = 1) {
  return Value{
      {"dialogue", Value{{"text", text},
                         {"touch", true},
                         {"hero", Value{{"name", "艾拉"}, {"skin", "Simple"}, {"dir", dir}}}}}};
}

TEST_F(HubGuideJourney, TheSpotlightLeavesAHoleAndWaitsForTheScreenThePlayerOpens) {
  enterHub();
  play(Value::list({spot(300, 200, Value{{"eventCatch", "VIEW_OPEN"}}), line("欢迎回来"),
                    line("向右看", 2), Value{{"close", true}}}));
  const Size screenSize = overlay()->activePanel()->contentSize();
  const float w = screenSize.width, h = screenSize.height;
  EXPECT_EQ(overlay()->nextStep(), 2u);
  const Rect top = panel("pnlTop"), right = panel("pnlRight"), bottom = panel("pnlBottom"),
             left = panel("pnlLeft");
  EXPECT_EQ((Size{top.width, top.height}), (Size{w, h - 250}));
  EXPECT_EQ(top.y, 250);
  EXPECT_EQ((Size{right.width, right.height}), (Size{w - 350, h}));
  EXPECT_EQ(right.x, 350);
  EXPECT_EQ((Size{bottom.width, bottom.height}), (Size{w, 150}));
  EXPECT_EQ((Size{left.width, left.height}), (Size{250, h}));

  // Screens that open by themselves, another overlay and the stage dialog do not count.
  for (const char* view : {"MarqueeView", "NavHelpView", "MapDungeonView"}) {
    app().announceGuideEvent("VIEW_OPEN", Value{{"viewName", view}});
    step();
    EXPECT_EQ(overlay()->nextStep(), 2u) << view;
  }
  // The player's own screen does: the line follows, and each speaker stands on its side.
  app().showModal("LanguagesListView");
  step(2);
  EXPECT_EQ(overlay()->nextStep(), 3u);
  EXPECT_TRUE(showing("pnlDialgoue"));
  EXPECT_EQ(textOf("lblText"), "欢迎回来");
  EXPECT_TRUE(showing("pnlHeroLeft"));
  EXPECT_FALSE(showing("pnlHeroRight"));
  tap("pnlDialgoue");
  EXPECT_EQ(textOf("lblText"), "向右看");
  EXPECT_TRUE(showing("pnlHeroRight"));
  EXPECT_FALSE(showing("pnlHeroLeft"));
  tap("pnlDialgoue");
  stepUntil([this] { return overlay() == nullptr; }, 30, "the overlay closed");
  EXPECT_EQ(guide().getView(), nullptr);
  EXPECT_FALSE(guide().isViewVisible());
}

TEST_F(HubGuideJourney, AFailedCallSavesAndAnnouncesWhatTheRestOfTheGuideWouldHave) {
  enterHub();
  storeNav(0);
  int resumed = 0;
  Lifetime listening;
  guide().events().onNamed(listening, "CREATE_ROLE_VIEW_RESUME",
                           [&](const NamedEvent&) { ++resumed; });
  Value steps =
      Value::list({spot(480, 320, Value{{"fake", true}}),
                   Value{{"save", Value{{"type", 1}}},
                         {"circle", Value{{"pt", Value::list({480, 320})}, {"fake", true}}}},
                   spot(480, 320, Value{{"eventCatch", "NEVER_COMES"}})});
  for (int i = 4; i <= 10; ++i) {
    Value step = spot(480, 320, Value{{"eventCatch", "NEVER_COMES"}});
    if (i == 6) step.set("save", Value{{"type", 3}});
    if (i == 8) step.set("eventName", "CREATE_ROLE_VIEW_RESUME");
    if (i == 10) step.set("save", 8);
    steps.push(step);
  }
  play(steps);
  tap("pnlCenter");
  tap("pnlCenter");
  settle();
  EXPECT_EQ(overlay()->nextStep(), 4u);
  EXPECT_EQ(savedRole("nav"), 1);

  app().announceGuideEvent("HTTP_CONNECT_ERROR");
  settle();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(resumed, 1) << "role creation and paused fights hear the end of the guide";
  EXPECT_EQ(savedRole("nav"), 1 | 1 << 2 | 1 << 7);
  EXPECT_FALSE(guide().isViewVisible());
}

TEST_F(HubGuideJourney, ANewLordMeetsTheInnGuideBeforeAnyReturnDataIsReplayed) {
  enterHub();
  storeNav(718);  // every guide but the inn's
  app().enterScene("mainView",
                   Value{{"window_list", Value::list({Value{{"window", "LanguagesListView"}}})}});
  stepUntil([this] { return overlay() != nullptr; }, 60, "the inn guide");
  step(3);
  EXPECT_EQ(screen("LanguagesListView"), nullptr);
  const Rect inn = find("btnInn")->worldBounds();
  const Vec2 at = overlay()->spotOnScreen();
  EXPECT_TRUE(inn.contains(at)) << at.x << "," << at.y;
  EXPECT_TRUE(showing("pnlNpc"));
  // The hint sits beside its finger, over the ring: just over it, or as near above it as the
  // hub's words leave clear (the plates over the buildings), at any screen width.
  const Rect bubble = find("pnlNpc")->worldBounds();
  EXPECT_TRUE(bubble.x <= at.x && at.x <= bubble.right()) << bubble.x << " " << at.x;
  EXPECT_GT(bubble.y, at.y);
  EXPECT_LT(bubble.y - at.y, 3 * GuideHole::kHalf) << bubble.y << " " << at.y;

  // A language change refreshes the hub and starts nothing new.
  guide().clearView();
  overlay()->close();
  step(2);
  hub()->update(Value{{"showNav", false}});
  step(3);
  EXPECT_EQ(overlay(), nullptr);
}

// Where the hub's guides point, and the control that must be there.
struct GuidePoint {
  const char* guide;
  size_t step;         // from 1
  const char* widget;  // a hub widget, or nullptr for building `building`
  int building = 0;
};

TEST_F(HubGuideJourney, EveryPointTheHubsGuidesNameLandsOnItsControl) {
  enterHub();
  const GuidePoint points[] = {
      {"Inn", 1, "btnInn"},
      {"Inn", 18, nullptr, 1},
      {"EquipLevelUp", 3, "btnMercenary"},
      {"EquipStarUp", 3, "btnMercenary"},
      {"HeroLevelUp", 3, "btnMercenary"},
      {"SkillLevelUp", 3, "btnMercenary"},
      {"Chip2Hero", 4, "btnMercenary"},
  };
  const GuideScript& script = role().data().content->guides();
  const Size visible = Director::instance().visibleSize();
  for (const GuidePoint& point : points) {
    const GuideEntry* entry = script.guide(point.guide);
    ASSERT_NE(entry, nullptr) << point.guide;
    ASSERT_LE(point.step, entry->dialogue.size()) << point.guide;
    const GuideStep& step = entry->dialogue[point.step - 1];
    ASSERT_TRUE(step.circle) << point.guide << " step " << point.step << " points at nothing";
    const Vec2 at{static_cast<float>(step.circle->pt.x.evaluate({visible.width, visible.height})),
                  static_cast<float>(step.circle->pt.y.evaluate({visible.width, visible.height}))};
    const Vec2 world = hub()->activePanel()->toWorld(at);
    if (point.widget) {
      Widget* control = find(point.widget);
      ASSERT_NE(control, nullptr) << point.widget;
      EXPECT_TRUE(control->worldBounds().contains(world))
          << point.guide << " step " << point.step << " points at (" << at.x << ", " << at.y
          << "), off " << point.widget;
    } else {
      EXPECT_EQ(hub()->panorama().buildingAt(world, true), point.building)
          << point.guide << " step " << point.step << " points at (" << at.x << ", " << at.y
          << "), off building " << point.building;
    }
  }
}

// The first visit of the arena and of the tower brings their guide up; it points at the
// line-up button, and opening the line-up lets it go. The next visit shows none.
TEST_F(HubGuideJourney, TheFirstVisitGuidesPointAtTheLineUpAndLetGoWhenItOpens) {
  enterHub();
  role().setExp(30, 0);  // the tower opens at 30
  ViewBase* fresh = app().enterScene("mainView", Value{{"showNav", false}});
  stepUntil([this, fresh] { return screen("mainView") == fresh; }, 60, "the hub");
  settle();
  const struct {
    int building;
    const char* view;
  } visits[] = {{3, "ArenaView"}, {12, "TowerView"}};
  auto& director = Director::instance();
  const auto touch = [&](Vec2 at) {
    director.injectTouch(TouchPhase::Began, director.worldToWindow(at));
    step();
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(at));
    step(2);
  };
  for (const auto& visit : visits) {
    for (int time = 1; time <= 2; ++time) {
      auto& surface = hub()->panorama().surface();
      if (visit.building == 3) {
        surface.scrollToLeft();
      } else {
        surface.scrollToRight();
      }
      step(2);
      touch(hub()->panorama().buildingOnScreen(visit.building));
      stepUntil([&] { return screen(visit.view) != nullptr; }, 120, visit.view);
      settle();
      if (time == 2) {
        EXPECT_EQ(overlay(), nullptr) << visit.view << ": the guide is shown once";
        tap(screen(visit.view)->widget("btnClose"));
        settle();
        continue;
      }
      stepUntil([this] { return overlay() != nullptr && overlay()->spotlit(); }, 60, "the guide");
      step(3);
      const Vec2 spot = overlay()->spotOnScreen();
      Widget* troop = screen(visit.view)->widget("btnTroop");
      EXPECT_TRUE(troop->worldBounds().contains(spot))
          << visit.view << ": the guide points at (" << spot.x << ", " << spot.y
          << "), off the line-up button";
      touch(spot);
      stepUntil([this] { return screen("TroopView") != nullptr; }, 120, "the line-up");
      stepUntil([this] { return overlay() == nullptr; }, 60, "the guide let go");
      settle();
      tap(screen("TroopView")->widget("btnClose"));
      settle();
      tap(screen(visit.view)->widget("btnClose"));
      settle();
    }
  }
}

// A challenge map's stage list, opened by name as the item guide opens it: its first visit
// points at its line-up button too.
TEST_F(HubGuideJourney, TheStageListsFirstVisitGuidePointsAtItsLineUp) {
  enterHub();
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, 5)")
        .with(guid)
        .run();
    context.store
        .prepare(
            "INSERT OR REPLACE INTO map_points (guid, catalog, map_id, type, star, open, data, "
            "data2) VALUES (?, 5, 9, 7, '', 0, '', '')")
        .with(guid)
        .run();
  });
  app().showModal("GladiatorArenaView",
                  Value{{"window", "mainView"}, {"catalog", 5}, {"mapid", 9}});
  settle();
  stepUntil([this] { return overlay() != nullptr && overlay()->spotlit(); }, 60, "the guide");
  step(3);
  const Vec2 spot = overlay()->spotOnScreen();
  EXPECT_TRUE(screen("GladiatorArenaView")->widget("btnTroop")->worldBounds().contains(spot))
      << "the guide points at (" << spot.x << ", " << spot.y << "), off the line-up button";
}

// Over a screen crowded with words, a hint's bubble leaves its place over the ring for the
// nearest place that covers none of them: the inn guide's gold draw, at every window shape.
TEST_F(HubGuideJourney, AHintsBubbleCoversNoneOfTheWordsOfTheScreenUnderIt) {
  enterHub();
  const GuideEntry* inn = role().data().content->guides().guide("Inn");
  ASSERT_NE(inn, nullptr);
  const Value guideSteps = guideEntryValue(*inn)["dialogue"];
  Value gold;
  for (const Value& step : guideSteps.items()) {
    if (step["circle"]["eventCatch"].text() == "INN_HERO_HIRE_GOLD1") gold = step;
  }
  ASSERT_TRUE(gold.present()) << "the inn guide points at the gold draw";
  for (const Size shape : {Size{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                 std::to_string(static_cast<int>(shape.height)));
    Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                         static_cast<int>(shape.height));
    app().showModal("InnView", Value::record());
    settle();
    ViewBase* innView = screen("InnView");
    ASSERT_NE(innView, nullptr);
    play(Value::list({gold}));
    step(2);
    const Widget* bubble = overlay()->widget("pnlNpc");
    ASSERT_TRUE(bubble->visibleInTree());
    const Rect over = bubble->worldBounds();
    EXPECT_TRUE(inTheWindow(*bubble));
    int words = 0;
    std::function<void(const Node&)> check = [&](const Node& node) {
      if (!node.visible()) return;
      if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->text().empty()) {
        ++words;
        EXPECT_FALSE(text->worldBounds().intersects(over)) << "the hint covers " << text->text();
      }
      for (const auto& child : node.children()) check(*child);
    };
    check(*innView);
    EXPECT_GT(words, 10) << "the inn shows its cards";
    overlay()->close();
    innView->close();
    settle();
  }
}

}  // namespace
}  // namespace hm::test
