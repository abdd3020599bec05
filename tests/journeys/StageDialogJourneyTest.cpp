// The stage entry dialog opened by name from the hub, as the item-source screen opens it: it
// shows its stage, leads to the heroes, the inn and the bag, follows the troop editor's saved
// line-up, and starts the fight through a map service of its own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/guide/NavHelpView.h"
#include "app/views/heroes/TroopView.h"
#include "app/views/map/MapDungeonView.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/TableView.h"
#include "journeys/MapJourney.h"

namespace hm::test {
namespace {

constexpr int kFirstStage = 3;  // region 1's first dungeon
constexpr int kLineUpSlots = 6;

class StageDialogJourney : public MapJourney {
 protected:
  // Line-up 2 as the veteran saved it, never saved (a new lord's, who has saved only line-up
  // 1), or saved with every hero owned up to six.
  enum class LineUp { Saved, Unsaved, Full };
  // Hub first, with region 1 laid out by the realm; a `level` given becomes the team's.
  void openFromTheHub(int64_t level = 0, LineUp lineUp = LineUp::Saved) {
    enterHub();
    if (lineUp != LineUp::Saved) {
      std::vector<std::string> ids;
      for (const auto& hero : role().getHeros()) {
        if (ids.size() < kLineUpSlots) ids.push_back(std::to_string(hero->getHeroId()));
      }
      while (ids.size() < kLineUpSlots) ids.push_back("0");
      realm().transact([&](realm::CommandContext& context) {
        context.store.prepare("DELETE FROM troops WHERE guid = ? AND idx = 2")
            .with(role().getGUID())
            .run();
        if (lineUp == LineUp::Full) {
          context.store.prepare("INSERT INTO troops (guid, idx, troop) VALUES (?, 2, ?)")
              .with(role().getGUID(), join(ids, " "))
              .run();
        }
      });
      signInAgain();
      closeCalendar();
    }
    enterRegion(1);
    tap("btnCloseToCastle");
    stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 120, "the hub");
    settle();
    if (level > 0) setSavedRole("level", level);
    openDialog();
  }
  void openDialog(int stage = kFirstStage) {
    MapItemData* point = role().getMapByCatalog(1)->getItemById(stage);
    ASSERT_NE(point, nullptr);
    Value info = point->record();
    info.set("mapid", stage);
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
  expectHintLeavesClear(fill ? "the line-up hint" : "the start hint");

  tap(dialog->widget("btnClose"));
  settle();
  EXPECT_EQ(screen("MapDungeonView"), nullptr);
  EXPECT_EQ(screen("NavHelpView"), nullptr) << "the hint goes with the dialog";
}

// A new lord's line-up 2, never saved, is empty: the dialog shows no hero, and its hint sends
// the player to the troop editor to place them.
TEST_F(StageDialogJourney, ANewLordsEmptyLineUpSendsTheHintToTheTroopButton) {
  openFromTheHub(8, LineUp::Unsaved);
  ViewBase* dialog = screen("MapDungeonView");
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(role().getTroopByIdx(2), "0 0 0 0 0 0") << "line-up 2 stays unsaved";
  EXPECT_EQ(drawnHeroes(), 0) << "no stand-in is shown";
  auto* hint = dynamic_cast<NavHelpView*>(screen("NavHelpView"));
  ASSERT_NE(hint, nullptr) << "no hint at level 8";
  EXPECT_TRUE(dialog->widget("btnTroop")->worldBounds().contains(hint->spotOnScreen()));
  EXPECT_FALSE(dialog->widget("btnStart")->worldBounds().contains(hint->spotOnScreen()));
}

// The hint's finger stays on the start, and its bubble covers nothing read before the fight at
// any window shape: no line-up slot, the stage's picture, loot, story or title; where the window
// leaves room beside the dialog, no other button either.
TEST_F(StageDialogJourney, TheHintsBubbleLeavesTheLineUpAndTheStageReadable) {
  openFromTheHub(8, LineUp::Full);
  struct Shape {
    int width, height;
    bool room;  // the window has room for the bubble beside the dialog's buttons
  };
  for (const Shape shape :
       {Shape{960, 640, false}, {960, 720, true}, {1136, 640, false}, {1496, 640, true}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    screen("MapDungeonView")->close();
    settle();
    Director::instance().resizeOffscreen(shape.width, shape.height);
    openDialog();
    ViewBase* dialog = screen("MapDungeonView");
    auto* hint = dynamic_cast<NavHelpView*>(screen("NavHelpView"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(dialog->widget("btnStart")->worldBounds().contains(hint->spotOnScreen()));
    const Widget* bubble = hint->widget("pnlNpc");
    ASSERT_TRUE(bubble->visibleInTree());
    const Rect over = bubble->worldBounds();
    EXPECT_TRUE(inTheWindow(*bubble));
    EXPECT_GE(over.left(), 0);
    EXPECT_LE(over.right(), static_cast<float>(shape.width));
    std::vector<std::string> read = {"imgMapSmall", "rewardPnl", "lblLevel",
                                     "lblDesc",     "lblName",   "btnStart"};
    // The heroes placed; an empty slot has nothing to read.
    for (int slot = 1; slot <= kLineUpSlots; ++slot) {
      const std::string panel = "itemPanel" + std::to_string(slot);
      if (!dialog->widget(panel)->find("pnl_heroSkeleton")->children().empty()) {
        read.push_back(panel);
      }
    }
    if (shape.room) read.insert(read.end(), {"btnTroop", "btnSweep10", "btnClose"});
    for (const std::string& name : read) {
      EXPECT_FALSE(dialog->widget(name)->worldBounds().intersects(over))
          << "the hint covers " << name;
    }
    expectHintLeavesClear("the stage dialog's hint");
    screenshot(std::filesystem::path(::testing::TempDir()) /
               ("stage-hint-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                ".png"));
  }
}

// Every enemy of region 1's stages, the five of its last two among them, stands inside the
// stage's picture through its whole idle loop, weapons and all, at any window shape.
TEST_F(StageDialogJourney, EveryEnemyStandsInsideTheStagesPicture) {
  openFromTheHub();
  constexpr int kLastStage = 7;
  constexpr float kSlack = 1;  // poses between the fitted samples may sway a point further
  for (const Size shape : {Size{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                         static_cast<int>(shape.height));
    for (int stage = kFirstStage; stage <= kLastStage; ++stage) {
      SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                   std::to_string(static_cast<int>(shape.height)) + " stage " +
                   std::to_string(stage));
      if (ViewBase* open = screen("MapDungeonView")) open->close();
      settle();
      openDialog(stage);
      ViewBase* dialog = screen("MapDungeonView");
      ASSERT_NE(dialog, nullptr);
      const Rect picture = dialog->widget("imgMapSmall")->worldBounds();
      std::vector<SkeletonNode*> figures;
      for (const auto& child : dialog->widget("npcPanel")->children()) {
        if (auto* figure = dynamic_cast<SkeletonNode*>(child.get())) figures.push_back(figure);
      }
      EXPECT_EQ(figures.size(), static_cast<const MapDungeonView*>(dialog)->enemies().size());
      EXPECT_GE(figures.size(), stage >= kLastStage - 1 ? 5u : 4u);
      for (int frame = 0; frame < 60; frame += 5, step(5)) {
        for (SkeletonNode* figure : figures) {
          const Rect drawn = figure->worldTransform().applyToRect(figure->poseBounds());
          EXPECT_GE(drawn.left(), picture.left() - kSlack) << figure->rigName();
          EXPECT_LE(drawn.right(), picture.right() + kSlack) << figure->rigName();
          EXPECT_LE(drawn.top(), picture.top() + kSlack) << figure->rigName();
        }
        if (HasFailure()) return;
      }
    }
  }
}

// An enemy id that names no hero leaves its place in the row empty: the others stand where
// they would beside it, in front or behind by their own place in the list, all shrunk alike.
TEST_F(StageDialogJourney, AnEnemyWithoutAHeroLeavesItsPlaceEmpty) {
  openFromTheHub();
  const std::string shown =
      static_cast<const MapDungeonView*>(screen("MapDungeonView"))->stage()->show_npc;
  std::vector<std::string> ids;
  for (const std::string& wave : split(shown, ',')) {
    for (const std::string& id : splitWords(wave)) ids.push_back(id);
  }
  ASSERT_GE(ids.size(), 3u);
  // The second of four places names an NPC the game has no row for.
  const std::string patched = ids[0] + " 999999," + ids[1] + " " + ids[2];
  const std::string table = "languages/zh_CN/tables/basic_maps_instance.json";
  std::string text = readFile(std::filesystem::path(HM_SOURCE_DIR) / table).value_or("");
  const std::string from = "\"show_npc\": \"" + shown + "\"";
  ASSERT_NE(text.find(from), std::string::npos);
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), "\"show_npc\": \"" + patched + "\"");
  }
  const std::filesystem::path copy = cachesFolder() / "files" / table;
  std::filesystem::create_directories(copy.parent_path());
  std::ofstream(copy, std::ios::binary) << text;
  screen("MapDungeonView")->close();
  signInAgain();
  closeCalendar();
  openDialog();

  auto* dialog = static_cast<MapDungeonView*>(screen("MapDungeonView"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->stage()->show_npc, patched);
  std::vector<const SkeletonNode*> figures;
  for (const auto& child : dialog->widget("npcPanel")->children()) {
    if (auto* figure = dynamic_cast<const SkeletonNode*>(child.get())) figures.push_back(figure);
  }
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(dialog->enemies().size(), 3u);
  std::ranges::sort(figures, {}, [](const SkeletonNode* f) { return f->position().x; });
  // Places 1, 3 and 4 of four: 120 and 60 apart before the row is shrunk, the first two in
  // front, the last behind.
  const float x1 = figures[0]->position().x;
  const float x3 = figures[1]->position().x;
  const float x4 = figures[2]->position().x;
  ASSERT_GT(x3, x1);
  EXPECT_NEAR((x4 - x3) / (x3 - x1), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(figures[0]->scaleY(), figures[2]->scaleY());
  for (const auto& [figure, front] :
       {std::pair{figures[0], true}, std::pair{figures[1], true}, std::pair{figures[2], false}}) {
    if (figure->rigName().find("Desperate") != std::string::npos) continue;
    EXPECT_EQ(figure->localZ(), front ? 2 : 1) << figure->rigName();
    EXPECT_FLOAT_EQ(figure->position().y, front ? 20.0f : 30.0f) << figure->rigName();
  }
}

}  // namespace
}  // namespace hm::test
