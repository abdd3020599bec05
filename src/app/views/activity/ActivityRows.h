#pragma once
// The lists of the activity screens and panels: a table view of the layout drawn from
// clones of its hidden row template, one clone per reusable cell, refilled for whichever
// entry the cell shows. Every cell takes the template's size.
#include <cstddef>
#include <functional>
#include <string_view>

namespace hm {

class TableView;
class ViewBase;
class Widget;

struct ActivityRows {
  static TableView* bind(ViewBase& view, std::string_view tableName, std::function<size_t()> count,
                         std::function<void(Widget& row, size_t index)> fill);
};

}  // namespace hm
