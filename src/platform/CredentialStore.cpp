/*
 * Chooses where credentials are kept, the keyring if one opens and otherwise a file, and moves a
 * sign-in token out of the plain settings into such a store.
 */
#include "platform/CredentialStore.h"

#include "base/Log.h"
#include "platform/FileCredentialStore.h"
#include "platform/KeyringCredentialStore.h"
#include "platform/Settings.h"

namespace hm {

std::unique_ptr<CredentialStore> openCredentialStore(const CredentialStoreOptions& options) {
  if (options.tryKeyring) {
    if (auto keyring = KeyringCredentialStore::openIfRunning()) return keyring;
  }
  return std::make_unique<FileCredentialStore>(options.fileFolder / "credentials.json");
}

bool movePlainToken(Settings& settings, CredentialStore& store) {
  if (!settings.has(kTokenName)) return false;
  const std::string plain = settings.getString(kTokenName);
  // A token already in the store wins over the plain one, which is then erased without being
  // copied, as an empty one is.
  if (!plain.empty() && !store.read(kTokenName)) {
    if (Status status = store.write(kTokenName, plain); !status) {
      logWarning("CredentialStore", "the stored sign-in could not be moved: " + status.error());
      // The plain token is erased only after a successful write, so a failure here keeps the
      // sign-in. True means that the settings held a token, not that it was moved.
      return true;
    }
  }
  settings.erase(kTokenName);
  if (Status status = settings.flush(); !status) logWarning("CredentialStore", status.error());
  logInfo("CredentialStore", "the stored sign-in was moved to the protected store");
  return true;
}

}  // namespace hm
