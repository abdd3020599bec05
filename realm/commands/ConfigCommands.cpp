// The game configuration. Its reply is the one that carries its record in `message` itself,
// beside `error`; `fix_time` is this server's clock, from which the client takes its offset.
#include "realm/CommandContext.h"
#include "realm/commands/ActivityWindow.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getConfig(CommandContext& context) {
  Outcome outcome = Outcome::reply(Value());
  Value& message = outcome.messageFields();
  for (const auto& [key, value] : context.config().fields()) message.set(key, value);
  message.set("fix_time", context.now());
  message.set("system_activity_config", activityRows(context));
  return outcome;
}

}  // namespace

void addConfigCommands(RealmSetup& setup) {
  setup.commands.add({"config.get", Server::Realm, Access::SignedIn, getConfig});
}

}  // namespace hm::realm
