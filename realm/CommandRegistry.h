#pragma once
// The commands this server answers, by name ("account.login"). Each command family registers
// its handlers with the server they belong to and who may call them; the dispatcher checks
// both before a handler runs.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "realm/Outcome.h"

namespace hm::realm {

struct CommandContext;

// Where a command is answered: the login server ("loginService1") or a realm server
// ("project" followed by the realm's code).
enum class Server { Login, Realm };

enum class Access {
  Open,          // anybody (sign-in, notices, the realm and patch lists)
  RealmEntered,  // `uid` names an account that signed in to this realm ("account.loginToRealm")
  SignedIn,      // `guid` names a role signed in on this realm ("role.login")
};

// What a command needs done with the request's `password` before it runs (outside the
// realm's lock; see PasswordWork).
enum class PasswordUse { None, Check, Hash };

using CommandHandler = std::function<Outcome(CommandContext&)>;

struct Command {
  std::string name;
  Server server = Server::Realm;
  Access access = Access::SignedIn;
  CommandHandler handler;
  PasswordUse password = PasswordUse::None;
};

class CommandRegistry {
 public:
  // Registers a command; a second registration of a name is a programming error (logged, and
  // the first one stays).
  void add(Command command);
  struct Named {
    const char* name;
    CommandHandler handler;
  };
  // Registers a family's commands that the realm server answers for a signed-in role.
  void addSignedIn(std::initializer_list<Named> commands);
  const Command* find(std::string_view name) const;
  size_t size() const { return commands_.size(); }
  // Every command's name, sorted.
  std::vector<std::string> names() const;

 private:
  std::unordered_map<std::string, Command> commands_;
};

}  // namespace hm::realm
