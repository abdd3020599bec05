// A new player's first hour, by touches alone and with no prepared save, at three screen
// shapes: the opening, role creation, the inn guide and the first drive, then the stages of
// region 1 one by one, each feature guide the map brings up after them followed by touching
// where it points, the rest of the region and the drive into region 2. Each guide's effect
// is read from the realm's database, since a guide that fails on the way also marks itself
// done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/MapData.h"
#include "app/models/MapItemData.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/battle/battleView.h"
#include "app/views/guide/NavHelpView.h"
#include "app/views/map/MapDungeonView.h"
#include "app/views/map/MapView.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "realm/Realm.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

// Tutorial bits of the role's mask, from 1.
constexpr int kHintSettleFrames = 8;  // a guide's bubble takes its place over a built screen
constexpr int kInn = 1, kMap = 2, kEquipLevelUp = 3, kHeroLevelUp = 4, kChip2Hero = 7,
              kSkillLevelUp = 8, kEquipStarUp = 10;

class FirstHourJourney : public Journey, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  NavHelpView* overlay() const { return dynamic_cast<NavHelpView*>(screen("NavHelpView")); }
  MapView* map() const { return dynamic_cast<MapView*>(screen("MapView")); }

  bool navDone(int bit) {
    return (stored("SELECT nav FROM roles WHERE guid = ?") >> (bit - 1) & 1);
  }

  void registerNewcomer() {
    start();
    registerAccount("wanderer");
    enterThroughNotice();
  }

  // A touch where the guide points, on whatever lies there.
  void touchAt(Vec2 at) {
    auto& director = Director::instance();
    director.injectTouch(TouchPhase::Began, director.worldToWindow(at));
    step();
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(at));
    step();
  }

  // Plays the guides on screen, and the ones they lead to, until none has shown for a while:
  // lines are read, and each spotlight is touched in its middle. A spot that does not lead
  // on fails, naming the guide's step and what lies under it.
  void followGuides(const std::string& what) {
    int absent = 0;
    while (absent < 90) {
      // A refusal on the way ends the guide as if done, with nothing learnt: that fails here.
      if (screen("AlertView") != nullptr && showing("lblText")) {
        screenshot(std::filesystem::path(::testing::TempDir()) / "first-hour-refused.png");
        FAIL() << what << ": the realm refused on the way: " << textOf("lblText");
      }
      NavHelpView* shown = overlay();
      // A guide hidden behind a result waits for the player to close it.
      const auto* waiting = dynamic_cast<NavHelpView*>(app().sharedProxy<NavHelpProxy>().getView());
      if (ViewBase* result = screen("HeroLevelUpView");
          result != nullptr && waiting != nullptr && !waiting->visibleInTree()) {
        step(30);
        tap(result->widget("btnClose"));
        continue;
      }
      if (shown == nullptr || !shown->visibleInTree()) {
        ++absent;
        step();
        continue;
      }
      absent = 0;
      if (showing("pnlDialgoue")) {
        tap("pnlDialgoue");
        continue;
      }
      if (!shown->spotlit()) {
        step();
        continue;
      }
      step(3);  // the spot settles where it points
      shown = overlay();
      if (shown == nullptr || !shown->spotlit()) continue;
      const size_t at = shown->nextStep();
      const Vec2 spot = shown->spotOnScreen();
      // The bubble finds its place once the screen under it stands still.
      step(kHintSettleFrames);
      expectHintLeavesClear(what + ": step " + std::to_string(at - 1));
      const auto stuck = [&] {
        return overlay() == shown && shown->nextStep() == at && shown->spotlit();
      };
      // A control may still be on its way in when the spot shows: a player touches again.
      for (int attempt = 0; attempt < 4 && stuck(); ++attempt) {
        touchAt(spot);
        settle();
        for (int i = 0; i < 90 && stuck(); ++i) step();
      }
      if (stuck()) {
        // The control under the spot, up to its screen.
        std::string under;
        for (Node* node = Director::instance().touchTargetAt(spot); node; node = node->parent()) {
          const auto* view = dynamic_cast<ViewBase*>(node);
          if (!under.empty()) under += " < ";
          under += view ? view->getName() : node->name();
          if (view) break;
        }
        screenshot(std::filesystem::path(::testing::TempDir()) / "first-hour-miss.png");
        FAIL() << what << ": step " << at - 1 << " points at (" << spot.x << ", " << spot.y
               << ") on " << under << ", which does not lead on";
      }
    }
  }

  // The overlay's line, read; in a fight, its spot touched too (the portraits' hints point
  // at a skill to cast or a hero to switch in).
  bool answerOverlay(bool touchSpots) {
    NavHelpView* top = overlay();
    if (top == nullptr) return false;
    if (Widget* line = top->widget("pnlDialgoue"); line->visibleInTree()) {
      tap(line);
      return true;
    }
    if (touchSpots && top->spotlit()) {
      touchAt(top->spotOnScreen());
      return true;
    }
    return false;
  }

  // The hero ids of a side of the fight as the realm sent them: the player's front line then
  // backups, or the enemies wave after wave.
  std::string fighters(bool enemies = false) {
    auto* battle = dynamic_cast<battleView*>(screen("battleView"));
    if (battle == nullptr) return "no battle";
    const Value& retval = battle->startData().value()["retval"];
    const Value& lines = enemies ? retval["defences"]["npc"] : retval["attacks"]["list"];
    std::string ids;
    for (const Value& side : lines.items()) {
      for (const char* line : {"list", "backup"}) {
        for (const Value& unit : side[line].items()) {
          ids += (ids.empty() ? "" : " ") + std::to_string(unit["id"].toInt());
        }
      }
    }
    return ids;
  }

  // The stage dialog's fight, and back where it started; false when it was lost. The dialog
  // shows the heroes the fight takes, before any line-up of its own is saved.
  bool fightTheStage() {
    const auto* dialog = dynamic_cast<MapDungeonView*>(screen("MapDungeonView"));
    std::string shown, enemies;
    if (dialog != nullptr) {
      for (const int id : dialog->lineUp().heroes) {
        if (id > 0) shown += (shown.empty() ? "" : " ") + std::to_string(id);
      }
      for (const int id : dialog->enemies()) {
        enemies += (enemies.empty() ? "" : " ") + std::to_string(id);
      }
    }
    EXPECT_FALSE(shown.empty()) << "the stage dialog shows nobody to fight";
    tap("btnStart");
    stepUntil([this] { return screen("battleView") != nullptr; }, 300, "the battle");
    EXPECT_EQ(fighters(), shown) << "the fight takes the heroes the stage dialog showed";
    EXPECT_EQ(fighters(true), enemies) << "the stage dialog shows the enemies fought";
    // The player touches the heroes' portraits as their skills come up, as the fight's hint
    // asks; the portraits stand on a strip 690 wide in the middle of the screen.
    const float strip = (Director::instance().visibleSize().width - 690) / 2;
    for (int i = 0; i < 12000; ++i) {
      // Once the result is up the portraits are gone: a touch on a portrait, or on a hint left
      // pointing at one, would land on the result's buttons. The result can open between any
      // two touches.
      const auto ended = [this] {
        return screen("BattleResultWinView") != nullptr ||
               screen("BattleResultLoseView") != nullptr;
      };
      answerOverlay(!ended());
      if (i % 45 == 44 && screen("battleView") != nullptr && !showing("pnlDialgoue")) {
        for (const float x : {40.0f, 289.0f, 539.0f}) {
          if (!ended()) touchAt({strip + x, 103});
        }
      }
      if (showing("btnClose") && screen("BattleResultWinView") != nullptr) break;
      if (i == 300)
        screenshot(std::filesystem::path(::testing::TempDir()) / "first-hour-battle.png");
      if (screen("BattleResultLoseView") != nullptr && showing("btnClose")) break;
      step();
    }
    const bool won = screen("BattleResultWinView") != nullptr;
    if (!won) {
      screenshot(std::filesystem::path(::testing::TempDir()) / "first-hour-lost.png");
      EXPECT_NE(screen("BattleResultLoseView"), nullptr) << "the fight did not end";
    }
    step(40);
    closePopups();  // a level-up, the fight's closing lines
    tap("btnClose");
    for (int i = 0; i < 900 && !(map() != nullptr && map()->built()); ++i) {
      if (i % 30 == 29) closePopups();
      step();
    }
    if (map() == nullptr || !map()->built()) {
      screenshot(std::filesystem::path(::testing::TempDir()) / "first-hour-return.png");
      ADD_FAILURE() << "no way back to the map";
    }
    settle();
    return won;
  }

  // Touches the map's navigation button; when a screen covers it, fails naming that screen.
  bool navigate() {
    Widget* button = map() != nullptr ? map()->widget("NavigationPanel") : nullptr;
    if (button == nullptr) return false;
    Node* target = Director::instance().touchTargetAt(button->worldBounds().center());
    if (target != nullptr && target != button && !button->isAncestorOf(target)) {
      std::string over;
      for (Node* node = target; node && over.empty(); node = node->parent()) {
        if (const auto* view = dynamic_cast<ViewBase*>(node)) over = view->getName();
      }
      screenshot(std::filesystem::path(::testing::TempDir()) / "first-hour-covered.png");
      ADD_FAILURE() << "the navigation is covered by " << over << " (" << target->name() << ")";
      return false;
    }
    tap(button);
    return true;
  }

  // Follows the map's navigation until the point is won: characters on the way are met and
  // their popups closed, stages fought.
  void winPoint(int mapid) {
    int lost = 0;
    for (int round = 0; round < 20 && lost < 3; ++round) {
      const MapItemData* point = role().getMapByCatalog(1)->getItemById(mapid);
      if (point && point->getStar().toInt() > 0) return;
      closePopups();
      // After a loss the stage dialog is open again, for another try.
      if (screen("MapDungeonView") == nullptr) {
        if (!navigate()) break;
        settle();
      }
      if (screen("MapDungeonView") != nullptr) {
        if (!fightTheStage()) ++lost;
      } else {
        closePopups();
      }
    }
    FAIL() << "point " << mapid << " of region 1 was not won (" << lost << " fights lost)";
  }

  // Follows the navigation to the region's end: every stage on the way is won, and the last
  // touch drives on into the next region.
  void finishRegion(int catalog) {
    for (int round = 0; round < 80; ++round) {
      closePopups();
      if (map() != nullptr && map()->built() && map()->catalog() != catalog) return;
      if (!navigate()) break;
      settle();
      if (screen("MapDungeonView") != nullptr) {
        EXPECT_TRUE(fightTheStage()) << "a stage of region " << catalog << " was lost";
        continue;
      }
      for (int i = 0; i < 900 && !(map() != nullptr && map()->built()); ++i) step();
      if (map() == nullptr || !map()->built()) {
        screenshot(std::filesystem::path(::testing::TempDir()) / "first-hour-region.png");
        FAIL() << "the navigation of region " << catalog << " left the map";
      }
    }
    FAIL() << "region " << catalog << " was not finished";
  }

  void closePopups() {
    for (int i = 0; i < 40; ++i) {
      step(5);
      settle();
      if (answerOverlay(false)) continue;
      if (screen("GetItemsListView") != nullptr && showing("btnClose")) {
        step(60);
        tap("btnClose");
        continue;
      }
      if (screen("LevelUpView") != nullptr && showing("levelUpPanel")) {
        tap("levelUpPanel");
        continue;
      }
      if (screen("UnlockView") != nullptr) {
        tap(screen("UnlockView")->activePanel());
        continue;
      }
      if (screen("MapNpcView") != nullptr && showing("btnClose")) {
        tap("btnClose");
        continue;
      }
      return;
    }
  }
};

TEST_P(FirstHourJourney, FromTheOpeningThroughRegionOneIntoRegionTwo) {
  const auto [width, height] = GetParam();
  Director::instance().resizeOffscreen(width, height);
  registerNewcomer();
  stepUntil([this] { return screen("NavMovieView") != nullptr; }, 300, "the opening movie");
  skipOpening();
  createRole("远行者");

  // The inn guide hires the first hero; it leads through the overview into region 1, where
  // the first drive's guide waits.
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  const int64_t heroesAtStart = stored("SELECT COUNT(*) FROM heroes WHERE guid = ?");
  followGuides("Inn");
  EXPECT_TRUE(navDone(kInn));
  EXPECT_GT(stored("SELECT COUNT(*) FROM heroes WHERE guid = ?"), heroesAtStart)
      << "the first gold hire gives a hero";
  stepUntil([this] { return map() != nullptr && map()->built(); }, 900, "region 1");
  followGuides("Map");
  EXPECT_TRUE(navDone(kMap));

  // Each stage of the tutorial won brings its guide up over the map on the way back; what
  // the guide taught shows in the realm's rows.
  const struct {  // NOLINT(clang-analyzer-optin.performance.Padding): a few cases, in reading order
    int point;
    const char* guide;
    int bit;
    const char* measure;
    const char* effect;
  } lessons[] = {
      {3, "EquipLevelUp", kEquipLevelUp,
       "SELECT COUNT(*) FROM equips WHERE guid = ? AND equip_hero > 0",
       "a hero wears the piece the first stage gave"},
      {4, "EquipStarUp", kEquipStarUp,
       "SELECT SUM(fate1_level + fate2_level + fate3_level) FROM heroes WHERE guid = ?",
       "a fate rose"},
      {5, "HeroLevelUp", kHeroLevelUp, "SELECT SUM(stage) FROM heroes WHERE guid = ?",
       "a hero rose a stage, paid with the materials every new lord starts with"},
      // The region map brings this one up; the hub never does.
      {6, "SkillLevelUp", kSkillLevelUp,
       "SELECT SUM(mskill_level + skill1_level + skill2_level + skill3_level + skill4_level) "
       "FROM heroes WHERE guid = ?",
       "a skill rose"},
      {7, "Chip2Hero", kChip2Hero, "SELECT COUNT(*) FROM heroes WHERE guid = ?",
       "a hero was made from the chips the stages paid"},
  };
  for (const auto& lesson : lessons) {
    const int64_t before = stored(lesson.measure);
    winPoint(lesson.point);
    stepUntil([this] { return overlay() != nullptr; }, 300, lesson.guide);
    followGuides(lesson.guide);
    // Its bit is saved part-way through, so a guide left hidden, waiting for a screen that
    // never comes, would pass the bit: it must have run to its close.
    EXPECT_EQ(app().sharedProxy<NavHelpProxy>().getView(), nullptr)
        << lesson.guide << " did not run to its end";
    EXPECT_TRUE(navDone(lesson.bit)) << lesson.guide;
    EXPECT_GT(stored(lesson.measure), before) << lesson.guide << ": " << lesson.effect;
    closePopups();
  }

  // The rest of region 1, and on into region 2.
  finishRegion(1);
  ASSERT_NE(map(), nullptr);
  EXPECT_EQ(map()->catalog(), 2);
  EXPECT_TRUE(role().getMapByCatalog(1)->getComplete(role().data()).complete);
  // Won, and not all of it flawlessly: the last stages cost the party a hero or more.
  int stars = 0, stages = 0;
  for (const MapItemData& point : role().getMapByCatalog(1)->points()) {
    if (point.getType() != static_cast<int>(MapObjectType::Dungeon)) continue;
    stars += point.getStar().toInt();
    ++stages;
  }
  EXPECT_EQ(stages, 5);
  EXPECT_LT(stars, 3 * stages) << "every stage of region 1 was won without a loss";
  EXPECT_GE(stored("SELECT COUNT(*) FROM map_regions WHERE guid = ? AND catalog = 2"), 1)
      << "the realm keeps the second region";
}

INSTANTIATE_TEST_SUITE_P(Shapes, FirstHourJourney,
                         ::testing::Values(std::pair{960, 640}, std::pair{1136, 640},
                                           std::pair{960, 720}),
                         ShapeName{});

}  // namespace
}  // namespace hm::test
