// Saving a line-up: six slots of owned hero ids or 0, each hero at most once, at least one.
// The realm answers with the line-up as it stored it, always six fields.
#include <algorithm>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"
#include "realm/commands/OwnedHeroes.h"

namespace hm::realm {

namespace {

constexpr size_t kSlots = 6;

// The stored form of a sent line-up, or "" when it is not one the role can field.
std::string storedTroop(CommandContext& context, std::string_view sent) {
  const auto fields = splitWords(sent);
  if (fields.empty() || fields.size() > kSlots) return "";
  const std::vector<int64_t> owned = OwnedHeroes(context).heroIds();
  std::vector<int64_t> slots;
  for (const std::string& field : fields) {
    const int64_t heroId = toInteger(field, -1);
    if (heroId < 0) return "";
    if (heroId != 0) {
      const bool mine = std::find(owned.begin(), owned.end(), heroId) != owned.end();
      const bool twice = std::find(slots.begin(), slots.end(), heroId) != slots.end();
      if (!mine || twice) return "";
    }
    slots.push_back(heroId);
  }
  if (std::all_of(slots.begin(), slots.end(), [](int64_t id) { return id == 0; })) return "";
  slots.resize(kSlots, 0);
  std::string troop;
  for (int64_t heroId : slots) troop += (troop.empty() ? "" : " ") + std::to_string(heroId);
  return troop;
}

Outcome saveTempTroop(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  if (idx != 1 && idx != 2) return Outcome::refuse(Refusal::BadTroop);
  const std::string troop = storedTroop(context, context.request["troop"].text());
  if (troop.empty()) return Outcome::refuse(Refusal::BadTroop);
  context.store.prepare("INSERT OR REPLACE INTO troops (guid, idx, troop) VALUES (?, ?, ?)")
      .with(context.guid, idx, troop)
      .run();
  return Outcome::reply(Value{{"idx", idx}, {"troop", troop}});
}

}  // namespace

void addTroopEditCommands(RealmSetup& setup) {
  setup.commands.add({"troop.saveTempTroop", Server::Realm, Access::SignedIn, saveTempTroop});
}

}  // namespace hm::realm
