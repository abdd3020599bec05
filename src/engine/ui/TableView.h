#pragma once
// A long list drawn with only the cells in view: the data source says how many entries there
// are, how large a cell is and how to fill one; cells that scroll out are reused for the
// entries that scroll in, so a list of a thousand heroes costs what the visible dozen cost.
// Vertical lists run from the top, horizontal ones from the left; with several cells across
// (a 3- or 4-column grid) they fill a line at a time.
//
//   table->setSource({
//       .count = [this] { return heroes_.size(); },
//       .cellSize = [](size_t) { return Size{120, 120}; },
//       .makeCell = [this](TableCell& cell) { cell.addChild(template_->cloneWidget()); },
//       .fillCell = [this](TableCell& cell, size_t i) { showHero(cell, heroes_[i]); },
//   });
//   table->onCellTouched([this](TableCell& cell) { select(cell.index()); });
//   table->reload();
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace hm {

// One reusable cell; its children are the screen's. Cells take no touches themselves: the
// table reports taps on them, and buttons inside them work as usual.
class TableCell : public Widget {
 public:
  size_t index() const { return index_; }
  int kind() const { return kind_; }

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  friend class TableView;
  size_t index_ = 0;
  int kind_ = 0;
};

struct TableSource {
  std::function<size_t()> count;
  // The cell's size; in grids the first cell's size serves for all.
  std::function<Size(size_t index)> cellSize;
  // Builds a fresh cell's content, once (optional).
  std::function<void(TableCell& cell)> makeCell;
  // Shows entry `index` in a cell, fresh or reused.
  std::function<void(TableCell& cell, size_t index)> fillCell;
  // Cells are reused only among entries of the same kind (optional).
  std::function<int(size_t index)> kind;
};

class TableView : public ScrollView {
 public:
  TableView();
  ~TableView() override;

  void setSource(TableSource source);
  // Cells side by side across the scrolling direction (columns of a vertical grid).
  void setCellsAcross(int cells);
  int cellsAcross() const { return across_; }

  // Asks the source again. Keeping the position holds the offset (clamped to the new
  // length); otherwise the list returns to its start.
  void reload(bool keepPosition = true);
  size_t count() const { return count_; }

  // The cell showing `index` while it is in view, else nullptr.
  TableCell* cellAt(size_t index) const;
  std::vector<TableCell*> visibleCells() const;
  // Where the cell of `index` lies in the content, in points.
  Rect cellRect(size_t index) const;
  // Brings a cell to the start of the view (as far as the limits allow).
  void scrollToIndex(size_t index, double seconds = 0);
  // Cells made so far, in view or waiting for reuse.
  size_t cellsMade() const { return made_; }

  // A tap on a cell (not on a button inside it).
  void onCellTouched(std::function<void(TableCell&)> fn) { touchedFn_ = std::move(fn); }
  // The finger went down on a cell (true) and lifted or started to scroll (false).
  void onCellPressed(std::function<void(TableCell&, bool)> fn) { pressedFn_ = std::move(fn); }

  void setContentSize(Size size) override;

 protected:
  void offsetChanged() override;
  void pressStarted(Vec2 world) override;
  void dragStarted() override;
  void tapped(Vec2 world) override;
  void pressEnded() override { release(true); }
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  bool vertical() const { return direction() != ScrollDirection::Horizontal; }
  size_t lineCount() const;
  Size uniformCellSize() const;
  void measure();
  void refresh();
  TableCell* takeCell(size_t index);
  TableCell* cellUnder(Vec2 world) const;
  void release(bool notify);

  TableSource source_;
  int across_ = 1;
  size_t count_ = 0;
  std::vector<float> lineStarts_;  // distance of each line from the start, and the total
  std::unordered_map<size_t, TableCell*> visible_;
  std::unordered_map<int, std::vector<TableCell*>> spare_;
  size_t made_ = 0;
  TableCell* pressedCell_ = nullptr;
  std::function<void(TableCell&)> touchedFn_;
  std::function<void(TableCell&, bool)> pressedFn_;
};

}  // namespace hm
