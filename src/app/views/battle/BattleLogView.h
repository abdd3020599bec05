#pragma once
// The recent fights of a feature that the server decides (arena, hall duels, robbing on the
// map): one row a fight with the other player, when, and the score change or the loot; the
// watch button fetches the recorded fight from the feature's service and replays it.
#include <memory>
#include <optional>

#include "app/frame/ViewBase.h"
#include "battle/BattleConfig.h"

namespace hm {

class BattleLogSource;
class ProxyBase;
class TableView;

class BattleLogView : public ViewBase {
 public:
  static constexpr const char* kClass = "BattleLogView";

  struct Params {
    // The feature's service; it must offer the log source.
    std::shared_ptr<ProxyBase> proxy;
    Value data;  // the log command's retval, whose `list` holds the rows
    BattleType type = BattleType::Arena;
    std::optional<int> catalog;  // the map region, for robbing
  };

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);

  size_t rows() const { return rows_.size(); }
  // The start data of the replay of a recorded fight, and its return scene; nothing for a
  // type that keeps no log.
  static std::optional<std::pair<std::string, Value>> replayOf(BattleType type, const Value& fight,
                                                               std::optional<int> catalog);

 private:
  void fillRow(Widget& row, size_t index);
  void watch(size_t index);
  void replay(const Value& fight);

  std::shared_ptr<ProxyBase> proxy_;
  BattleLogSource* source_ = nullptr;
  Params params_;
  std::vector<Value> rows_;
  TableView* list_ = nullptr;
};

}  // namespace hm
