// hearthmarch-realm: the local realm behind its HTTP gateway on 127.0.0.1.
//
//   hearthmarch-realm [--port N] [--db FILE] [--patches DIR] [--data DIR] [--quiet]
//
// It prints its address and serves until it is interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/Strings.h"
#include "realm/Gateway.h"
#include "realm/Realm.h"
#include "realm/UserDataFolder.h"

namespace {

struct Flags {
  int port = hm::realm::kDefaultRealmPort;
  hm::realm::RealmOptions options;
  bool quiet = false;
};

bool parseFlags(int argc, char** argv, Flags& flags) {
  // The default goes in first so that a later --db can replace it.
  flags.options.database = hm::realm::defaultRealmFolder() / "realm.sqlite";
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // A flag that needs a value but stands last matches no branch below and ends in the usage
    // message.
    const bool hasValue = i + 1 < argc;
    if (flag == "--quiet") {
      flags.quiet = true;
    } else if (flag == "--port" && hasValue) {
      flags.port = static_cast<int>(hm::toInteger(argv[++i], -1));
      // Text that is no number becomes -1 and fails here, while 0 is accepted.
      if (flags.port < 0 || flags.port > 65535) return false;
    } else if (flag == "--db" && hasValue) {
      flags.options.database = argv[++i];
    } else if (flag == "--patches" && hasValue) {
      flags.options.patchFolder = argv[++i];
    } else if (flag == "--data" && hasValue) {
      flags.options.dataFolder = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// Exits with 2 for bad flags, 1 when the realm cannot open or the port cannot be bound, and 0
// after a signal.
int main(int argc, char** argv) {
  Flags flags;
  if (!parseFlags(argc, argv, flags)) {
    std::cerr << "usage: hearthmarch-realm [--port N] [--db FILE] [--patches DIR] [--data DIR] "
                 "[--quiet]\n";
    return 2;
  }
  if (flags.quiet) hm::setMinimumLogLevel(hm::LogLevel::Warning);

  // Signals are taken by the main thread alone, so that the server threads never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit the mask, so this must come before anything that may start one. The later
  // sigwait() also needs both signals blocked; otherwise their default action would end the
  // process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  auto realm = hm::realm::Realm::open(flags.options);
  if (!realm) {
    std::cerr << "hearthmarch-realm: " << realm.error() << "\n";
    return 1;
  }
  // The handler refers to `realm`, which is declared before the gateway and therefore destroyed
  // after it.
  hm::realm::Gateway gateway(
      [&](std::string_view packet, hm::realm::Caller& caller) {
        return (*realm)->handle(packet, caller);
      },
      (*realm)->patches());
  if (!gateway.bind(flags.port)) {
    std::cerr << "hearthmarch-realm: port " << flags.port << " on " << hm::realm::kLoopbackHost
              << " is taken\n";
    return 1;
  }
  // The address uses the port the gateway reports after bind(), not the flag, and the realm learns
  // it before serving starts.
  const std::string host =
      std::string(hm::realm::kLoopbackHost) + ":" + std::to_string(gateway.port());
  (*realm)->setPublicHost(host);
  gateway.start();
  if (!flags.quiet) {
    std::cout << "Hearthmarch realm at http://" << host << hm::realm::kGatewayPath << "\n"
              << "  saves in " << flags.options.database.string() << "\n"
              << std::flush;
  }
  int received = 0;
  // The main thread sleeps here until SIGINT or SIGTERM arrives, then stops the gateway in order.
  sigwait(&signals, &received);
  gateway.stop();
  return 0;
}
