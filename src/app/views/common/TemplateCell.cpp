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
  if (cell.childCount() == 0) cell.addChild(copyOf(templ));
  return static_cast<Widget&>(*cell.children().front());
}

}  // namespace hm
