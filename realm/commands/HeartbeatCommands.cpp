// The heartbeat: every few seconds a signed-in client asks for news. The parts come from the
// sources the families added (HeartbeatNews); a quiet moment is an empty record.
#include "realm/CommandContext.h"
#include "realm/Heartbeat.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome read(CommandContext& context) {
  return Outcome::reply(context.services.news.collect(context));
}

}  // namespace

void addHeartbeatCommands(RealmSetup& setup) {
  setup.commands.add({"heartbeat.read", Server::Realm, Access::SignedIn, read});
}

}  // namespace hm::realm
