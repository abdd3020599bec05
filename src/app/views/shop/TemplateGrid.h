#pragma once
// The goods and package grids of the shops: two cells across, each a copy of a hidden
// template panel of the layout. A cell shows "imgClicked" while "imgBg" is held, and a tap
// names the entry under it when it lands, since cells are reused as the list scrolls.
#include <cstddef>
#include <functional>

namespace hm {

class TableCell;
class TableView;
class Widget;

struct TemplateGrid {
  std::function<size_t()> count;
  std::function<void(size_t index)> tap;
  std::function<void(TableCell& cell, size_t index)> fill;
};

// Hides `model` and makes `table` draw `grid`'s entries in copies of it.
void bindTemplateGrid(TableView& table, Widget& model, TemplateGrid grid);

}  // namespace hm
