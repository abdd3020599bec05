/*
 * Prepares the application in a fixed order: the language is chosen first, because its code names
 * the folders added to the search paths, and the text tables load last, because they are read from
 * those paths.
 */
#include "app/frame/GameApp.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/Director.h"
#include "platform/DesktopPlatform.h"

namespace hm {

void GameApp::onCreate() {
  random().reseed(static_cast<uint64_t>(context().clock().nowSeconds()));
  setCurrentLanguage(chooseLanguage());
  for (auto& root : context().languageRoots(getCurrentLanguage())) {
    Director::instance().paths().addRoot(std::move(root));
  }
  loadTextTables();
}

std::string GameApp::chooseLanguage() const {
  std::string code = settings().getString("language");
  // The device's language counts only when nothing is stored; a stored code that is not supported
  // goes straight to the first supported one.
  if (code.empty()) code = context().platform().native().deviceLanguage;
  const auto& supported = getSupportLanguages();
  const bool known = std::any_of(supported.begin(), supported.end(),
                                 [&](const Language& language) { return language.code == code; });
  // `front()` needs at least one supported language.
  return known ? code : supported.front().code;
}

}  // namespace hm
