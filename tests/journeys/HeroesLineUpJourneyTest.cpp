// Line-ups by touches: one edited in the troop editor and kept across a sign-in, the castle
// picker's limits, an empty line-up that cannot be saved, and a young role pointed at the
// hero list until its line-up is full.
#include <gtest/gtest.h>

#include "HeroesScreenJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/heroes/CastleTroopView.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/TroopView.h"
#include "engine/Director.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class HeroesLineUpJourney : public HeroesScreenJourney {
 protected:
  // The troop editor, opened from the hero screen's troop button.
  TroopView* openTroopEditor() {
    openHeroes();
    tap("btnTroop");
    stepUntil([this] { return screen("TroopView") != nullptr; }, 120, "the troop editor");
    return dynamic_cast<TroopView*>(screen("TroopView"));
  }
};

TEST_F(HeroesLineUpJourney, ALineUpEditedByTouchesIsSavedAndKeptAcrossASignIn) {
  enterHub();
  auto* editor = openTroopEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->lineUp(), 2) << "the hero screen's troop button edits the line-up it shows";
  ASSERT_EQ(editor->list().size(), 1u) << "hero 5 stands in no slot of line-up 2";
  auto& list = *editor->widget<TableView>("tvHeroes");
  // The cell lights up while the finger is down on it.
  TableCell* pressed = list.cellAt(0);
  ASSERT_NE(pressed, nullptr);
  const Vec2 pixels = Director::instance().worldToWindow(pressed->worldBounds().center());
  Director::instance().injectTouch(TouchPhase::Began, pixels);
  step();
  EXPECT_TRUE(pressed->find("imgClicked")->visible());
  Director::instance().injectTouch(TouchPhase::Ended, pixels);
  step();
  EXPECT_EQ(editor->current().at(4), 5) << "an added hero takes the first free slot";
  EXPECT_TRUE(showing("lblNoHero")) << "the emptied list says every hero stands";
  // Dragged onto a front slot, the backup changes places with that hero; the front is then
  // ordered by range again.
  const int front = editor->current().at(1);
  tap("itemPanel4");  // a quick touch that goes nowhere takes the hero out
  EXPECT_EQ(editor->current().at(4), 0);
  EXPECT_FALSE(showing("lblNoHero"));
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

  signInAgain();
  EXPECT_EQ(role().getTroopByIdx(2), saved);
  EXPECT_EQ(role().getPower(2), power);
}

// A line-up never saved is the empty one on the hero screen's line-up page and in the troop
// editor, which refuses to close on it; the player places a hero, and only then is it saved.
TEST_F(HeroesScreenJourney, ALineUpNeverSavedIsEmptyUntilTheEditorSavesAPlacedHero) {
  enterHub();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("DELETE FROM troops WHERE guid = ? AND idx = 2")
        .with(role().getGUID())
        .run();
  });
  signInAgain();
  ASSERT_EQ(role().getTroopByIdx(2), "0 0 0 0 0 0");
  openHeroes();
  for (const auto& entry : heroes()->roster().entries()) {
    EXPECT_TRUE(entry.troopCell) << "hero " << entry.hero->getHeroId() << " on an empty page";
  }

  tap("btnTroop");
  stepUntil([this] { return screen("TroopView") != nullptr; }, 120, "the troop editor");
  auto* editor = dynamic_cast<TroopView*>(screen("TroopView"));
  ASSERT_EQ(editor->lineUp(), 2);
  EXPECT_EQ(editor->current().text(), "0 0 0 0 0 0") << "no default of the strongest heroes";
  tap("btnClose");
  settleCalls();
  EXPECT_NE(screen("TroopView"), nullptr) << "an empty line-up is not left";
  EXPECT_NE(screen("AlertView"), nullptr) << "the tip says why";
  EXPECT_EQ(role().getTroopByIdx(2), "0 0 0 0 0 0") << "and it is not saved";
  tap("btnClose");  // the tip's
  settle();
  tapCell(*editor->widget<TableView>("tvHeroes"), 0);
  const std::string placed = editor->current().text();
  ASSERT_NE(placed, "0 0 0 0 0 0");
  tap("btnClose");
  settleCalls();
  EXPECT_EQ(screen("TroopView"), nullptr);
  EXPECT_EQ(role().getTroopByIdx(2), placed);
  std::string stored;
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT troop FROM troops WHERE guid = ? AND idx = 2");
    st.with(role().getGUID());
    if (st.step()) stored = st.text(0);
  });
  EXPECT_EQ(stored, placed);
}

// A castle that takes two heroes of level 28 or lower, of any formation row.
TEST_F(HeroesLineUpJourney, TheCastlePickerAdmitsOnlyWhatTheCastleAllows) {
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

TEST_F(HeroesLineUpJourney, AnEmptyLineUpIsNeitherSavedNorLeftWhileAHeroCouldStandInIt) {
  enterHub();
  auto* editor = openTroopEditor();
  ASSERT_NE(editor, nullptr);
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

// A role of level 20 or below is pointed at the hero list until its line-up is full; the list
// emptied, the hint lets go.
TEST_F(HeroesLineUpJourney, AYoungRoleIsPointedAtTheListUntilTheLineUpIsFull) {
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
