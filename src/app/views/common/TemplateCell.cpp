/*
 * Fills table cells with clones of a hidden layout widget. For a whole list, makeCell clones and
 * wires a row, and fillCell later writes one index's data into that cell's first child. The
 * template is kept by plain pointer as the source of later clones, so it must live as long as the
 * list makes cells.
 */
#include "app/views/common/TemplateCell.h"

#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace hm {

std::unique_ptr<Widget> TemplateCell::copyOf(const Widget& templ) {
  auto content = templ.cloneWidget();
  content->clearLayoutParams();
  content->setAnchor({0, 0});
  content->setPosition(0, 0);
  content->setVisible(true);
  return content;
}

Widget& TemplateCell::contentOf(TableCell& cell, const Widget& templ) {
  // A cell with any child is taken to hold its copy already, as the first child.
  if (cell.childCount() == 0) cell.addChild(copyOf(templ));
  return static_cast<Widget&>(*cell.children().front());
}

void TemplateCell::useTemplate(TableView& list, std::string_view templateName, RowTemplate rows) {
  auto* row = list.find<Widget>(templateName);
  row->setVisible(false);
  const Size size = row->contentSize();
  // The callbacks outlive this call, so they own the rows jointly.
  auto shared = std::make_shared<RowTemplate>(std::move(rows));
  list.setSource({
      .count = [shared] { return shared->count(); },
      .cellSize = [size](size_t) { return size; },
      .makeCell =
          [shared, row](TableCell& cell) {
            auto copy = copyOf(*row);
            if (shared->wire) shared->wire(*copy, cell);
            cell.addChild(std::move(copy));
          },
      .fillCell =
          [shared](TableCell& cell, size_t index) {
            if (cell.children().empty()) return;
            shared->fill(static_cast<Widget&>(*cell.children().front()), index);
          },
  });
}

}  // namespace hm
