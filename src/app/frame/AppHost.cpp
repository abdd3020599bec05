#include "app/frame/AppHost.h"

#include <exception>

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "net/HttpClient.h"
#include "net/RemoteTransport.h"
#include "platform/DesktopPlatform.h"
#include "platform/WritableFolder.h"

namespace hm {

namespace {
constexpr const char* kInterfaceSheet = "sheets/ui.json";
}  // namespace

AppHost::AppHost(AppContext& context, Factory factory)
    : context_(context), factory_(std::move(factory)) {
  // Replies are handed over on the frame thread, once a frame.
  Director::instance().scheduler().every(lifetime_, 0, [this] {
    context_.transport().poll();
    context_.http().poll();
  });
}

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
  // The interface kit's pictures, with their nine-slice insets, for every screen.
  Director::instance().textures().loadSheet(kInterfaceSheet);
}

// A new installation drops the patches downloaded for the old one.
void AppHost::dropStaleCache() {
  WritableFolder(context_.writableFolder())
      .clearCachesOnNewVersion(context_.platform().settings(),
                               context_.platform().native().appVersionCode);
}

void AppHost::quit() {
  ++quits_;
  Director::instance().quit();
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
      LayoutLoader::shared().reload();
      restarting_ = false;
      start();
    });
  });
}

}  // namespace hm
