// The notice board of the login server.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getNotice(CommandContext& context) {
  return Outcome::reply(Value{{"content", context.texts().text("NOTICE")}});
}

}  // namespace

void addNoticeCommands(RealmSetup& setup) {
  setup.commands.add({"notice.get", Server::Login, Access::Open, getNotice});
}

}  // namespace hm::realm
