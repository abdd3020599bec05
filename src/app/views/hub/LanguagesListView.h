#pragma once
// The language picker: the languages the game ships, the current one marked. Touching one
// switches the whole client to it through the shared language service, then closes.
#include "app/frame/ViewBase.h"

namespace hm {

class TableView;

class LanguagesListView : public ViewBase {
 public:
  static constexpr const char* kClass = "LanguagesListView";

  void onCreate() override;
  void update(const Value& data) override;

 private:
  void fillRow(Widget& row, size_t index);
  void choose(size_t index);

  TableView* list_ = nullptr;
};

}  // namespace hm
