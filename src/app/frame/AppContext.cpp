/*
 * Creates the state objects that outlive a restart, and derives the search folders from the
 * platform's writable folder and the given `AppFolders`.
 */
#include "app/frame/AppContext.h"

#include "app/models/Account.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "platform/DesktopPlatform.h"

namespace hm {

AppContext::AppContext(DesktopPlatform& platform, RemoteTransport& transport, HttpClient& http,
                       const Clock& clock, AppFolders folders)
    : platform_(platform),
      transport_(transport),
      http_(http),
      clock_(clock),
      folders_(std::move(folders)),
      role_(std::make_unique<Role>()),
      config_(std::make_unique<Config>(clock)),
      account_(std::make_unique<Account>()) {}

// Defined here, where `Role` and `Config` are complete types: their `unique_ptr` members could not
// be destroyed with the header's forward declarations alone.
AppContext::~AppContext() = default;

std::filesystem::path AppContext::writableFolder() const {
  return platform_.writableFolder();
}

std::filesystem::path AppContext::cachesFolder() const {
  return writableFolder() / "caches";
}

std::vector<std::filesystem::path> AppContext::resourceRoots() const {
  return {cachesFolder() / "files" / "res", folders_.baked, folders_.source / "res"};
}

// For the code "en" the first root is "caches/files/languages/en" under the writable folder, then
// "languages/en" under the baked and the source folder.
std::vector<std::filesystem::path> AppContext::languageRoots(const std::string& code) const {
  return {cachesFolder() / "files" / "languages" / code, folders_.baked / "languages" / code,
          folders_.source / "languages" / code};
}

}  // namespace hm
