// The patch list of the login server: the archives a build lacks, and where to fetch them.
// The download address is this server's own; its gateway serves the archives with ranges.
#include "base/Log.h"
#include "realm/CommandContext.h"
#include "realm/PatchFolder.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getList(CommandContext& context) {
  const int width = context.request["bytecode"].toInt(64) == 32 ? 32 : 64;
  auto entries = context.services.patches.listFor(context.request["version"].text(), width);
  if (!entries) {
    logError("PatchCommands", entries.error());
    return Outcome::refuse(Refusal::PatchUnavailable);
  }
  Value list = Value::list();
  for (const PatchEntry& entry : *entries) {
    list.push(Value{{"filename", entry.filename}, {"size", entry.size}, {"cksum", entry.cksum}});
  }
  return Outcome::reply(
      Value{{"cdn", "http://" + context.services.publicHost}, {"list", std::move(list)}});
}

}  // namespace

void addPatchCommands(RealmSetup& setup) {
  setup.commands.add({"patch.getList", Server::Login, Access::Open, getList});
}

}  // namespace hm::realm
