/*
 * Holds the commands in a hash map keyed by name, which add() fills and find() searches.
 */
#include "realm/CommandRegistry.h"

#include <algorithm>

#include "base/Log.h"

namespace hm::realm {

void CommandRegistry::add(Command command) {
  // Copied first, because the command is moved into the map while its name is still needed as the
  // key and for the log line.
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

std::vector<std::string> CommandRegistry::names() const {
  std::vector<std::string> names;
  names.reserve(commands_.size());
  for (const auto& [name, command] : commands_) names.push_back(name);
  // Hash map order is unspecified, so sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace hm::realm
