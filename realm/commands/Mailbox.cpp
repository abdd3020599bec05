#include "realm/commands/Mailbox.h"

#include <cstdio>

#include "realm/CommandContext.h"
#include "realm/Statement.h"
#include "realm/Store.h"

namespace hm::realm {

namespace {

// The date as the mail list shows it, "year-month-day hh:mm:ss".
std::string mailStamp(const CommandContext& context) {
  const LocalTime t = context.clock().local(context.now());
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace

void postLetter(CommandContext& context, int64_t guid, const Letter& letter) {
  context.store
      .prepare(
          "INSERT INTO mails (guid, title, content, sender, stamp, reward) "
          "VALUES (?, ?, ?, ?, ?, ?)")
      .with(guid, letter.title, letter.content, letter.sender, mailStamp(context), letter.reward)
      .run();
}

}  // namespace hm::realm
