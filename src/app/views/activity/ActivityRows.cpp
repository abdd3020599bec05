/*
 * Connects a layout's table view to a caller's count and fill callbacks, cloning the hidden
 * template for new cells and passing the clone to the caller on each fill.
 */
#include "app/views/activity/ActivityRows.h"

#include <utility>

#include "app/frame/ViewBase.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/TableView.h"

namespace hm {

namespace {
constexpr const char* kTemplate = "templatePanel";
constexpr const char* kRow = "row";
}  // namespace

TableView* ActivityRows::bind(ViewBase& view, std::string_view tableName,
                              std::function<size_t()> count,
                              std::function<void(Widget& row, size_t index)> fill) {
  auto* table = view.widget<TableView>(tableName);
  auto* model = table->find<Widget>(kTemplate);
  // Without a template the table comes back with no source set, so neither callback is ever
  // called.
  if (!model) return table;
  model->setVisible(false);
  const Size size = model->contentSize();
  table->setSource({
      .count = std::move(count),
      .cellSize = [size](size_t) { return size; },
      .makeCell =
          [model](TableCell& cell) {
            // The template is held by raw pointer and copied whenever a cell is made, so it must
            // live as long as the table's source. The clone's name is what fillCell looks it up
            // by.
            auto copy = TemplateCell::copyOf(*model);
            copy->setName(kRow);
            cell.addChild(std::move(copy));
          },
      .fillCell =
          [fill = std::move(fill)](TableCell& cell, size_t index) {
            if (auto* copy = cell.find<Widget>(kRow)) fill(*copy, index);
          },
  });
  return table;
}

}  // namespace hm
