// The hero screen as a player grows heroes against the real realm: skill points spent and
// refunded, fates raised ten levels at once, a star-up and a stage-up with their locked
// animation and promotion popup, a hero summoned from crystals, and potions fed. Each step is
// checked on screen, on the role and in the realm's saved rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "HeroesScreenJourney.h"
#include "app/frame/AppBase.h"
#include "app/frame/ModalOptions.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HeroSkillsTab.h"
#include "engine/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroExtraRows.h"
#include "tables/HeroRow.h"
#include "tables/SkillRow.h"

namespace hm::test {
namespace {

constexpr int64_t kResetPrice = 50;

TEST_F(HeroesScreenJourney, SkillPointsAreSpentRefusedWhenShortAndRefundedByAReset) {
  enterHub();
  openHeroes();
  EXPECT_EQ(heroes()->selectedHeroId(), kFirstInLineUp);
  EXPECT_EQ(textOf("lblPoint"), "3");
  // Each skill shows its own medallion.
  const HeroRow* row = heroes()->hero()->getBasicData();
  for (int position = 1; position <= 5; ++position) {
    const SkillRow* skill =
        position == 1 ? row->getMainSkill() : row->getSkillByIndex(position - 1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(find("skillCell" + std::to_string(position))->find<ImageView>("imgIcon")->picture(),
              "images/skills/" + std::to_string(skill->getId()) + ".png");
  }
  tap("skillCell4");  // the third skill, unlearned, whose first level costs two points
  tap("btnSkillUp");
  settleCalls();
  EXPECT_EQ(savedHero(kFirstInLineUp, "skill3_level"), 1);
  EXPECT_EQ(savedHero(kFirstInLineUp, "skill_points"), 1);
  EXPECT_EQ(textOf("lblPoint"), "1");
  EXPECT_EQ(heroes()->skills().selected(), 4) << "the raised skill stays selected";

  // One point is not enough for the next level: the realm refuses and nothing changes.
  tap("btnSkillUp");
  settleCalls();
  EXPECT_EQ(savedHero(kFirstInLineUp, "skill3_level"), 1);
  EXPECT_EQ(textOf("lblPoint"), "1");
  tap("btnClose");  // the refusal's tip
  settle();

  const int64_t stone = role().getStone();
  tap("btnReset");
  ASSERT_NE(screen("AlertView"), nullptr);
  tap("btnOk");
  settleCalls();
  // Every point spent comes back: the one left, two for the third skill and two for the
  // first skill's level that the hero came with.
  EXPECT_EQ(savedHero(kFirstInLineUp, "skill3_level"), 0);
  EXPECT_EQ(savedHero(kFirstInLineUp, "skill1_level"), 0);
  EXPECT_EQ(savedHero(kFirstInLineUp, "skill_points"), 5);
  EXPECT_EQ(role().getStone(), stone - kResetPrice);
  EXPECT_EQ(savedRole("stone"), stone - kResetPrice);
  EXPECT_EQ(textOf("lblPoint"), "5");
}

// The selected skill's description takes the values of the level the hero holds; an unlearned
// skill shows level 1's, and a level without a row shows 0 in every placeholder.
TEST_F(HeroesScreenJourney, TheSkillDescriptionTakesTheValuesOfTheLevelHeld) {
  enterHub();
  openHeroes();
  Hero& hero = *heroes()->hero();
  const SkillRow& skill = *hero.getBasicData()->getMainSkill();
  ASSERT_NE(skill.getDesc().find("{1}"), std::string::npos);
  auto filled = [&skill](const std::vector<std::string>& values) {
    std::string text = skill.getDesc();
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string mark = "{" + std::to_string(i + 1) + "}";
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), values[i]);
      }
    }
    return text;
  };
  auto valuesOf = [&skill](int level) {
    std::vector<std::string> values;
    for (int i = 1; i <= 4; ++i) values.push_back(skill.getLevelBasicData(level)->getDesc(i));
    return values;
  };
  const struct {
    int level;
    std::vector<std::string> values;
  } cases[] = {{0, valuesOf(1)}, {3, valuesOf(3)}, {6, {"0", "0", "0", "0"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    hero.mutableRecord().set("mskill_level", c.level);
    tap("skillCell2");
    tap("skillCell1");
    EXPECT_EQ(textOf("lblSkillDesc"), filled(c.values));
  }
}

// The attribute sheet: the four growths, each in its main attribute's colour, then every
// attribute above zero but the fight's own 5 to 8; its close button hides it.
TEST_F(HeroesScreenJourney, TheAttributeSheetListsGrowthsThenTheAttributesHeld) {
  enterHub();
  openHeroes();
  tap("btn_look");
  ASSERT_TRUE(showing("pnlAttribute"));
  auto* list = heroes()->widget<ScrollView>("svAttributes");
  std::vector<Text*> names;
  for (const auto& row : list->content().children()) {
    names.push_back(static_cast<Widget&>(*row).find<Text>("lblName"));
  }
  const Hero::Attributes values = heroes()->hero()->getAttribute();
  size_t held = 0;
  for (int id = 1; id <= Hero::kAttributes; ++id) {
    held += values[static_cast<size_t>(id)] > 0 && (id < 5 || id > 8) ? 1 : 0;
  }
  ASSERT_EQ(names.size(), 4 + held);
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = 0; j < names.size(); ++j) {
      if (j != i) {
        EXPECT_NE(names[i]->textColor(), names[j]->textColor()) << i << " " << j;
      }
    }
  }
  tap(heroes()->widget("pnlAttribute")->find<Widget>("btnClose"));
  EXPECT_FALSE(showing("pnlAttribute"));
}

TEST_F(HeroesScreenJourney, TenFateLevelsAtOnceCostGoldAndShowTheNewLevel) {
  enterHub();
  openHeroes();
  const int64_t gold = role().getGold();
  tap("btn_fate");
  EXPECT_TRUE(showing("fatePnl"));
  // Each fate shows its own medallion.
  const HeroRow* row = heroes()->hero()->getBasicData();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(find("fateItem" + std::to_string(i))->find<ImageView>("imgIcon")->picture(),
              "images/herosview/fate_" + std::to_string(row->getFate(i)) + ".png");
  }
  tap("btnUp10");
  settleCalls();
  const int64_t level = savedHero(kFirstInLineUp, "fate1_level");
  EXPECT_GT(level, 1) << "up to ten levels, as far as the gold and the levels reach";
  EXPECT_LE(level, 11);
  EXPECT_EQ(heroes()->hero()->record()["fate1_level"].integer(), level);
  EXPECT_LT(savedRole("gold"), gold);
  EXPECT_EQ(role().getGold(), savedRole("gold"));
  EXPECT_NE(textOf("lblFateLevel").find(std::to_string(level)), std::string::npos);
}

TEST_F(HeroesScreenJourney, AStarUpLocksTheScreenUntilItsPopupShowsOldAndNew) {
  enterHub();
  const int chip = chipOf(kFirstInLineUp);
  giveItem(chip, 20);  // what the third star takes
  openHeroes();
  EXPECT_EQ(textOf("lblAmount"), "20/20");
  const int64_t power = heroes()->hero()->getPower();
  const double oldHp = heroes()->hero()->getAttribute()[1];
  tap("btn_upStar");
  stepUntil([this] { return !heroes()->unlocked(); }, 120, "the star-up reply");
  // The gains rise over the hero as a player reads them: a whole gain without decimals.
  std::vector<std::string> gains;
  for (const auto& node : Director::instance().scene()->children()) {
    const auto* label = dynamic_cast<const Label*>(node.get());
    if (label && label->text().find(':') != std::string::npos) gains.push_back(label->text());
  }
  ASSERT_FALSE(gains.empty());
  EXPECT_NE(std::find(gains.begin(), gains.end(),
                      "生命:" + std::to_string(static_cast<int64_t>(
                                    heroes()->hero()->getAttribute()[1] - oldHp))),
            gains.end())
      << ::testing::PrintToString(gains);
  for (const std::string& gain : gains) EXPECT_EQ(gain.find(".00"), std::string::npos) << gain;
  tap("btnClose");
  EXPECT_NE(heroes(), nullptr) << "closing is ignored while the promotion plays";
  waitForPromotion();
  EXPECT_EQ(savedHero(kFirstInLineUp, "star"), 3);
  EXPECT_EQ(savedItem(chip), 0);
  EXPECT_EQ(heroes()->hero()->getStar(), 3);
  EXPECT_GT(heroes()->hero()->getPower(), power);
  EXPECT_EQ(heroes()->oldPower(), power);
  EXPECT_EQ(textOf("lblTitle"), "英雄升星");
  tap("btnClose");
  settle();
  EXPECT_EQ(screen("HeroLevelUpView"), nullptr);
  EXPECT_TRUE(heroes()->unlocked());
}

TEST_F(HeroesScreenJourney, AStageUpSpendsItsItemsAndGold) {
  enterHub();
  const Hero* hero = role().getHeroByHeroId(kFirstInLineUp);
  const StageCost* cost =
      role().data().heroes->stageCost(hero->getBasicData()->getUpType(), hero->getStage());
  ASSERT_NE(cost, nullptr);
  for (const ItemAmount& need : cost->items) {
    if (need.itemId > 0) giveItem(need.itemId, static_cast<int64_t>(need.amount));
  }
  const int64_t gold = role().getGold();
  openHeroes();
  tap("btn_upgrade");
  tap("btnLevelUp");
  waitForPromotion();
  EXPECT_EQ(savedHero(kFirstInLineUp, "stage"), 5);
  EXPECT_EQ(role().getGold(), gold - cost->reqGold);
  for (const ItemAmount& need : cost->items) {
    if (need.itemId > 0) {
      EXPECT_EQ(savedItem(need.itemId), 0) << "item " << need.itemId;
    }
  }
  EXPECT_EQ(textOf("lblTitle"), "英雄进阶");
}

TEST_F(HeroesScreenJourney, EnoughCrystalsSummonAHeroFromTheFrontOfTheRoster) {
  enterHub();
  const auto& catalog = *role().data().heroes;
  int wanted = 0;
  for (int id : catalog.heroIds()) {
    const HeroRow* row = catalog.hero(id);
    if (row->getList() == 1 && !role().getHeroByHeroId(id)) {
      wanted = id;
      break;
    }
  }
  ASSERT_NE(wanted, 0);
  const Value& costs = app().config().data()["hero_chip"];
  giveItem(chipOf(wanted),
           costs[static_cast<size_t>(catalog.hero(wanted)->getBasicStar() - 1)].integer());
  openHeroes();
  tap("btn_team_5");
  const auto& entries = heroes()->roster().entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().hero->getHeroId(), wanted) << "a hero ready to summon comes first";
  EXPECT_TRUE(entries.front().canHire);
  tapCell("tvHeroes", 0);
  EXPECT_FALSE(heroes()->owned());
  // Held off while the call is on its way, so that a second tap cannot summon again.
  Widget* summon = find("btn_upStar");
  const Vec2 pixels = Director::instance().worldToWindow(summon->worldBounds().center());
  Director::instance().injectTouch(TouchPhase::Began, pixels);
  step();
  Director::instance().injectTouch(TouchPhase::Ended, pixels);
  EXPECT_FALSE(summon->enabled());
  stepUntil([this] { return screen("GetHeroView") != nullptr; }, 120, "the hero reveal");
  // The reveal dims the hero screen behind it, as every popup does.
  auto* dim = dynamic_cast<Panel*>(screen("GetHeroView")->activePanel());
  ASSERT_NE(dim, nullptr);
  ASSERT_TRUE(dim->backgroundColor().has_value()) << "no dim behind the reveal";
  EXPECT_EQ(dim->backgroundColor()->a, kDarkBackdrop.alpha);
  EXPECT_TRUE(heroes()->owned());
  EXPECT_EQ(savedHero(wanted, "level"), 1);
  EXPECT_NE(role().getHeroByHeroId(wanted), nullptr);
}

// Crystals that arrive while the screen is open move a hero to the summonable front of the
// roster only when the roster is next built: a skill or a fate reply builds it.
TEST_F(HeroesScreenJourney, ASkillOrFateReplyRebuildsTheRoster) {
  enterHub();
  const auto& catalog = *role().data().heroes;
  std::vector<int> wanted;
  for (int id : catalog.heroIds()) {
    const HeroRow* row = catalog.hero(id);
    if (row->getList() == 1 && !role().getHeroByHeroId(id)) wanted.push_back(id);
  }
  ASSERT_GE(wanted.size(), 2u);
  const Value& costs = app().config().data()["hero_chip"];
  openHeroes();
  tap("btn_team_5");
  const struct {
    const char* tab;
    const char* raise;
  } replies[] = {{"skillCell4", "btnSkillUp"}, {"btn_fate", "btnUp"}};
  for (size_t i = 0; i < std::size(replies); ++i) {
    const int hero = wanted[i];
    giveItem(chipOf(hero),
             costs[static_cast<size_t>(catalog.hero(hero)->getBasicStar() - 1)].integer());
    const auto* ready = heroes()->roster().entryOf(hero);
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->canHire) << "the crystals alone do not rebuild the roster";
    tap(replies[i].tab);
    tap(replies[i].raise);
    settleCalls();
    // The summonable heroes lead the roster, in no fixed order among themselves.
    const auto& entries = heroes()->roster().entries();
    ASSERT_GT(entries.size(), i);
    const auto front =
        std::find_if(entries.begin(), entries.begin() + static_cast<long>(i + 1),
                     [hero](const auto& entry) { return entry.hero->getHeroId() == hero; });
    ASSERT_NE(front, entries.begin() + static_cast<long>(i + 1)) << replies[i].raise;
    EXPECT_TRUE(front->canHire) << replies[i].raise;
  }
}

TEST_F(HeroesScreenJourney, FeedingPotionsRaisesAHeroToTheTeamsLevel) {
  constexpr int kBehindTheTeam = 5;  // level 24 under a team of 25
  constexpr int kBigPotion = 5024;
  enterHub();
  giveItem(kBigPotion, 20);
  openHeroes();
  tap("btn_team_5");
  selectHero(kBehindTheTeam);
  ASSERT_TRUE(showing("btn_levelUp"));
  tap("btn_levelUp");
  stepUntil([this] { return screen("HeroUpgradeView") != nullptr; }, 120, "the feeding dialog");
  EXPECT_EQ(textOf("lblAmount"), "25") << "no further than the team's level";
  const int64_t before = role().itemAmount(kBigPotion);
  tap("btnLevelUp");
  settleCalls();
  EXPECT_EQ(screen("HeroUpgradeView"), nullptr);
  EXPECT_EQ(savedHero(kBehindTheTeam, "level"), 25);
  EXPECT_EQ(heroes()->hero()->getLevel(), 25);
  EXPECT_LT(role().itemAmount(kBigPotion), before);
  EXPECT_EQ(savedItem(kBigPotion), role().itemAmount(kBigPotion));
  stepUntil([this] { return heroes()->unlocked(); }, 120, "the level-up effect");
  EXPECT_FALSE(showing("btn_levelUp"));
}

// Without potions enough for the hero's own level the dialog says so, and its level button,
// which would send nothing, stands greyed; with them the row fills and the button wakes.
TEST_F(HeroesScreenJourney, FeedingWithoutPotionsSaysSoAndGreysTheButton) {
  constexpr int kBehindTheTeam = 5;
  constexpr int kBigPotion = 5024;
  enterHub();
  for (const int potion : {5021, 5022, 5023, kBigPotion}) {
    ASSERT_EQ(role().itemAmount(potion), 0) << potion;
  }
  openHeroes();
  tap("btn_team_5");
  selectHero(kBehindTheTeam);
  const auto openFeeding = [this] {
    tap("btn_levelUp");
    stepUntil([this] { return screen("HeroUpgradeView") != nullptr; }, 120, "the feeding dialog");
  };
  openFeeding();
  EXPECT_TRUE(showing("lblNoItems"));
  EXPECT_FALSE(find("btnLevelUp")->enabledInTree());
  tap("btnClose");
  stepUntil([this] { return screen("HeroUpgradeView") == nullptr; }, 60, "the dialog closed");

  giveItem(kBigPotion, 1);
  openFeeding();
  EXPECT_FALSE(showing("lblNoItems"));
  EXPECT_TRUE(find("btnLevelUp")->enabledInTree());
}

}  // namespace
}  // namespace hm::test
