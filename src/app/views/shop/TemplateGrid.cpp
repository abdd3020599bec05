#include "app/views/shop/TemplateGrid.h"

#include <memory>
#include <utility>

#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace hm {

void bindTemplateGrid(TableView& table, Widget& model, TemplateGrid grid) {
  model.setVisible(false);
  const Size cellSize = model.contentSize();
  table.setCellsAcross(2);
  auto shared = std::make_shared<TemplateGrid>(std::move(grid));
  table.setSource({
      .count = [shared] { return shared->count(); },
      .cellSize = [cellSize](size_t) { return cellSize; },
      .makeCell =
          [shared, &model](TableCell& cell) {
            auto copy = model.cloneWidget();
            copy->setVisible(true);
            copy->setAnchor({0, 0});
            copy->setPosition(0, 0);
            copy->clearLayoutParams();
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
