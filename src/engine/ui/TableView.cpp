/*
 * Lays entries out in lines and keeps cells only for the lines in view. measure turns the source's
 * count and sizes into running distances; refresh searches these for the scrolled window, moves
 * cells that left it from visible_ to spare_ and takes cells for the entries that came in. Spare
 * cells are hidden but remain children of the content, so the plain pointers in both maps refer to
 * nodes the content holds. Setting the source or the number of cells across measures nothing by
 * itself; reload does that.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace hm {

std::unique_ptr<Node> TableCell::cloneSelf() const {
  // A copied table starts empty and makes cells of its own; copies of these stay hidden.
  auto copy = std::make_unique<TableCell>();
  copyWidgetStateTo(*copy);
  copy->setVisible(false);
  return copy;
}

TableView::TableView() = default;
TableView::~TableView() = default;

void TableView::setSource(TableSource source) {
  source_ = std::move(source);
}

void TableView::setCellsAcross(int cells) {
  across_ = std::max(1, cells);
}

size_t TableView::lineCount() const {
  const auto across = static_cast<size_t>(across_);
  // Rounds up so that a partly filled last line counts: 10 entries, 4 across, give 13 / 4 = 3
  // lines.
  return (count_ + across - 1) / across;
}

Size TableView::uniformCellSize() const {
  // An empty list has no entry 0 to ask about.
  if (count_ == 0 || !source_.cellSize) return {};
  return source_.cellSize(0);
}

void TableView::measure() {
  count_ = source_.count ? source_.count() : 0;
  const size_t lines = lineCount();
  // One element more than there are lines: a line's extent is the difference of two neighbours,
  // the last element is the total, and back() is valid even for an empty list.
  lineStarts_.assign(lines + 1, 0);
  const Size uniform = uniformCellSize();
  for (size_t line = 0; line < lines; ++line) {
    // With one cell across, line and entry index are the same, so each entry may have its own
    // length.
    const Size size = across_ == 1 && source_.cellSize ? source_.cellSize(line) : uniform;
    lineStarts_[line + 1] = lineStarts_[line] + (vertical() ? size.height : size.width);
  }
  const float along = lineStarts_.back();
  const float across = static_cast<float>(across_) * (vertical() ? uniform.width : uniform.height);
  setInnerSize(vertical() ? Size{across, along} : Size{along, across});
}

Rect TableView::cellRect(size_t index) const {
  const auto across = static_cast<size_t>(across_);
  const size_t line = index / across;
  // Past the last line, or before the first measure, the answer is an empty rectangle.
  if (line + 1 >= lineStarts_.size()) return {};
  const float start = lineStarts_[line];
  const float extent = lineStarts_[line + 1] - start;
  const Size size = across_ == 1 && source_.cellSize ? source_.cellSize(index) : uniformCellSize();
  const auto lane = static_cast<float>(index % across);
  const Size inner = innerSize();
  if (vertical()) {
    return {lane * size.width, inner.height - start - extent, size.width, extent};
  }
  return {start, inner.height - (lane + 1) * size.height, extent, size.height};
}

void TableView::reload(bool keepPosition) {
  // Reported first, while the pressed cell still shows its entry.
  release(true);
  for (auto& [index, cell] : visible_) {
    cell->setVisible(false);
    spare_[cell->kind_].push_back(cell);
  }
  // With nothing left visible, refresh takes and fills a cell for each entry in view, which is how
  // changed data reaches the screen.
  visible_.clear();
  measure();
  if (!keepPosition) {
    setOffset(vertical() ? Vec2{0, minOffset().y} : Vec2{0, 0});
  }
  // Covers the case where the offset did not move. A repeated refresh of the same window leaves
  // the cells alone.
  refresh();
}

void TableView::setContentSize(Size size) {
  const bool changed = !(size == contentSize());
  ScrollView::setContentSize(size);
  if (!changed || !source_.count) return;
  measure();
  refresh();
}

void TableView::offsetChanged() {
  refresh();
}

// Shows the cells of the lines in view and lends the others out for reuse.
void TableView::refresh() {
  // Without a line the clamps below would have an upper bound under their lower one.
  if (lineStarts_.size() < 2) return;
  const Size view = contentSize();
  const Size inner = innerSize();
  const Vec2 at = offset();
  // The window as distances from the list's start. Vertically, an inner height of 1000, a view of
  // 300 and an offset of -700 give 0 to 300, the top of the list.
  const float from = vertical() ? inner.height - view.height + at.y : -at.x;
  const float to = from + (vertical() ? view.height : view.width);
  const auto begin = lineStarts_.begin();
  const auto lines = static_cast<ptrdiff_t>(lineStarts_.size() - 1);
  const ptrdiff_t first = std::clamp<ptrdiff_t>(
      std::upper_bound(begin, lineStarts_.end(), from) - begin - 1, 0, lines - 1);
  const ptrdiff_t last = std::clamp<ptrdiff_t>(
      std::lower_bound(begin, lineStarts_.end(), to) - begin - 1, 0, lines - 1);
  const auto across = static_cast<size_t>(across_);
  const size_t low = static_cast<size_t>(first) * across;
  const size_t high = std::min(count_, static_cast<size_t>(last + 1) * across);

  // Leaving cells are put aside before new ones are taken, so that they can be reused in the same
  // pass.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (it->first >= low && it->first < high) {
      ++it;
      continue;
    }
    TableCell* cell = it->second;
    if (cell == pressedCell_) release(true);
    cell->setVisible(false);
    spare_[cell->kind_].push_back(cell);
    it = visible_.erase(it);
  }
  for (size_t index = low; index < high; ++index) {
    // Entries already shown are not filled again while scrolling.
    if (!visible_.count(index)) visible_[index] = takeCell(index);
  }
}

TableCell* TableView::takeCell(size_t index) {
  const int kind = source_.kind ? source_.kind(index) : 0;
  std::vector<TableCell*>& spares = spare_[kind];
  TableCell* cell = nullptr;
  if (!spares.empty()) {
    cell = spares.back();
    spares.pop_back();
  } else {
    cell = content().addChild(std::make_unique<TableCell>());
    cell->kind_ = kind;
    ++made_;
    const Rect rect = cellRect(index);
    // Sized before makeCell runs, so the content can be built to the cell's size.
    cell->setContentSize({rect.width, rect.height});
    if (source_.makeCell) source_.makeCell(*cell);
  }
  const Rect rect = cellRect(index);
  cell->index_ = index;
  // A spare cell may last have served an entry of another size.
  cell->setContentSize({rect.width, rect.height});
  cell->setPosition(rect.x, rect.y);
  cell->setVisible(true);
  // Filled last, so fillCell sees the cell with its new index, size and position.
  if (source_.fillCell) source_.fillCell(*cell, index);
  return cell;
}

TableCell* TableView::cellAt(size_t index) const {
  auto found = visible_.find(index);
  return found == visible_.end() ? nullptr : found->second;
}

std::vector<TableCell*> TableView::visibleCells() const {
  std::vector<TableCell*> cells;
  cells.reserve(visible_.size());
  for (const auto& [index, cell] : visible_) cells.push_back(cell);
  // The map has no order of its own.
  std::sort(cells.begin(), cells.end(),
            [](const TableCell* a, const TableCell* b) { return a->index() < b->index(); });
  return cells;
}

void TableView::scrollToIndex(size_t index, double seconds) {
  const Rect rect = cellRect(index);
  const Size view = contentSize();
  if (vertical()) {
    // The inverse of the window sum in refresh: this offset makes the window begin where the
    // cell's line begins.
    setOffset({offset().x, view.height - rect.top()}, seconds);
  } else {
    setOffset({-rect.x, offset().y}, seconds);
  }
}

TableCell* TableView::cellUnder(Vec2 world) const {
  for (const auto& [index, cell] : visible_) {
    if (cell->hitTest(world)) return cell;
  }
  return nullptr;
}

void TableView::release(bool notify) {
  TableCell* cell = pressedCell_;
  // Cleared before the callback, so a callback that reloads the table does not get a second
  // release for the same press.
  pressedCell_ = nullptr;
  if (cell && notify && pressedFn_) pressedFn_(*cell, false);
}

void TableView::pressStarted(Vec2 world) {
  release(true);
  pressedCell_ = cellUnder(world);
  if (pressedCell_ && pressedFn_) pressedFn_(*pressedCell_, true);
}

void TableView::dragStarted() {
  release(true);
}

void TableView::tapped(Vec2 world) {
  release(true);
  // Looked up after the release, whose callback may have reloaded the table and given cells to
  // other entries.
  if (TableCell* cell = cellUnder(world); cell && touchedFn_) touchedFn_(*cell);
}

std::unique_ptr<Node> TableView::cloneSelf() const {
  auto copy = std::make_unique<TableView>();
  copyScrollStateTo(*copy);
  // The source and the callbacks are not copied; the copy needs its own, and then a reload.
  copy->across_ = across_;
  return copy;
}

}  // namespace hm
