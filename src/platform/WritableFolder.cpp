/*
 * Resolves names against the writable root and removes what they name. Removal goes through
 * fullPath() first, so a refused name deletes nothing, and the version check is built on
 * removeFolder() and the settings.
 */
#include "platform/WritableFolder.h"

#include <system_error>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "platform/Settings.h"

namespace hm {

namespace fs = std::filesystem;

std::optional<fs::path> WritableFolder::fullPath(std::string_view name) const {
  return safeJoin(root_, name);
}

Status WritableFolder::removeFolder(std::string_view name) const {
  const auto path = fullPath(name);
  if (!path) return fail("refused to remove \"" + std::string(name) + "\": outside the folder");
  // With an error_code, a failed removal comes back as a Status and is not thrown.
  std::error_code ec;
  // remove_all deletes links themselves, never what they point to.
  fs::remove_all(*path, ec);
  if (ec) return fail("could not remove \"" + std::string(name) + "\": " + ec.message());
  return {};
}

bool WritableFolder::clearCachesOnNewVersion(Settings& settings, int appVersionCode) const {
  // With nothing stored, an app code of 5 differs from 0 and clears; the next start finds 5 and
  // returns here.
  if (settings.getInteger(kVersionCodeKey, 0) == appVersionCode) return false;
  if (Status removed = removeFolder("caches"); !removed)
    logWarning("WritableFolder", removed.error());
  settings.setInteger(kVersionCodeKey, appVersionCode);
  if (Status flushed = settings.flush(); !flushed) logWarning("WritableFolder", flushed.error());
  logInfo("WritableFolder",
          "new app version " + std::to_string(appVersionCode) + ": the caches were cleared");
  return true;
}

}  // namespace hm
