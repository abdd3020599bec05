#pragma once
// Failed password sign-ins, counted by account name and by address. A few failures are free;
// each further one makes the name (or the address) wait twice as long as the one before, up
// to a cap, and an attempt during the wait is refused before its password is checked. A right
// password clears the name's count. The counts live in memory: a restart of the realm forgives
// them, which costs an attacker a restart they cannot cause.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Clock.h"

namespace hm::realm {

class SignInGuard {
 public:
  static constexpr int kFreeFailuresPerName = 5;
  static constexpr int kFreeFailuresPerAddress = 20;
  static constexpr int64_t kLongestWaitSeconds = 300;

  explicit SignInGuard(const Clock& clock) : clock_(clock) {}

  // False while the name or the address has to wait.
  bool mayTry(std::string_view username, std::string_view address);
  void failed(std::string_view username, std::string_view address);
  void succeeded(std::string_view username);

 private:
  struct Failures {
    int count = 0;
    int64_t waitUntil = 0;
    int64_t last = 0;
  };
  using Table = std::unordered_map<std::string, Failures>;
  static bool waiting(const Table& table, std::string_view key, int64_t now);
  void count(Table& table, std::string_view key, int freeFailures, int64_t now);

  const Clock& clock_;
  std::mutex mutex_;
  Table names_;
  Table addresses_;
};

}  // namespace hm::realm
