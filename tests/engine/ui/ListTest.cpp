// Scroll views, tables and pages: clipping of sight and touch, drags that take over from
// buttons, cell reuse over a long list, reloads that keep their place, grids and pages.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm {
namespace {

class ListTest : public testing::UiFixture {
 protected:
  // A vertical table of `rows` entries, 60 points each, in a 300 × 400 window at (100, 100).
  TableView* table(size_t* rows, int across = 1) {
    auto* t = scene_->add<TableView>();
    t->setContentSize({300, 400});
    t->setPosition(100, 100);
    t->setCellsAcross(across);
    t->setSource({
        .count = [rows] { return *rows; },
        .cellSize =
            [across](size_t) {
              return Size{300.f / static_cast<float>(across), 60};
            },
        .makeCell =
            [](TableCell& cell) {
              auto* label = cell.add<Text>();
              label->setName("lblIndex");
              auto* get = cell.add<Button>();
              get->setName("btnGet");
              get->setStretch(true);
              get->setContentSize({60, 40});
              get->setPosition(260, 30);
            },
        .fillCell =
            [this](TableCell& cell, size_t i) {
              cell.find<Text>("lblIndex")->setText(std::to_string(i));
              cell.find<Button>("btnGet")->onTap([this, i] { got_.push_back(i); });
            },
    });
    t->reload();
    return t;
  }
  std::vector<size_t> got_;
};

TEST_F(ListTest, ThousandRowsReuseABoundedSetOfCells) {
  size_t rows = 1000;
  TableView* list = table(&rows);
  EXPECT_EQ(list->innerSize().height, 60000);
  EXPECT_EQ(list->visibleCells().front()->index(), 0u);  // a vertical list opens at its top
  const float top = list->minOffset().y;
  for (int step = 0; top + 137.0f * static_cast<float>(step) <= 0; ++step) {
    list->setOffset({0, top + 137.0f * static_cast<float>(step)});
    for (TableCell* cell : list->visibleCells()) {
      ASSERT_EQ(cell->find<Text>("lblIndex")->text(), std::to_string(cell->index()));
    }
  }
  list->scrollToBottom();
  EXPECT_EQ(list->visibleCells().back()->index(), 999u);
  EXPECT_LE(list->cellsMade(), 9u);  // 400 / 60 in view, plus one line cut at each edge
  drag({250, 200}, {250, 450});      // and fingers reuse them just the same
  step(60);
  EXPECT_LE(list->cellsMade(), 9u);
}

TEST_F(ListTest, ReloadKeepsOrResetsThePosition) {
  size_t rows = 1000;
  TableView* list = table(&rows);
  list->scrollToIndex(500);
  const float fromTop = list->offset().y - list->minOffset().y;
  ASSERT_NE(list->cellAt(500), nullptr);
  EXPECT_EQ(list->visibleCells().front()->index(), 500u);

  rows = 1200;  // more entries below: the same rows stay in view
  list->reload(true);
  EXPECT_EQ(list->offset().y - list->minOffset().y, fromTop);
  EXPECT_EQ(list->visibleCells().front()->index(), 500u);
  EXPECT_NE(list->cellAt(500), nullptr);

  rows = 300;  // fewer than the place it was at: it stops at the end
  list->reload(true);
  EXPECT_EQ(list->offset().y, 0);
  EXPECT_NE(list->cellAt(299), nullptr);

  list->reload(false);
  EXPECT_NE(list->cellAt(0), nullptr);
  EXPECT_EQ(list->offset().y, list->minOffset().y);
}

TEST_F(ListTest, TapsOnCellsButtonsAndDragsAreTold) {
  size_t rows = 50;
  TableView* list = table(&rows);
  std::vector<size_t> touched;
  std::vector<std::pair<size_t, bool>> pressed;
  list->onCellTouched([&](TableCell& cell) { touched.push_back(cell.index()); });
  list->onCellPressed(
      [&](TableCell& cell, bool down) { pressed.emplace_back(cell.index(), down); });

  // Row 0 spans y 440..500 on screen; its button sits at x 360.
  tapAt({150, 470});
  EXPECT_EQ(touched, std::vector<size_t>{0});
  EXPECT_EQ(pressed, (std::vector<std::pair<size_t, bool>>{{0, true}, {0, false}}));
  tapAt({360, 470});
  EXPECT_EQ(got_, std::vector<size_t>{0});
  EXPECT_EQ(touched.size(), 1u);  // the inner button took it

  // A drag that starts on the button scrolls the list and is no tap. (World y points up:
  // a finger moving up shows the rows further down.)
  drag({360, 410}, {360, 480});
  EXPECT_EQ(got_.size(), 1u);
  EXPECT_EQ(touched.size(), 1u);
  EXPECT_GT(list->offset().y, list->minOffset().y);
  EXPECT_EQ(pressed.back().second, false);
}

TEST_F(ListTest, ClippedContentIsNeitherSeenNorTouchedOutside) {
  auto* under = scene_->add<Panel>(Size{960, 640});
  under->setTouchEnabled(true);
  int underTaps = 0;
  under->onTap([&] { ++underTaps; });
  auto* view = scene_->add<ScrollView>();
  view->setContentSize({300, 200});
  view->setPosition(100, 100);
  view->setInnerSize({300, 600});
  auto* hidden = view->content().add<Button>();
  hidden->setStretch(true);
  hidden->setContentSize({100, 50});
  hidden->setPosition(150, 350);  // below the window while the list shows its top
  int hiddenTaps = 0;
  hidden->onTap([&] { ++hiddenTaps; });
  step();
  const Vec2 onScreen = centerOf(*hidden);
  ASSERT_LT(onScreen.y, 100);  // it would lie under the window's bottom edge
  tapAt(onScreen);
  EXPECT_EQ(hiddenTaps, 0);
  EXPECT_EQ(underTaps, 1);

  view->setOffset({0, -250});  // now it stands in the window
  step();
  tapAt(centerOf(*hidden));
  EXPECT_EQ(hiddenTaps, 1);

  // The wheel turns the list; a list without bounce stops hard at its ends.
  view->setBounce(false);
  view->scrollToTop();
  const Vec2 window = Director::instance().worldToWindow({250, 200});
  Director::instance().injectWheel(window, -2);
  EXPECT_GT(view->offset().y, view->minOffset().y);
  drag({250, 280}, {250, 110});
  step(30);
  EXPECT_EQ(view->offset().y, view->minOffset().y);
}

TEST_F(ListTest, AFlingGlidesOnAndComesToRestInsideTheLimits) {
  size_t rows = 1000;
  TableView* list = table(&rows);
  drag({250, 150}, {250, 450}, 3);  // 300 points in three frames
  const float released = list->offset().y;
  step(5);
  EXPECT_GT(list->offset().y, released);  // still gliding
  EXPECT_TRUE(list->scrolling());
  step(150);
  EXPECT_FALSE(list->scrolling());
  const float rest = list->offset().y;
  EXPECT_GT(rest, released + 200);
  EXPECT_LE(rest, 0);

  // Pulled past the top edge, it springs back to the first row.
  list->scrollToTop();
  drag({250, 450}, {250, 300}, 10);
  EXPECT_LT(list->offset().y, list->minOffset().y);  // over the edge while held
  step(30);
  EXPECT_FLOAT_EQ(list->offset().y, list->minOffset().y);
}

TEST_F(ListTest, EasedScrollsTakeTheirTimeAndReportTheirEnd) {
  auto* view = scene_->add<ScrollView>();
  view->setContentSize({300, 200});
  view->setInnerSize({300, 1200});
  int scrolls = 0;
  int ended = 0;
  view->onScroll([&](ScrollView&) { ++scrolls; });
  view->onScrollEnded([&](ScrollView&) { ++ended; });
  view->scrollToPercentVertical(50, 0.5);
  step(7);
  const float half = view->minOffset().y / 2;
  EXPECT_LT(view->offset().y, half);  // on its way from the top
  EXPECT_EQ(ended, 0);
  step(10);
  EXPECT_FLOAT_EQ(view->offset().y, half);
  EXPECT_EQ(ended, 1);
  EXPECT_GT(scrolls, 5);
}

TEST_F(ListTest, GridsFillALineAtATimeOnEitherAxis) {
  size_t items = 10;
  TableView* grid = table(&items, 3);
  EXPECT_EQ(grid->innerSize().height, 400);  // 4 lines of 60 fit: at least the window
  EXPECT_EQ(grid->cellRect(0), (Rect{0, 340, 100, 60}));
  EXPECT_EQ(grid->cellRect(2), (Rect{200, 340, 100, 60}));
  EXPECT_EQ(grid->cellRect(3), (Rect{0, 280, 100, 60}));
  EXPECT_EQ(grid->visibleCells().size(), 10u);

  auto* strip = scene_->add<TableView>();
  strip->setDirection(ScrollDirection::Horizontal);
  strip->setContentSize({500, 240});
  strip->setCellsAcross(2);
  strip->setSource({.count = [] { return size_t{9}; },
                    .cellSize =
                        [](size_t) {
                          return Size{120, 120};
                        }});
  strip->reload();
  EXPECT_EQ(strip->innerSize().width, 600);
  EXPECT_EQ(strip->cellRect(0), (Rect{0, 120, 120, 120}));
  EXPECT_EQ(strip->cellRect(1), (Rect{0, 0, 120, 120}));
  EXPECT_EQ(strip->cellRect(2), (Rect{120, 120, 120, 120}));
  EXPECT_EQ(strip->visibleCells().size(), 9u);
}

TEST_F(ListTest, ListsFromLayoutsHoldTheirChildren) {
  writeLayout("test/lists", R"(
<Panel name="root" width="100%" height="100%">
  <ScrollView name="svNotice" x="100" y="100" width="300" height="200" innerHeight="600"
              bounce="false" bar="false">
    <Text name="lblTop" left="10" top="10" text="顶部"/>
  </ScrollView>
  <PageView name="pvGuide" x="500" y="100" width="200" height="150">
    <Panel name="page1"/>
    <Panel name="page2"/>
  </PageView>
  <TableView name="tvRank" x="100" y="350" width="300" height="200" direction="horizontal"
             cellsAcross="2"/>
</Panel>)");
  Widget* root = show("test/lists");
  ASSERT_NE(root, nullptr);
  auto* notice = root->find<ScrollView>("svNotice");
  EXPECT_EQ(notice->innerSize(), (Size{300, 600}));
  EXPECT_FALSE(notice->bounce());
  // It opens at the top, where its first line stands 10 points below the window's edge.
  EXPECT_FLOAT_EQ(root->find<Text>("lblTop")->worldBounds().top(), 300 - 10);
  EXPECT_EQ(root->find<PageView>("pvGuide")->pageCount(), 2u);
  EXPECT_EQ(root->find<PageView>("pvGuide")->page(1)->contentSize(), (Size{200, 150}));
  auto* rank = root->find<TableView>("tvRank");
  EXPECT_EQ(rank->direction(), ScrollDirection::Horizontal);
  EXPECT_EQ(rank->cellsAcross(), 2);
}

TEST_F(ListTest, PagesTurnOneAtATime) {
  auto* pages = scene_->add<PageView>();
  pages->setContentSize({400, 300});
  pages->setPosition(100, 100);
  for (int i = 0; i < 3; ++i) pages->addPage(std::make_unique<Panel>());
  std::vector<size_t> changes;
  pages->onPageChanged([&](size_t page) { changes.push_back(page); });

  drag({450, 250}, {150, 250}, 3);  // a long fast swipe still turns one page
  step(20);
  EXPECT_EQ(pages->currentPage(), 1u);
  EXPECT_FLOAT_EQ(pages->offset().x, -400);
  drag({300, 250}, {280, 250}, 20);  // too short: it stays
  step(20);
  EXPECT_EQ(pages->currentPage(), 1u);
  pages->scrollToPage(2, 0);
  EXPECT_EQ(changes, (std::vector<size_t>{1, 2}));
}

}  // namespace
}  // namespace hm
