#pragma once
// The content of a table cell drawn from a hidden template of the screen's layout: a copy of
// the template, made the first time the cell is filled and refilled whenever the table reuses
// the cell. The hero, line-up, bag, melting and source lists draw their cells this way.
namespace hm {

class TableCell;
class Widget;

class TemplateCell {
 public:
  static Widget& contentOf(TableCell& cell, const Widget& templ);
};

}  // namespace hm
