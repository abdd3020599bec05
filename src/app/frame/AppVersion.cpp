/*
 * Resolves, reads and parses the version file in one chain; a failure at any step ends in the same
 * logged error and two empty texts.
 */
#include "app/frame/AppVersion.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"

namespace hm {

namespace {
constexpr const char* kAppVersionFile = "app_version.json";
}

AppVersion readAppVersion() {
  const auto file = Director::instance().paths().resolve(kAppVersionFile);
  const auto text = file ? readFile(*file) : std::nullopt;
  // A file not found and one that cannot be read both leave `text` empty.
  Result<Value> version = text ? parseJson(*text) : Result<Value>(fail("missing"));
  if (!version) {
    logError("AppVersion", std::string(kAppVersionFile) + " cannot be read");
    return {};
  }
  return {(*version)["version"].text(), (*version)["revision"].text()};
}

}  // namespace hm
