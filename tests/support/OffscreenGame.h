#pragma once
// The parts of the real application that both test drivers open over a transport of their
// own: a scripted bridge, the desktop platform keeping its settings and writable folder under
// one folder, and the context the game runs in, reading the source and baked art folders.
#include <filesystem>
#include <memory>

namespace hm {
class AppContext;
class Clock;
class DesktopPlatform;
class HttpClient;
class RemoteTransport;
class ScriptedBridge;
}  // namespace hm

namespace hm::test {

struct OffscreenGame {
  static OffscreenGame open(const std::filesystem::path& folder, const Clock& clock,
                            RemoteTransport& transport, HttpClient& http);

  ScriptedBridge* bridge = nullptr;  // owned by the platform
  std::unique_ptr<DesktopPlatform> platform;
  std::unique_ptr<AppContext> context;
};

}  // namespace hm::test
