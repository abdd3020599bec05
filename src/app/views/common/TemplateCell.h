#pragma once
// The content of a table cell drawn from a hidden template of the screen's layout: a shown
// copy of the template at the cell's corner, out of the layout's anchoring. Lists that wire
// their rows make the copy in the table's `makeCell`; the hero, line-up, bag, melting and
// source lists let `contentOf` make it the first time the cell is filled.
#include <memory>

namespace hm {

class TableCell;
class Widget;

class TemplateCell {
 public:
  static std::unique_ptr<Widget> copyOf(const Widget& templ);
  // The cell's copy, made now if the cell is new; the table refills it as it reuses the cell.
  static Widget& contentOf(TableCell& cell, const Widget& templ);
};

}  // namespace hm
