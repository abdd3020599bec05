#pragma once
// The world boss: its health shared by every player, the damage ranking, the player's own
// place and damage, and the attack button that counts down the player's rest. The attack is
// the realm's decision, replayed; the world map opens the boss again afterwards.
#include <memory>

#include "app/frame/ViewBase.h"
#include "app/views/common/BossFigure.h"

namespace hm {

class BossProxy;
class TableView;

class BossView : public ViewBase {
 public:
  static constexpr const char* kClass = "BossView";

  void onCreate() override;
  // The "boss.getInfo" retval with `map_catalog`, the world map's page.
  void update(const Value& data) override;

 private:
  void show();
  void showTime();
  void showFigure(bool fallen);
  void fillRow(Widget& row, size_t index);

  std::shared_ptr<BossProxy> boss_;
  Value data_;
  Value ranking_ = Value::list();
  TableView* list_ = nullptr;
  BossFigure figure_;
  bool ticking_ = false;
};

}  // namespace hm
