#pragma once
// What a screen hands to the battle with the scene to return to: the battle type, the combat
// data (`retval`) and, as the type needs, the map point, the encounter slot, the time door,
// the castle, the challenged player, whether it replays a log, the map name and the dialogs
// to reopen (`window_list`). The battle keeps the record whole, adds what the player chose
// (`goon`, `bOne3`, `bLevelUp`) and hands it to the scene it returns to, so the record stays
// a Value: fields this scene does not know pass through unchanged.
//
//   Value data = BattleStartData::make(BattleType::Dungeons, reply.retval())
//                    .with("catalog", 3).with("mapid", 7).value();
#include <optional>
#include <string>

#include "base/Value.h"
#include "battle/BattleConfig.h"

namespace hm {

class BattleStartData {
 public:
  BattleStartData() = default;
  explicit BattleStartData(Value data) : data_(std::move(data)) {}
  static BattleStartData make(BattleType type, Value retval);

  BattleStartData& with(std::string_view key, Value value) {
    data_.set(key, std::move(value));
    return *this;
  }

  const Value& value() const { return data_; }
  Value& value() { return data_; }
  bool present() const { return data_.isRecord() && !data_.empty(); }

  // The type code; nothing when it names no battle type.
  std::optional<BattleType> type() const;
  const Value& retval() const { return data_["retval"]; }
  Value& mutableRetval() { return data_.at("retval"); }
  bool hasRetval() const { return retval().isRecord() && !retval().empty(); }
  int catalog() const { return data_["catalog"].toInt(); }
  bool hasCatalog() const { return data_["catalog"].present(); }
  int mapid() const { return data_["mapid"].toInt(); }
  int sort() const { return data_["sort"].toInt(); }
  int doorId() const { return data_["door_id"].toInt(); }
  bool isLog() const { return data_["isLog"].truthy(); }
  std::string mapName() const { return data_["mapName"].text(); }

  void setGoon(bool goon) { data_.set("goon", goon); }
  void setBOne3(const Value& bOne3) { data_.set("bOne3", bOne3); }
  void setLevelUp() { data_.set("bLevelUp", true); }

 private:
  Value data_ = Value::record();
};

}  // namespace hm
