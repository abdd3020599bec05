#pragma once
// The hall: the player's place and today's duels against five, the places just above to
// challenge, and the log turned to the player's side before it is shown. Fights are the
// realm's decision, replayed; the hall opens again when the replay is over.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class HallProxy;
class TableView;
class TroopProxy;

class HallView : public ViewBase {
 public:
  static constexpr const char* kClass = "HallView";
  static constexpr int kFightsShown = 5;

  void onCreate() override;
  void update(const Value& data) override;

  // A hall log row turned to the reader's side: `d_name`, `level`, `head` and `frame` name
  // the other side, and `type` is 1 exactly when the reader won.
  static Value toReadersSide(const Value& row, int64_t guid, int64_t realmId);

 private:
  void show(const Value& retval);
  void fillRival(Widget& row, size_t index);

  std::shared_ptr<HallProxy> hall_;
  std::shared_ptr<TroopProxy> troop_;
  Value info_;
  Value rivals_ = Value::list();
  TableView* list_ = nullptr;
};

}  // namespace hm
