// The quest family: the role's quest record (daily counts, daily claims, main-chain steps).
// Daily quests start again at five in the morning.
#include <string>

#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

constexpr int kDailyResetHour = 5;

std::string repeated(const char* word, int64_t count, const char* separator) {
  std::string text;
  for (int64_t i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += word;
  }
  return text;
}

// A role meets its quest record with every count at zero.
void ensureRecord(CommandContext& context, int64_t guid) {
  const Value& quest = context.content().newRole()["quest"];
  const int64_t daily = quest["daily_count"].integer();
  context.store
      .prepare(
          "INSERT OR IGNORE INTO role_quests (guid, daily_quest, daily_complete, main_quest) "
          "VALUES (?, ?, ?, ?)")
      .with(guid, repeated("0", daily, " "), repeated("0", daily, ""),
            repeated("0", quest["main_chains"].integer(), " "))
      .run();
}

Outcome getInfo(CommandContext& context) {
  ensureRecord(context, context.guid);
  auto st = context.store.prepare(
      "SELECT daily_quest, daily_complete, main_quest FROM role_quests WHERE guid = ?");
  st.with(context.guid);
  st.step();
  return Outcome::reply(Value{{"info", Value{{"daily_quest", st.text(0)},
                                             {"daily_complete", st.text(1)},
                                             {"main_quest", st.text(2)}}}});
}

void renewDailyQuests(CommandContext& context, int64_t guid) {
  const int64_t daily = context.content().newRole()["quest"]["daily_count"].integer();
  context.store.prepare("UPDATE role_quests SET daily_quest = ?, daily_complete = ? WHERE guid = ?")
      .with(repeated("0", daily, " "), repeated("0", daily, ""), guid)
      .run();
}

}  // namespace

void addQuestCommands(RealmSetup& setup) {
  setup.schema.push_back({"role_quests_1",
                          "CREATE TABLE role_quests ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  daily_quest TEXT NOT NULL,"
                          "  daily_complete TEXT NOT NULL,"
                          "  main_quest TEXT NOT NULL);"});
  setup.commands.add({"quest.getInfo", Server::Realm, Access::SignedIn, getInfo});
  setup.resets.add("daily_quests", kDailyResetHour, renewDailyQuests);
}

}  // namespace hm::realm
