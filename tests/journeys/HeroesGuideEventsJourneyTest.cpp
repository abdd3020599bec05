// The tutorial waits for the hero and equipment screens' guide events, and one that is
// announced twice can move it on by two steps: each touch announces each of its events once,
// and nothing more. A refine, in particular, redraws the slot strip and the attributes and
// leaves the equipment tab and its panel where they are.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HeroesScreenJourney.h"
#include "app/frame/AppBase.h"
#include "app/frame/ProxyBase.h"
#include "app/models/Equip.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/heroes/HeroEquipTab.h"
#include "base/Events.h"
#include "base/Lifetime.h"
#include "engine/ui/Text.h"

namespace hm::test {
namespace {

constexpr const char* kHeroEvents[] = {
    "HERO_LIST_VIEW_OPEN",
    "SHOW_ALL_HERO_LIST",
    "HERO_DETAIL_VIEW_OPEN",
    "HERO_DETAIL_VIEW_CLOSE",
    "SHOW_EQUIP_LIST_SUCCESS",
    "HERO_DETAIL_SHOW_EQUIPMENT_DETAIL",
    "SHOW_EQUIP_UPGRADE_SUCCESS",
    "HERO_DETAIL_EQUIPMENT_STAGE_UP",
    "EQUIP_CHANGE_SUCCESS",
    "HERO_DETAIL_SHOW_SKILLS_DETAIL",
    "HERO_DETAIL_SHOW_UPGRADE_DETAIL",
    "SHOW_FATE_SUCCESS",
};

struct Step {
  std::string what;
  std::function<void()> act;
  std::map<std::string, int> announced;  // every other event of the list: not at all
};

class HeroesGuideEventsJourney : public HeroesScreenJourney {
 protected:
  void listenToGuide() {
    auto& guide = app().createProxy("NavHelpProxy", true)->events();
    for (const char* name : kHeroEvents) {
      guide.onNamed(tally_, name, [this, name](const NamedEvent&) { ++counts_[name]; });
    }
  }
  void play(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      counts_.clear();
      s.act();
      for (const char* name : kHeroEvents) {
        const auto expected = s.announced.find(name);
        EXPECT_EQ(counts_[name], expected == s.announced.end() ? 0 : expected->second)
            << name << " after " << s.what;
      }
    }
  }

  // A touch on a widget, with the frame after it.
  std::function<void()> touch(std::string name) {
    return [this, name = std::move(name)] {
      tap(name);
      step(2);
    };
  }

  Lifetime tally_;
  std::map<std::string, int> counts_;
};

TEST_F(HeroesGuideEventsJourney, EachTouchAnnouncesEachOfItsEventsOnce) {
  enterHub();
  giveItem(2001, 50);
  listenToGuide();
  int refined = 0;
  play({
      {"opening the hero screen",
       [this] { openHeroes(); },
       {{"HERO_LIST_VIEW_OPEN", 1},
        {"HERO_DETAIL_VIEW_OPEN", 1},
        {"HERO_DETAIL_SHOW_SKILLS_DETAIL", 1}}},
      {"the catalog of all heroes", touch("btn_team_5"), {{"SHOW_ALL_HERO_LIST", 1}}},
      {"selecting a hero",
       [this] { selectHero(kGearedHero); },
       {{"HERO_DETAIL_VIEW_OPEN", 1}, {"HERO_DETAIL_SHOW_SKILLS_DETAIL", 1}}},
      {"the stage-up tab", touch("btn_upgrade"), {{"HERO_DETAIL_SHOW_UPGRADE_DETAIL", 1}}},
      {"the fates tab", touch("btn_fate"), {{"SHOW_FATE_SUCCESS", 1}}},
      {"a worn slot",
       touch("equip1"),
       {{"SHOW_EQUIP_LIST_SUCCESS", 1}, {"HERO_DETAIL_SHOW_EQUIPMENT_DETAIL", 1}}},
      {"the refine button", touch("btnUpgradeEquip"), {{"SHOW_EQUIP_UPGRADE_SUCCESS", 1}}},
      {"a refine",
       [this, &refined] {
         tap("btnOk");
         settleCalls();
         refined = heroes()->hero()->getEquip(1)->getStage();
       },
       {{"SHOW_EQUIP_UPGRADE_SUCCESS", 1}, {"HERO_DETAIL_EQUIPMENT_STAGE_UP", 1}}},
  });
  // The refine reply redraws the slot and the header, and leaves the tab and the panel open.
  EXPECT_EQ(heroes()->tab(), HerosView::Tab::Equipment);
  EXPECT_TRUE(showing("equipPnl")) << "the candidate list stays";
  EXPECT_FALSE(showing("skillPnl")) << "the skills tab does not jump up behind the panel";
  EXPECT_TRUE(showing("pnlFm"));
  EXPECT_EQ(heroes()->widget<Text>("lblPower")->text(),
            std::to_string(heroes()->hero()->getPower()));
  if (refined > 0) {
    EXPECT_EQ(find("equip1")->find<Text>("lblStage")->text(), "+" + std::to_string(refined));
  }
  if (screen("AlertView")) {
    tap("btnClose");
    settle();
  }
  play({
      {"closing the refine panel",
       [this] {
         tap(find("pnlFm")->find("btn_close"));
         step(3);
       },
       {}},
      {"an empty slot's candidate",
       [this] {
         tap("equip4");
         step(2);
         tapCell("tvCandidates", 0);
       },
       {{"SHOW_EQUIP_LIST_SUCCESS", 1}, {"HERO_DETAIL_SHOW_EQUIPMENT_DETAIL", 1}}},
      {"wearing it",
       [this] {
         tap(find("pnlEquipStorage")->find("btnUnload"));
         settleCalls();
       },
       {{"EQUIP_CHANGE_SUCCESS", 1}}},
      {"the skills tab", touch("btn_skill"), {{"HERO_DETAIL_SHOW_SKILLS_DETAIL", 1}}},
      {"closing the screen",
       [this] {
         tap(find("topStrip")->find("btnClose"));
         step(3);
       },
       {{"HERO_DETAIL_VIEW_CLOSE", 1}}},
  });
}

}  // namespace
}  // namespace hm::test
