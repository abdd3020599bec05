#pragma once
// The item source guide: an item's picture, name and amount held, and where it can be had —
// free texts, dungeons, challenge-map stages and the shop. A source the player has opened
// carries a go button, and the guide joins the return path so that after the battle the hub
// reopens the screen that sent the player here, and the guide over it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ChallengeProxy;
struct ItemRow;
class TableCell;

class GetItemPathView : public ViewBase {
 public:
  static constexpr const char* kClass = "GetItemPathView";
  enum class Source { Text = 1, Dungeon = 2, Challenge = 3, Shop = 4 };

  struct Row {
    int type = 0;  // the item's `source_type`
    std::string str;
    std::string str1;  // the point line of a dungeon or stage
    int catalog = 0;
    int id = 0;
    int sort = 0;
    bool bOpen = false;
  };

  void onCreate() override;
  void onModalClose() override;
  // {`item_id`, `window_list`}.
  void update(const Value& data) override;
  const std::vector<Row>& rows() const { return rows_; }
  // The return path with the guide's own entry appended once.
  Value getWindowList();

 private:
  void buildRows(const ItemRow& item);
  void showHeader();
  void fillRow(TableCell& cell, size_t index);
  void go(const Row& row);
  void openChallenge(const Value& info);

  std::vector<Row> rows_;
  Value windowList_ = Value::list();
  int itemId_ = 0;
  // The guide's own challenge service, and the stage row whose map it asked for.
  std::shared_ptr<ChallengeProxy> challenge_;
  std::optional<Row> asked_;
};

}  // namespace hm
