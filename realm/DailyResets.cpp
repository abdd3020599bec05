/*
 * Remembers, per role and reset name, when a reset last ran, and runs those whose hour has come
 * round since.
 */
#include "realm/DailyResets.h"

#include "realm/CommandContext.h"

namespace hm::realm {

std::vector<Migration> DailyResets::schema() {
  return {{"role_resets_1",
           "CREATE TABLE role_resets ("
           "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
           "  name TEXT NOT NULL,"
           "  stamp INTEGER NOT NULL,"
           "  PRIMARY KEY (guid, name))"}};
}

void DailyResets::add(std::string name, int hour, ResetAction action) {
  resets_.push_back({std::move(name), hour, std::move(action)});
}

void DailyResets::runDue(CommandContext& context, int64_t guid) const {
  const int64_t now = context.now();
  for (const Reset& reset : resets_) {
    auto read = context.store.prepare("SELECT stamp FROM role_resets WHERE guid = ? AND name = ?");
    read.with(guid, reset.name);
    const bool known = read.step();
    const int64_t stamp = known ? read.integer(0) : now;
    // With hour 5, a stamp of yesterday 23:00 and a call at 06:00, today's 05:00 is later than the
    // stamp, so the reset runs and the stamp becomes 06:00. A call at 07:00 then finds nothing
    // due. After three days away it still runs just once.
    const bool due = known && context.clock().lastLocalHour(now, reset.hour) > stamp;
    if (due) reset.action(context, guid);
    if (!known || due) {
      context.store
          .prepare(
              "INSERT INTO role_resets (guid, name, stamp) VALUES (?, ?, ?) "
              "ON CONFLICT (guid, name) DO UPDATE SET stamp = excluded.stamp")
          .with(guid, reset.name, now)
          .run();
    }
  }
}

}  // namespace hm::realm
