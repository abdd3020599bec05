#pragma once
// What outlives the application object. A restart (account switch, sign-out, a patch)
// creates a new application with empty screen and service stores; the platform, the link
// to the server with its endpoint, the clock and the three shared state objects — `Role`,
// `Config` and `Account` — stay.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "app/models/Account.h"

#include "app/frame/Endpoint.h"

namespace hm {

class Clock;
class Config;
class HttpClient;
class DesktopPlatform;
class Random;
class Role;
class RemoteTransport;

// The folders the game reads from: the shipped `res/` and `languages/`, and the bake output.
struct AppFolders {
  std::filesystem::path source;  // holds res/ and languages/
  std::filesystem::path baked;   // build/<preset>/baked
};

class AppContext {
 public:
  AppContext(DesktopPlatform& platform, RemoteTransport& transport, HttpClient& http,
             const Clock& clock, AppFolders folders);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  DesktopPlatform& platform() const { return platform_; }
  RemoteTransport& transport() const { return transport_; }
  // Downloads (patch archives) go through it.
  HttpClient& http() const { return http_; }
  const Clock& clock() const { return clock_; }
  const AppFolders& folders() const { return folders_; }
  std::filesystem::path writableFolder() const;
  Endpoint& endpoint() { return endpoint_; }

  // The search roots of the start-up: downloaded patches first, then the baked and shipped
  // resources. A language adds its own three roots in the same order.
  std::vector<std::filesystem::path> resourceRoots() const;
  std::vector<std::filesystem::path> languageRoots(const std::string& code) const;
  // Downloaded patch archives, and below it ("files/") what they unpack to.
  std::filesystem::path cachesFolder() const;

  Role& role() const { return *role_; }
  Config& config() const { return *config_; }
  Account& account() const { return *account_; }

 private:
  DesktopPlatform& platform_;
  RemoteTransport& transport_;
  HttpClient& http_;
  const Clock& clock_;
  AppFolders folders_;
  Endpoint endpoint_;
  std::unique_ptr<Role> role_;
  std::unique_ptr<Config> config_;
  std::unique_ptr<Account> account_;
};

}  // namespace hm
