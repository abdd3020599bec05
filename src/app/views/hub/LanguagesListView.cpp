#include "app/views/hub/LanguagesListView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/core/SystemProxy.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(LanguagesListView);

void LanguagesListView::onCreate() {
  createUILayer("hub/languagesListView");
  onTap("btnClose", [this] { close(); });
  list_ = widget<TableView>("svList");
  auto* row = list_->find<Widget>("pnlTemplate");
  row->setVisible(false);
  const Size rowSize = row->contentSize();
  list_->setSource({
      .count = [this] { return app().getSupportLanguages().size(); },
      .cellSize = [rowSize](size_t) { return rowSize; },
      .makeCell =
          [this, row](TableCell& cell) {
            auto copy = TemplateCell::copyOf(*row);
            // Cells are reused: the row reads its entry when touched, not when made.
            copy->find<Widget>("imgBg")->onTap([this, at = &cell] { choose(at->index()); });
            cell.addChild(std::move(copy));
          },
      .fillCell = [this](TableCell& cell, size_t index) { fillRow(cell, index); },
  });
}

void LanguagesListView::choose(size_t index) {
  const auto& languages = app().getSupportLanguages();
  if (index >= languages.size()) return;
  // Choosing the current language again runs the whole switch once more.
  app().sharedProxy<SystemProxy>().changeTo(languages[index].code);
  close();
}

void LanguagesListView::update(const Value& /*data*/) {
  list_->reload(false);
}

void LanguagesListView::fillRow(TableCell& cell, size_t index) {
  const Language& language = app().getSupportLanguages()[index];
  const std::string current =
      app().getCurrentLanguage().empty() ? "zh_CN" : app().getCurrentLanguage();
  cell.find<Text>("lblText")->setText(language.name);
  cell.find<Widget>("imgSelected")->setVisible(language.code == current);
}

}  // namespace hm
