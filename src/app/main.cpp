// Hearthmarch: the platform of this desktop, a window, the link to the game server, and the
// application that runs in it until the window closes.
#include "app/frame/AppContext.h"
#include "app/frame/AppHost.h"
#include "app/frame/GameApp.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "net/AmfHttpTransport.h"
#include "net/HttpClient.h"
#include "platform/DesktopPlatform.h"

int main() {
  using namespace hm;
  auto platform = DesktopPlatform::open({.paths = PlatformPaths::forCurrentUser()});
  Director::create({});
  AudioEngine::create();
  HttpClient http;
  AmfHttpTransport transport(http);
  AppContext context(*platform, transport, http, SystemClock::instance(),
                     {.source = HM_SOURCE_DIR, .baked = HM_BAKED_DIR});
  AppHost host(context, &GameApp::make);
  host.start();
  // The first frame at once, before the paced loop; its moment is the start-up figure.
  Director::instance().step();
  if (Director::instance().drawnFrames() > 0) logInfo("hearthmarch", "first frame drawn");
  Director::instance().run();
  return 0;
}
