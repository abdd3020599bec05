#include "realm/CommandRegistry.h"

#include "base/Log.h"

namespace hm::realm {

void CommandRegistry::add(Command command) {
  std::string name = command.name;
  if (!commands_.emplace(name, std::move(command)).second) {
    logError("CommandRegistry", "command registered twice: " + name);
  }
}

void CommandRegistry::addSignedIn(std::initializer_list<Named> commands) {
  for (const Named& command : commands) {
    add({command.name, Server::Realm, Access::SignedIn, command.handler});
  }
}

const Command* CommandRegistry::find(std::string_view name) const {
  const auto it = commands_.find(std::string(name));
  return it == commands_.end() ? nullptr : &it->second;
}

}  // namespace hm::realm
