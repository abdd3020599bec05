#pragma once
// Secrets in the desktop keyring through the Secret Service, under our own schema with the
// secret's name as its one attribute.
#include <memory>

#include "platform/CredentialStore.h"

namespace hm {

class KeyringCredentialStore final : public CredentialStore {
 public:
  // A store when a keyring answers on the session bus, else nothing. Without a session bus
  // nothing is asked at all, so a headless run never waits on one.
  static std::unique_ptr<KeyringCredentialStore> openIfRunning();

  std::optional<std::string> read(std::string_view name) override;
  Status write(std::string_view name, std::string_view secret) override;
  Status erase(std::string_view name) override;
  std::string_view kind() const override { return "keyring"; }
};

}  // namespace hm
