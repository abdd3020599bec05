/*
 * Keeps all secrets as one JSON record in a single file. Nothing is cached: each read, write or
 * erase loads the file afresh, and a change saves the whole record again.
 */
#include "platform/FileCredentialStore.h"

#include <sys/stat.h>

#include <system_error>

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "platform/PlatformPaths.h"

namespace hm {

namespace fs = std::filesystem;

FileCredentialStore::FileCredentialStore(fs::path file) : file_(std::move(file)) {
  struct stat info {};
  // The mask picks the group and other bits: mode 0644 leaves 0044 and is narrowed, 0600 leaves 0
  // and is left alone. A missing file fails stat and is skipped.
  if (::stat(file_.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
    logWarning("CredentialStore", "the credential file was open to others; narrowed to its owner");
  }
}

// A missing, unparsable or non-record file yields an empty record, so callers can always index the
// result.
Value FileCredentialStore::load() const {
  auto text = readFile(file_);
  if (!text) return Value::record();
  auto parsed = parseJson(*text);
  if (!parsed || !parsed->isRecord()) {
    logWarning("CredentialStore", "the credential file could not be read");
    return Value::record();
  }
  return std::move(*parsed);
}

Status FileCredentialStore::save(const Value& secrets) {
  if (!makeOwnerOnlyFolder(file_.parent_path())) {
    return fail("cannot create " + file_.parent_path().string());
  }
  // The atomic writer creates its file 0600, and the rename keeps that mode.
  if (!writeFileAtomically(file_, toJson(secrets))) return fail("cannot write " + file_.string());
  return {};
}

std::optional<std::string> FileCredentialStore::read(std::string_view name) {
  const Value secrets = load();
  const Value& secret = secrets[name];
  if (!secret.isText() || secret.rawText().empty()) return std::nullopt;
  return secret.rawText();
}

Status FileCredentialStore::write(std::string_view name, std::string_view secret) {
  // An empty secret is never stored, which matches read(), where empty text counts as no secret.
  if (secret.empty()) return erase(name);
  Value secrets = load();
  secrets.set(name, Value(secret));
  return save(secrets);
}

Status FileCredentialStore::erase(std::string_view name) {
  Value secrets = load();
  // An absent name succeeds without a save, so erasing from a store with no file creates none.
  if (!secrets.has(name)) return {};
  secrets.erase(name);
  return save(secrets);
}

}  // namespace hm
