#pragma once
// The content of a table cell drawn from a hidden template of the screen's layout: a shown
// copy of the template at the cell's corner, out of the layout's anchoring. Lists that wire
// their rows make the copy in the table's `makeCell`; the hero, line-up, bag, melting and
// source lists let `contentOf` make it the first time the cell is filled; `useTemplate` wires
// a whole list of such rows.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace hm {

class TableCell;
class TableView;
class Widget;

// The rows of a list drawn from copies of its hidden template.
struct RowTemplate {
  std::function<size_t()> count;
  // Wires the widgets of a new copy of the template once; `cell` tells which row it shows
  // when touched, since cells are reused.
  std::function<void(Widget& row, TableCell& cell)> wire;
  std::function<void(Widget& row, size_t index)> fill;
};

class TemplateCell {
 public:
  static std::unique_ptr<Widget> copyOf(const Widget& templ);
  // The cell's copy, made now if the cell is new; the table refills it as it reuses the cell.
  static Widget& contentOf(TableCell& cell, const Widget& templ);
  // Hides the template named `templateName` inside `list` and draws the list from copies of
  // it, a row the size of the template.
  static void useTemplate(TableView& list, std::string_view templateName, RowTemplate rows);
};

}  // namespace hm
