#pragma once
// Every castle of the world in one list: who holds it and for how long yet, the payouts it
// holds, what an attack line-up must meet and what it costs, and the button that attacks it
// (through the castle troop picker) or, on the player's own castle, leaves it. The list takes
// its rows once and then follows only its own attack and leave replies.
#include <memory>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class MapProxy;
class TableView;

class MapCastleListView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapCastleListView";

  struct Params {
    Value data;  // the "castle.castle_list" retval
    std::shared_ptr<MapProxy> proxy;
  };

  void onCreate() override;
  // Opened by name with {data}: the list makes its own map service.
  void update(const Value& data) override;
  void update(const Params& params);

  int64_t held() const { return held_; }
  const Value& rows() const { return rows_; }
  // The castle picker calls it with the chosen line-up.
  void save(const std::string& troop, const Value& castle);

 private:
  void recount();
  void fillRow(Widget& row, size_t index);
  void act(size_t index);
  bool reached(const Value& castle) const;
  // Why the castle cannot be attacked from the list (above its level cap, or its region not
  // reached yet); empty when it can.
  std::string unavailable(const Value& castle) const;
  int64_t realmId() const;

  std::shared_ptr<MapProxy> proxy_;
  Value rows_ = Value::list();
  Value selected_;
  int64_t held_ = 0;
  TableView* list_ = nullptr;
  bool started_ = false;
};

}  // namespace hm
