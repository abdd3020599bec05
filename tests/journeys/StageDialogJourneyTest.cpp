// The stage entry dialog opened by name from the hub, as the item-source screen opens it: it
// shows its stage, leads to the heroes, the inn and the bag, follows the troop editor's saved
// line-up, and starts the fight through a map service of its own.
#include <algorithm>
#include <string>
#include <utility>

#include "app/views/guide/NavHelpView.h"
#include "app/views/heroes/TroopView.h"
#include "base/Strings.h"
#include "engine/ui/TableView.h"
#include "journeys/MapJourney.h"

namespace hm::test {
namespace {

constexpr int kFirstStage = 3;  // region 1's first dungeon
constexpr int kLineUpSlots = 6;

class StageDialogJourney : public MapJourney {
 protected:
  // Hub first, with region 1 laid out by the realm; a `level` given becomes the team's. An
  // unsaved line-up 2 is a new lord's, who has saved only line-up 1.
  void openFromTheHub(int64_t level = 0, bool unsavedLineUp = false) {
    enterHub();
    if (unsavedLineUp) {
      realm().transact([&](realm::CommandContext& context) {
        context.store.prepare("DELETE FROM troops WHERE guid = ? AND idx = 2")
            .with(role().getGUID())
            .run();
      });
      signInAgain();
      closeCalendar();
    }
    enterRegion(1);
    tap("btnCloseToCastle");
    stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 120, "the hub");
    settle();
    if (level > 0) setSavedRole("level", level);
    MapItemData* point = role().getMapByCatalog(1)->getItemById(kFirstStage);
    ASSERT_NE(point, nullptr);
    Value info = point->record();
    info.set("mapid", kFirstStage);
    app().showModal("MapDungeonView", Value{{"window", "mainView"},
                                            {"info", info},
                                            {"catalog", 1},
                                            {"window_list", Value::list()}});
    step(2);  // the hint opens on the next frame
    settle();
  }
  // The line-up slots the dialog draws a hero in.
  int drawnHeroes() {
    ViewBase* dialog = screen("MapDungeonView");
    int drawn = 0;
    for (int slot = 1; slot <= kLineUpSlots; ++slot) {
      Node* figure = dialog->widget("itemPanel" + std::to_string(slot))->find("pnl_heroSkeleton");
      if (!figure->children().empty()) ++drawn;
    }
    return drawn;
  }
};

TEST_F(StageDialogJourney, OpenedByNameItShowsItsStageFollowsTheEditorAndStartsTheFight) {
  openFromTheHub();
  ASSERT_NE(screen("MapDungeonView"), nullptr);
  EXPECT_EQ(textOf("lblName"), "村口麦田");
  EXPECT_EQ(textOf("lblPoint"), "6");

  for (const auto& [button, opened] :
       {std::pair{"btnHero", "HerosView"}, std::pair{"btnInn", "InnView"},
        std::pair{"btnStorage", "StorageView"}}) {
    tap(button);
    stepUntil([this, name = opened] { return screen(name) != nullptr; }, 120, opened);
    settleCalls();
    ViewBase* shown = screen(opened);
    Widget* strip = shown->optionalWidget("topStrip");  // the hero screen's own bar
    tap(strip ? strip->find<Widget>("btnClose") : shown->widget("btnClose"));
    settle();
    EXPECT_EQ(screen(opened), nullptr);
  }

  // One hero more in line-up 2, saved by the editor: the dialog draws it at once.
  tap("btnTroop");
  stepUntil([this] { return screen("TroopView") != nullptr; }, 120, "the troop editor");
  settle();
  auto* editor = dynamic_cast<TroopView*>(screen("TroopView"));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->lineUp(), 2);
  ASSERT_FALSE(editor->list().empty()) << "a hero stands outside line-up 2";
  TableCell* first = editor->widget<TableView>("tvHeroes")->cellAt(0);
  ASSERT_NE(first, nullptr);
  tap(first);
  const std::string saved = editor->current().text();
  int heroes = 0;
  for (int slot = 1; slot <= kLineUpSlots; ++slot) heroes += editor->current().at(slot) > 0;
  tap("btnClose");
  settleCalls();
  settle();
  ASSERT_EQ(screen("TroopView"), nullptr);
  ASSERT_EQ(role().getTroopByIdx(2), saved);
  EXPECT_EQ(drawnHeroes(), heroes) << "the preview shows the saved line-up";

  const int64_t points = role().getAP();
  tap("btnStart");
  stepUntil([this] { return screen("battleView") != nullptr; }, 120, "the battle");
  EXPECT_EQ(role().getAP(), points - 6) << "the realm took the stage's price";
}

// Up to team level 10 the dialog's hint rings the troop button while line-up 2 can take more of
// the heroes owned, else the start button, and lets go when the dialog closes.
TEST_F(StageDialogJourney, AYoungLordsHintRingsWhatComesNextAndGoesWithTheDialog) {
  openFromTheHub(8);
  ViewBase* dialog = screen("MapDungeonView");
  ASSERT_NE(dialog, nullptr);
  auto* hint = dynamic_cast<NavHelpView*>(screen("NavHelpView"));
  ASSERT_NE(hint, nullptr) << "no hint at level 8";
  int placed = 0;
  for (const std::string& id : splitWords(role().getTroopByIdx(2))) placed += id != "0";
  const bool fill = placed < kLineUpSlots && placed < static_cast<int>(role().getHeros().size());
  const Rect ringed = dialog->widget(fill ? "btnTroop" : "btnStart")->worldBounds();
  EXPECT_TRUE(ringed.contains(hint->spotOnScreen()));
  EXPECT_FALSE(showing("pnlLeft")) << "the dialog stays usable under the hint";

  tap(dialog->widget("btnClose"));
  settle();
  EXPECT_EQ(screen("MapDungeonView"), nullptr);
  EXPECT_EQ(screen("NavHelpView"), nullptr) << "the hint goes with the dialog";
}

// A new lord's line-up 2 is the stand-in that fields every hero owned, up to six: the dialog
// shows them all, so its hint sends the player into the fight, not to an editor with nobody
// left to place.
TEST_F(StageDialogJourney, ANewLordsStandInIsReadySoTheHintRingsTheStart) {
  openFromTheHub(8, true);
  ViewBase* dialog = screen("MapDungeonView");
  ASSERT_NE(dialog, nullptr);
  for (const std::string& id : splitWords(role().getTroopByIdx(2))) {
    ASSERT_EQ(id, "0") << "line-up 2 stays unsaved";
  }
  const int owned = static_cast<int>(role().getHeros().size());
  EXPECT_EQ(drawnHeroes(), std::min(owned, kLineUpSlots)) << "the stand-in is shown";
  auto* hint = dynamic_cast<NavHelpView*>(screen("NavHelpView"));
  ASSERT_NE(hint, nullptr) << "no hint at level 8";
  EXPECT_TRUE(dialog->widget("btnStart")->worldBounds().contains(hint->spotOnScreen()));
  EXPECT_FALSE(dialog->widget("btnTroop")->worldBounds().contains(hint->spotOnScreen()));
}

}  // namespace
}  // namespace hm::test
