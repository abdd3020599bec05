/*
 * Builds a battle hand-over record by storing the battle type under its name, and reads that name
 * back, giving nothing for an unknown name.
 */
#include "app/views/battle/BattleStartData.h"

namespace hm {

BattleStartData BattleStartData::make(BattleType type, Value retval) {
  BattleStartData data;
  data.data_.set("type", std::string(battleTypeName(type)));
  data.data_.set("retval", std::move(retval));
  return data;
}

std::optional<BattleType> BattleStartData::type() const {
  BattleType type{};
  if (battleTypeFromName(data_["type"].text(), type)) return type;
  return std::nullopt;
}

}  // namespace hm
