#include "app/views/guide/OpeningGuide.h"

#include <algorithm>

#include "app/views/battle/GuideValues.h"
#include "base/Log.h"
#include "battle/BattleConfig.h"
#include "engine/Director.h"
#include "tables/content/GuideScript.h"
#include "tables/content/TableFolders.h"

namespace hm {

namespace {

constexpr const char* kRecordTable = "battle_opening";

}  // namespace

Value OpeningGuide::battleEntry() {
  std::vector<std::filesystem::path> folders;
  for (const auto& root : Director::instance().paths().roots()) folders.push_back(root / "tables");
  auto record = TableFolders(std::move(folders)).load(kRecordTable);
  if (!record || !record->isRecord()) {
    logError("OpeningGuide",
             record ? std::string(kRecordTable) + ": not a fight record" : record.error());
    return {};
  }
  return Value{{"viewName", "battleView"},
               {"data", Value{{"type", std::string(battleTypeName(BattleType::Nav))},
                              {"retval", std::move(*record)}}}};
}

Value OpeningGuide::entries(const GuideScript& script) {
  Value list = Value::list();
  for (const GuideEntry& entry : script.opening()) list.push(guideEntryValue(entry));
  Value battle = battleEntry();
  if (!battle.present()) return list;
  ValueList& items = list.mutableItems();
  const size_t at = std::min(kBattlePosition - 1, items.size());
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(battle));
  return list;
}

}  // namespace hm
