#pragma once
// The protected store for secrets by name; the sign-in token lives here under "token". Where
// a desktop keyring runs it is used; elsewhere an owner-only file in the writable folder.
// Secrets never go into the settings file or a log.
//
//   auto store = openCredentialStore({.fileFolder = paths.dataDir});
//   store->write("token", reply.token);
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace hm {

class Settings;

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // The secret stored under the name, or nothing.
  virtual std::optional<std::string> read(std::string_view name) = 0;
  // Stores a secret; an empty one erases the name.
  virtual Status write(std::string_view name, std::string_view secret) = 0;
  virtual Status erase(std::string_view name) = 0;
  // "keyring" or "file", for the log and the tests.
  virtual std::string_view kind() const = 0;
};

struct CredentialStoreOptions {
  std::filesystem::path fileFolder;  // where the owner-only file goes when no keyring runs
  bool tryKeyring = true;
};

std::unique_ptr<CredentialStore> openCredentialStore(const CredentialStoreOptions& options);

// The name of the sign-in token in the credential store.
inline constexpr const char* kTokenName = "token";

// An earlier installation kept the sign-in token in the plain settings. It is moved once to
// the credential store and erased from the settings, which are flushed. A token already in
// the store is newer and is kept. When the store cannot take it, the plain one stays where
// it is, so that the player is not signed out. True when the settings held a token.
bool movePlainToken(Settings& settings, CredentialStore& store);

}  // namespace hm
