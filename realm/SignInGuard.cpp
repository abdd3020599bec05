#include "realm/SignInGuard.h"

#include <algorithm>

namespace hm::realm {

namespace {

// A table never holds more entries than this; the quiet ones go first.
constexpr size_t kMostTracked = 4096;
// A name or address that failed nothing for this long starts again from nothing.
constexpr int64_t kForgetSeconds = 3600;
// Names are counted by their first bytes: no account has a longer one, and a guess that sends
// megabytes of name keeps no more of it than this.
constexpr size_t kLongestKey = 128;

std::string keyOf(std::string_view text) {
  return std::string(text.substr(0, kLongestKey));
}

}  // namespace

bool SignInGuard::waiting(const Table& table, std::string_view key, int64_t now) {
  const auto found = table.find(keyOf(key));
  return found != table.end() && found->second.waitUntil > now;
}

bool SignInGuard::mayTry(std::string_view username, std::string_view address) {
  std::lock_guard lock(mutex_);
  const int64_t now = clock_.nowSeconds();
  return !waiting(names_, username, now) && !waiting(addresses_, address, now);
}

void SignInGuard::count(Table& table, std::string_view key, int freeFailures, int64_t now) {
  auto found = table.find(keyOf(key));
  if (found == table.end()) {
    if (table.size() >= kMostTracked) {
      std::erase_if(table, [now](const auto& entry) {
        return entry.second.waitUntil <= now && entry.second.last < now - kForgetSeconds;
      });
    }
    // Still full: this key goes uncounted here, while the other table still counts it.
    if (table.size() >= kMostTracked) return;
    found = table.emplace(keyOf(key), Failures{}).first;
  }
  Failures& failures = found->second;
  if (failures.last < now - kForgetSeconds) failures = {};
  failures.last = now;
  ++failures.count;
  const int beyond = failures.count - freeFailures;
  if (beyond <= 0) return;
  // 1, 2, 4, … seconds, the shift kept short of overflowing.
  const int64_t wait = std::min(kLongestWaitSeconds, int64_t{1} << std::min(beyond - 1, 20));
  failures.waitUntil = now + wait;
}

void SignInGuard::failed(std::string_view username, std::string_view address) {
  std::lock_guard lock(mutex_);
  const int64_t now = clock_.nowSeconds();
  count(names_, username, kFreeFailuresPerName, now);
  count(addresses_, address, kFreeFailuresPerAddress, now);
}

void SignInGuard::succeeded(std::string_view username) {
  std::lock_guard lock(mutex_);
  names_.erase(keyOf(username));
}

}  // namespace hm::realm
