/*
 * Connects a table to a hidden template panel: cells are made once as copies with their touch
 * handlers, then filled through the caller's functions as entries come into view.
 */
#include "app/views/shop/TemplateGrid.h"

#include <memory>
#include <utility>

#include "app/views/common/TemplateCell.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace hm {

void bindTemplateGrid(TableView& table, Widget& model, TemplateGrid grid) {
  model.setVisible(false);
  const Size cellSize = model.contentSize();
  table.setCellsAcross(2);
  // The table's callbacks and the tap handlers inside cells all need the caller's functions after
  // this call returns, so they share ownership of one copy.
  auto shared = std::make_shared<TemplateGrid>(std::move(grid));
  table.setSource({
      .count = [shared] { return shared->count(); },
      .cellSize = [cellSize](size_t) { return cellSize; },
      .makeCell =
          [shared, &model](TableCell& cell) {
            auto copy = TemplateCell::copyOf(model);
            auto* back = copy->find<Widget>("imgBg");
            Widget* clicked = copy->find<Widget>("imgClicked");
            back->onPress([clicked](bool down) { clicked->setVisible(down); });
            back->onTap([shared, at = &cell] { shared->tap(at->index()); });
            cell.addChild(std::move(copy));
          },
      .fillCell = [shared](TableCell& cell, size_t index) { shared->fill(cell, index); },
  });
}

}  // namespace hm
