// The hero screen as a player develops heroes against the real realm: skill points spent and
// refunded, fates raised ten levels at once, a star-up and a stage-up with their locked
// animation and promotion popup, a hero summoned from crystals, and a piece worn and taken
// off. Each step is checked on screen, on the role and in the realm's saved rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "HeroesJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/heroes/CastleTroopView.h"
#include "app/views/heroes/HeroEquipTab.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HeroSkillsTab.h"
#include "app/views/heroes/HeroSkinView.h"
#include "app/views/heroes/HerosView.h"
#include "app/views/heroes/TroopView.h"
#include "base/Lifetime.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroExtraRows.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace hm::test {
namespace {

constexpr int kFirstInLineUp = 2;  // the veteran's line-up 2 starts with hero 2
constexpr int kGearedHero = 1;     // wears pieces in slots 1 to 3
constexpr int64_t kResetPrice = 50;
constexpr int kDressed = 3;  // the veteran's hero that has a skin

class HeroesScreenJourney : public HeroesJourney {
 protected:
  HerosView* heroes() const { return dynamic_cast<HerosView*>(screen("HerosView")); }
  void openHeroes() {
    tap("btnMercenary");
    stepUntil([this] { return heroes() != nullptr; }, 120, "the hero screen");
    settleCalls();
  }
  void selectHero(int heroId) {
    const auto& entries = heroes()->roster().entries();
    auto found = std::find_if(entries.begin(), entries.end(), [heroId](const auto& e) {
      return !e.troopCell && e.hero->getHeroId() == heroId;
    });
    ASSERT_NE(found, entries.end()) << "hero " << heroId << " is not in the roster";
    tapCell("tvHeroes", static_cast<size_t>(found - entries.begin()));
    ASSERT_EQ(heroes()->selectedHeroId(), heroId);
  }
  int chipOf(int heroId) const { return role().data().heroes->hero(heroId)->getChipId(); }
  // Waits out a promotion's effect, during which the screen ignores its close button.
  void waitForPromotion() {
    stepUntil([this] { return screen("HeroLevelUpView") != nullptr; }, 300, "the promotion popup");
    settle();
  }
};

TEST_F(HeroesScreenJourney, SkillPointsAreSpentRefusedWhenShortAndRefundedByAReset) {
  enterHub();
  openHeroes();
  EXPECT_EQ(heroes()->selectedHeroId(), kFirstInLineUp);
  EXPECT_EQ(textOf("lblPoint"), "3");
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

TEST_F(HeroesScreenJourney, TenFateLevelsAtOnceCostGoldAndShowTheNewLevel) {
  enterHub();
  openHeroes();
  const int64_t gold = role().getGold();
  tap("btn_fate");
  EXPECT_TRUE(showing("fatePnl"));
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
  tap("btn_upStar");
  stepUntil([this] { return !heroes()->unlocked(); }, 120, "the star-up reply");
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
  EXPECT_TRUE(heroes()->owned());
  EXPECT_EQ(savedHero(wanted, "level"), 1);
  EXPECT_NE(role().getHeroByHeroId(wanted), nullptr);
}

TEST_F(HeroesScreenJourney, APieceIsWornFromItsSlotAndTakenOffAgain) {
  enterHub();
  openHeroes();
  selectHero(kGearedHero);
  Hero* hero = heroes()->hero();
  ASSERT_EQ(hero->getEquip(4), nullptr);
  const int64_t power = hero->getPower();
  tap("equip4");
  EXPECT_TRUE(showing("equipPnl"));
  ASSERT_EQ(heroes()->equipment().candidates().size(), 1u);
  const int piece = heroes()->equipment().candidates().front()->getId();
  tapCell("tvCandidates", 0);
  EXPECT_TRUE(showing("pnlEquipStorage"));
  tap("btnUnload");  // the bag detail's wear button
  settleCalls();
  ASSERT_NE(hero->getEquip(4), nullptr);
  EXPECT_EQ(hero->getEquip(4)->getId(), piece);
  EXPECT_EQ(savedHero(kGearedHero, "equip4"), piece);
  EXPECT_GT(hero->getPower(), power);
  EXPECT_EQ(textOf("lblPower"), std::to_string(hero->getPower()));
  EXPECT_TRUE(heroes()->equipment().candidates().empty());

  tap("equip4");
  EXPECT_TRUE(showing("pnlEquip"));
  tap("btnUnload");  // now the worn detail's remove button
  settleCalls();
  EXPECT_EQ(hero->getEquip(4), nullptr);
  EXPECT_EQ(savedHero(kGearedHero, "equip4"), 0);
  EXPECT_EQ(hero->getPower(), power);
}

// A second bag piece for a filled slot is compared before it is worn: the marks foretell how
// each main attribute moves when it is worn, and the comparison itself changes nothing.
TEST_F(HeroesScreenJourney, AComparisonForetellsWhatWearingThePieceChanges) {
  enterHub();
  openHeroes();
  selectHero(kGearedHero);
  Hero* hero = heroes()->hero();
  tap("equip4");
  tapCell("tvCandidates", 0);
  tap("btnUnload");  // the first boots worn
  settleCalls();
  ASSERT_NE(hero->getEquip(4), nullptr);
  // Another pair of boots in the bag, of a different make.
  int other = 0;
  for (const EquipRow& row : role().data().content->equipment().equipment()) {
    if (row.type == 4 && row.equip_hero == 0 && row.id != hero->getEquip(4)->getEquipId() &&
        row.level <= hero->getLevel()) {
      other = row.id;
    }
  }
  ASSERT_GT(other, 0);
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("INSERT INTO equips (guid, equip_id) VALUES (?, ?)")
        .with(guid, other)
        .run();
  });
  reloadEquipment();
  tap("equip1");  // another slot first: the slot's candidates are gathered when it is touched
  step(2);
  const Hero::Attributes before = hero->getAttribute();
  const int64_t power = hero->getPower();
  tap("equip4");
  ASSERT_EQ(heroes()->equipment().candidates().size(), 1u);
  tapCell("tvCandidates", 0);
  ASSERT_TRUE(showing("pnlDiff"));
  std::vector<std::string> marks;
  for (int id = 1; id <= 4; ++id) {
    auto* row = find("pnlDiff")->find<Widget>("pnlItem" + std::to_string(id));
    marks.push_back(row->find<ImageView>("imgDiff")->picture());
  }
  EXPECT_EQ(hero->getPower(), power) << "comparing wears nothing";
  EXPECT_EQ(hero->getAttribute(), before);
  tap("btnUnload");  // the bag detail's wear button
  settleCalls();
  EXPECT_EQ(hero->getEquip(4)->getEquipId(), other);
  const Hero::Attributes after = hero->getAttribute();
  for (int id = 1; id <= 4; ++id) {
    const double change = after[static_cast<size_t>(id)] - before[static_cast<size_t>(id)];
    const std::string expected = change > 0   ? "images/herosview/diff_up.png"
                                 : change < 0 ? "images/herosview/diff_down.png"
                                              : "images/herosview/diff_same.png";
    EXPECT_EQ(marks[static_cast<size_t>(id - 1)], expected) << "attribute " << id;
  }
}

// Each refine either raises the stage or fails with its tip and leaves it; the stones and the
// saved stage follow either way.
TEST_F(HeroesScreenJourney, RefiningAWornPieceRaisesItsStageOrSaysItFailed) {
  enterHub();
  openHeroes();
  selectHero(kGearedHero);
  tap("equip1");
  ASSERT_TRUE(showing("pnlEquip"));
  tap("btnUpgradeEquip");
  ASSERT_TRUE(showing("pnlFm"));
  const Equip* piece = heroes()->hero()->getEquip(1);
  ASSERT_NE(piece, nullptr);
  const int id = piece->getId();
  bool succeeded = false;
  for (int tries = 0; tries < 8 && showing("btnOk"); ++tries) {
    const int stage = piece->getStage();
    const int64_t stones = role().itemAmount(2001);
    const EquipUpRow* step =
        role().data().content->equipment().refineStep(piece->getClass(), stage + 1);
    if (!step || step->req_item_number > stones || step->req_gold > role().getGold()) break;
    tap("btnOk");
    settleCalls();
    int64_t saved = -1;
    const int64_t guid = role().getGUID();
    realm().transact([&saved, guid, id](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT equip_stage FROM equips WHERE guid = ? AND id = ?");
      st.bind(1, guid).bind(2, id);
      if (st.step()) saved = st.integer(0);
    });
    EXPECT_EQ(saved, piece->getStage());
    EXPECT_LT(role().itemAmount(2001), stones) << "a refine spends stones, won or lost";
    if (piece->getStage() == stage) {
      ASSERT_NE(screen("AlertView"), nullptr) << "a failed refine says so";
      tap("btnClose");
      settle();
    } else {
      EXPECT_EQ(piece->getStage(), stage + 1);
      succeeded = true;
    }
  }
  EXPECT_TRUE(succeeded || !showing("btnOk"));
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

TEST_F(HeroesScreenJourney, AnOwnedSkinIsWornFromThePicker) {
  enterHub();
  const int64_t guid = role().getGUID();
  realm().transact([guid](realm::CommandContext& context) {
    context.store.prepare("UPDATE heroes SET skin_list = '1' WHERE guid = ? AND hero_id = ?")
        .with(guid, kDressed)
        .run();
  });
  bool loaded = false;
  Lifetime listening;
  auto reload = app().createProxy<HeroProxy>();
  reload->events().on<HeroGetListSuccess>(listening,
                                          [&loaded](const HeroGetListSuccess&) { loaded = true; });
  reload->init();
  stepUntil([&loaded] { return loaded; }, 300, "the heroes loaded again");
  openHeroes();
  selectHero(kDressed);
  ASSERT_TRUE(showing("btnSkin"));
  tap("btnSkin");
  stepUntil([this] { return screen("HeroSkinView") != nullptr; }, 120, "the skin picker");
  auto* picker = dynamic_cast<HeroSkinView*>(screen("HeroSkinView"));
  ASSERT_EQ(picker->entries().size(), 4u) << "the default look, one skin and two fillers";
  EXPECT_FALSE(dynamic_cast<Button*>(picker->widget("btnUse"))->enabled());
  tapCell(*picker->widget<TableView>("tvSkins"), 1);
  EXPECT_EQ(picker->selected(), 1);
  tap("btnUse");
  settleCalls();
  EXPECT_EQ(picker->worn(), 1);
  EXPECT_EQ(savedHero(kDressed, "skin"), 1);
  EXPECT_EQ(heroes()->hero()->getWornSkin(), 1);
  EXPECT_NE(heroes()->hero()->getSkin().find("_1"), std::string::npos);
}

TEST_F(HeroesScreenJourney, ALineUpEditedByTouchesIsSavedAndKeptAcrossASignIn) {
  enterHub();
  openHeroes();
  tap("btnTroop");
  stepUntil([this] { return screen("TroopView") != nullptr; }, 120, "the troop editor");
  auto* editor = dynamic_cast<TroopView*>(screen("TroopView"));
  ASSERT_EQ(editor->lineUp(), 2) << "the hero screen's troop button edits the line-up it shows";
  ASSERT_EQ(editor->list().size(), 1u) << "hero 5 stands in no slot of line-up 2";
  auto& list = *editor->widget<TableView>("tvHeroes");
  tapCell(list, 0);
  EXPECT_EQ(editor->current().at(4), 5) << "an added hero takes the first free slot";
  // Dragged onto a front slot, the backup changes places with that hero; the front is then
  // ordered by range again.
  const int front = editor->current().at(1);
  tap("itemPanel4");  // a quick touch that goes nowhere takes the hero out
  EXPECT_EQ(editor->current().at(4), 0);
  tapCell(list, 0);
  Widget* backup = editor->widget("itemPanel4");
  Widget* target = editor->widget("itemPanel1");
  const Vec2 by = target->worldBounds().center() - backup->worldBounds().center();
  drag("itemPanel4", by.x, by.y);
  TroopString edited = editor->current();
  EXPECT_EQ(edited.at(4), front);
  EXPECT_NE(std::find(edited.heroes.begin(), edited.heroes.begin() + 3, 5),
            edited.heroes.begin() + 3);
  const std::string saved = edited.text();
  tap("btnClose");
  settleCalls();
  EXPECT_EQ(screen("TroopView"), nullptr);
  EXPECT_EQ(role().getTroopByIdx(2), saved);
  EXPECT_EQ(heroes()->roster().entries().size(), 5u) << "the troop cell and four heroes";
  const int64_t power = role().getPower(2);

  restartGameAndRealm();
  stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
  tap("btnClose");
  stepUntil([this] { return showing("btnEnter"); }, 300, "the realm screen");
  tap("btnEnter");
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  settle();
  EXPECT_EQ(role().getTroopByIdx(2), saved);
  EXPECT_EQ(role().getPower(2), power);
}

// A castle that takes two heroes of level 28 or lower, of any formation row.
TEST_F(HeroesScreenJourney, TheCastlePickerAdmitsOnlyWhatTheCastleAllows) {
  enterHub();
  std::string sent;
  auto* picker = app().showModal<CastleTroopView>(
      {.proxy = app().createProxy<MapProxy>(),
       .castle = Value{{"id", 3}, {"number", 2}, {"condition", "1 28,4 1 2 3"}},
       .func = [&sent](CastleTroopView&, const TroopString& troop, const Value& castle) {
         sent = troop.text() + " @" + castle["id"].text();
       }});
  step(2);
  Widget* header = picker->widget("pnlTop");
  EXPECT_EQ(header->find<Text>("lblNumber")->text(), "2");
  EXPECT_EQ(header->find<Text>("lblLevel")->text(), "28");
  EXPECT_EQ(picker->list().size(), 3u) << "the level-30 hero stays out";
  for (const Hero* hero : picker->list()) EXPECT_LE(hero->getLevel(), 28);
  EXPECT_TRUE(picker->current().empty()) << "the picker starts empty";
  tap("btnGo");
  EXPECT_TRUE(sent.empty()) << "no attack with nobody placed";
  tap("btnClose");  // the tip
  auto& list = *picker->widget<TableView>("tvHeroes");
  const size_t admitted = picker->list().size();
  ASSERT_EQ(admitted, 3u);
  for (size_t i = 0; i < std::min<size_t>(admitted, 3); ++i) tapCell(list, 0);
  const TroopString placed = picker->current();
  EXPECT_EQ(placed.at(3), 0) << "no more than the castle's two";
  tap("btnGo");
  settle();
  EXPECT_EQ(sent, placed.text() + " @3");
  EXPECT_EQ(screen("CastleTroopView"), nullptr);
}

TEST_F(HeroesScreenJourney, AnEmptyLineUpIsNeitherSavedNorLeftWhileAHeroCouldStandInIt) {
  enterHub();
  openHeroes();
  tap("btnTroop");
  stepUntil([this] { return screen("TroopView") != nullptr; }, 120, "the troop editor");
  auto* editor = dynamic_cast<TroopView*>(screen("TroopView"));
  for (int taken = 0; taken < 3; ++taken) tap("itemPanel1");
  EXPECT_TRUE(editor->current().empty());
  tap("btnClose");
  settle();
  EXPECT_NE(screen("TroopView"), nullptr) << "the tip shows and the editor stays";
  EXPECT_EQ(role().getTroopByIdx(2), "2 1 3 0 0 0");
  // A client whose hero list never arrived has nothing to place: the editor lets it go.
  tap("btnClose");  // the tip's
  settle();
  role().clearHero();
  tap("btnClose");
  settle();
  EXPECT_EQ(screen("TroopView"), nullptr) << "no hero to place, so nothing keeps the editor";
  EXPECT_EQ(role().getTroopByIdx(2), "2 1 3 0 0 0") << "and nothing was saved";
}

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

// A role of level 20 or below is pointed at the hero list until its line-up is full; the list
// emptied, the hint lets go.
TEST_F(HeroesScreenJourney, AYoungRoleIsPointedAtTheListUntilTheLineUpIsFull) {
  enterHub();
  role().mutableRecord().set("level", 15);
  app().showModal("TroopView", Value{{"troop_idx", 1}});
  settle();
  auto* editor = dynamic_cast<TroopView*>(screen("TroopView"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->list().empty()) << "every hero of the veteran stands in line-up 1";
  EXPECT_EQ(screen("NavHelpView"), nullptr) << "nobody left to add: no hint";
  tap("itemPanel1");
  stepUntil([this] { return screen("NavHelpView") != nullptr; }, 120, "the troop hint");
  ASSERT_FALSE(editor->list().empty());
  for (int added = 0; added < 6 && !editor->list().empty(); ++added) {
    tapCell(*editor->widget<TableView>("tvHeroes"), 0);
  }
  settle();
  EXPECT_TRUE(editor->list().empty() || editor->current().at(6) != 0);
  stepUntil([this] { return screen("NavHelpView") == nullptr; }, 120, "the hint let go");
}

}  // namespace
}  // namespace hm::test
