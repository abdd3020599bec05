/*
 * Each row is drawn from the app's language list, which is asked again on every fill and every
 * tap, so the view keeps no copy; a tap goes through choose, which checks the index before it
 * hands the code to the language service.
 */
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
  TemplateCell::useTemplate(
      *list_, "pnlTemplate",
      {.count = [this] { return app().getSupportLanguages().size(); },
       .wire =
           [this](Widget& row, TableCell& cell) {
             // The index is read from the cell at the tap, not when the row is wired, since fill
             // may give the row another index later.
             row.find<Widget>("imgBg")->onTap([this, at = &cell] { choose(at->index()); });
           },
       .fill = [this](Widget& row, size_t index) { fillRow(row, index); }});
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

void LanguagesListView::fillRow(Widget& row, size_t index) {
  const Language& language = app().getSupportLanguages()[index];
  // With no language set, the zh_CN row gets the mark.
  const std::string current =
      app().getCurrentLanguage().empty() ? "zh_CN" : app().getCurrentLanguage();
  row.find<Text>("lblText")->setText(language.name);
  row.find<Widget>("imgSelected")->setVisible(language.code == current);
}

}  // namespace hm
