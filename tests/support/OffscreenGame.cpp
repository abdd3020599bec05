/*
 * Builds the game's parts in dependency order: the bridge goes into the platform, and the context
 * is then built on that platform and the caller's transport, HTTP client and clock.
 */
#include "support/OffscreenGame.h"

#include "app/frame/AppContext.h"
#include "platform/DesktopPlatform.h"
#include "platform/ScriptedBridge.h"

namespace hm::test {

OffscreenGame OffscreenGame::open(const std::filesystem::path& folder, const Clock& clock,
                                  RemoteTransport& transport, HttpClient& http) {
  OffscreenGame game;
  auto bridge = std::make_unique<ScriptedBridge>();
  // Taken before the move below empties `bridge`; the object itself stays put, so this pointer
  // holds while its owner lives.
  game.bridge = bridge.get();
  game.platform = DesktopPlatform::open({.paths = PlatformPaths::under(folder),
                                         .tryKeyring = false,
                                         .clock = &clock,
                                         .bridge = std::move(bridge)});
  game.context =
      std::make_unique<AppContext>(*game.platform, transport, http, clock,
                                   AppFolders{.source = HM_SOURCE_DIR, .baked = HM_BAKED_DIR});
  return game;
}

}  // namespace hm::test
