/*
 * Stores each secret as a libsecret password found by schema and name. The calls are synchronous,
 * so the calling thread waits for the keyring. libsecret reports failure through a GError, which
 * read() turns into a warning and no value, and write() and erase() into a failed Status.
 */
#include "platform/KeyringCredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <string>

#include "base/Log.h"

namespace hm {

namespace {

const SecretSchema* schema() {
  // Static because libsecret gets a pointer to it; built once on first use. The zeroed rest of the
  // attribute array marks where the list ends.
  static const SecretSchema kSchema = [] {
    SecretSchema s{};
    s.name = "org.hearthmarch.Credential";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &kSchema;
}

// Takes the error's message and frees it.
std::string takeMessage(GError* error) {
  // The text is copied before the error is freed. A null error is accepted and gives the fallback
  // text.
  std::string message = error && error->message ? error->message : "unknown keyring error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

std::unique_ptr<KeyringCredentialStore> KeyringCredentialStore::openIfRunning() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // An empty variable counts the same as an unset one.
  if (!bus || !*bus) return nullptr;
  // A look-up of a name nobody stores fails at once when no keyring is there to answer.
  GError* error = nullptr;
  // Only the error decides here. No error and a null result means that a keyring answered and has
  // no such item, which is the normal success.
  gchar* found =
      secret_password_lookup_sync(schema(), nullptr, &error, "name", "hearthmarch-probe", nullptr);
  if (found) secret_password_free(found);
  if (error) {
    logInfo("CredentialStore", "no keyring: " + takeMessage(error));
    return nullptr;
  }
  return std::make_unique<KeyringCredentialStore>();
}

std::optional<std::string> KeyringCredentialStore::read(std::string_view name) {
  GError* error = nullptr;
  // A string_view need not end in a null character, which the C call requires, hence the copy.
  const std::string key(name);
  gchar* secret =
      secret_password_lookup_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr);
  if (error) {
    logWarning("CredentialStore", takeMessage(error));
    return std::nullopt;
  }
  if (!secret) return std::nullopt;
  std::string value(secret);
  // The result belongs to the caller and must go back through libsecret's own free, after the copy
  // above.
  secret_password_free(secret);
  if (value.empty()) return std::nullopt;
  return value;
}

Status KeyringCredentialStore::write(std::string_view name, std::string_view secret) {
  if (secret.empty()) return erase(name);
  GError* error = nullptr;
  const std::string key(name);
  const std::string value(secret);
  const std::string label = "Hearthmarch " + key;
  secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                             nullptr, &error, "name", key.c_str(), nullptr);
  if (error) return fail(takeMessage(error));
  return {};
}

Status KeyringCredentialStore::erase(std::string_view name) {
  GError* error = nullptr;
  const std::string key(name);
  // Clearing a name that is not stored returns false but sets no error, so erasing an absent name
  // succeeds.
  secret_password_clear_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr);
  if (error) return fail(takeMessage(error));
  return {};
}

}  // namespace hm
