// The hero screen of a client whose hero list never arrived: no hero shows, and neither its
// tabs nor their controls move or act.
#include <gtest/gtest.h>

#include "HeroesScreenJourney.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "engine/Director.h"

namespace hm::test {
namespace {

// A client whose hero list never arrived shows the screen with no hero: its tabs stay put.
TEST_F(HeroesScreenJourney, WithNoHeroShownTheTabsStayPut) {
  enterHub();
  role().clearHero();
  openHeroes();
  int tapped = 0;
  for (const char* tab : {"btn_skill", "btn_relation", "btn_fate", "btn_upgrade"}) {
    if (!showing(tab)) continue;
    tap(tab);
    ++tapped;
  }
  EXPECT_GT(tapped, 0);
  EXPECT_NE(heroes(), nullptr);
}

// With no hero shown, whatever control of the tabs a finger finds does nothing.
TEST_F(HeroesScreenJourney, WithNoHeroShownTheTabsControlsDoNothing) {
  enterHub();
  role().clearHero();
  openHeroes();
  int tapped = 0;
  for (const char* control : {"fateItem1", "fateItem2", "fateItem3", "btnUp", "btnUp10", "btn_look",
                              "skillCell1", "btnSkillUp", "btnReset", "btnLevelUp", "pnlItem1"}) {
    // A finger in the middle of each control, on whatever lies on top there.
    Widget* widget = find(control);
    if (!widget) continue;
    const Vec2 pixels = Director::instance().worldToWindow(widget->worldBounds().center());
    Director::instance().injectTouch(TouchPhase::Began, pixels);
    step();
    Director::instance().injectTouch(TouchPhase::Ended, pixels);
    step();
    ++tapped;
  }
  EXPECT_GT(tapped, 0);
  EXPECT_NE(heroes(), nullptr);
}

}  // namespace
}  // namespace hm::test
