#include "app/frame/AppHost.h"

#include <exception>
#include <filesystem>

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "platform/DesktopPlatform.h"

namespace hm {

namespace {
constexpr const char* kVersionCodeKey = "versionCode";
}

AppHost::AppHost(AppContext& context, Factory factory)
    : context_(context), factory_(std::move(factory)) {}

AppHost::~AppHost() = default;

void AppHost::start() {
  orderSearchPaths();
  dropStaleCache();
  try {
    app_ = factory_(context_, *this);
    app_->run();
  } catch (const std::exception& error) {
    // Nothing in the application throws on purpose; whatever escapes is a fault to report.
    logError("AppHost", error.what());
    context_.platform().crashReporter().report(error.what(), "AppHost::start");
  }
}

void AppHost::orderSearchPaths() {
  Director::instance().paths().setRoots(context_.resourceRoots());
}

// A new installation drops the patches downloaded for the old one. The first start, with no
// stored version code, drops the folder too.
void AppHost::dropStaleCache() {
  Settings& settings = context_.platform().settings();
  const int versionCode = context_.platform().native().appVersionCode;
  if (settings.getInteger(kVersionCodeKey, 0) == versionCode) return;
  std::error_code error;
  std::filesystem::remove_all(context_.cachesFolder(), error);
  if (error) logWarning("AppHost", "could not remove the caches folder: " + error.message());
  settings.setInteger(kVersionCodeKey, versionCode);
  if (Status flushed = settings.flush(); !flushed) logWarning("AppHost", flushed.error());
}

void AppHost::restart() {
  if (restarting_) return;
  restarting_ = true;
  // The restart is often asked for from inside the old application's own callbacks: first
  // let its scene go, then, a frame later, the application itself.
  Director::instance().scheduler().nextFrame(lifetime_, [this] {
    Director::instance().replaceScene(std::make_unique<Scene>());
    Director::instance().scheduler().nextFrame(lifetime_, [this] {
      app_.reset();
      Director::instance().textures().purgeUnused();
      restarting_ = false;
      start();
    });
  });
}

}  // namespace hm
