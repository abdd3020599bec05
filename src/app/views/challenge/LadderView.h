#pragma once
// The rankings: one tab per board of the text table's catalog, each board fetched the first
// time its tab is shown and kept by the shared ranking service afterwards, three entries to a
// line with medals for the first three, and the player's own place and value below.
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class Button;
class LadderProxy;
class TableView;

class LadderView : public ViewBase {
 public:
  static constexpr const char* kClass = "LadderView";
  static constexpr int kColumns = 3;

  void onCreate() override;
  // {`index`}: tab `index` − 1; none, or one naming no tab, shows the first.
  void update(const Value& data) override;
  void showCatalog(size_t tab);
  size_t selectedTab() const { return tab_; }

  // What the own place shows: medal 1 to 3, the place in one of two labels, or nothing.
  enum class PlaceLook { None, Medal, Near, Far };
  static PlaceLook placeLook(int64_t place);

 private:
  void showRanks();
  void fillEntry(Widget& cell, size_t index);

  LadderProxy* ladder_ = nullptr;
  Value catalog_;
  std::vector<Button*> tabs_;
  size_t tab_ = 0;
  Value board_;
  Value rows_ = Value::list();
  TableView* list_ = nullptr;
};

}  // namespace hm
