/*
 * Gives a table cell its single copy of a template: the first call clones it into the empty cell,
 * later calls return that same first child.
 */
#include "app/views/heroes/TemplateCell.h"

#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace hm {

Widget& TemplateCell::contentOf(TableCell& cell, const Widget& templ) {
  if (cell.childCount() == 0) {
    auto content = templ.cloneWidget();
    content->clearLayoutParams();
    content->setAnchor({0, 0});
    content->setPosition(0, 0);
    content->setVisible(true);
    cell.addChild(std::move(content));
  }
  return static_cast<Widget&>(*cell.children().front());
}

}  // namespace hm
