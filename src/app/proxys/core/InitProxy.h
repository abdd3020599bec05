#pragma once
// Loads the player's state after the role has signed in: thirteen feature services load one
// after another behind the progress screen, each when the one before announced its end.
// Then "INIT_SUCCESS", the heartbeat starts, the application counts as signed in and the
// platform hears that the player entered the server. `clearData` ends the signed-in state.
//
// A load that fails does not leave the progress screen up for good: the player is offered to
// try that load again, or to leave the game.
#include <cstdint>
#include <memory>

#include "app/frame/ProxyBase.h"
#include "app/frame/WeakNode.h"

namespace hm {

class ViewBase;

struct InitSuccess {
  static constexpr const char* kName = "INIT_SUCCESS";
};

enum class PlatformLogout { Yes, No };

class InitProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "InitProxy";

  struct Load {
    const char* service;
    const char* endEvent;
    bool shared;
  };
  static const std::vector<Load>& loads();

  // Starts the next load; the caller listens for InitSuccess and calls it once.
  void doInit();
  // Signs out: every loaded service and the role are emptied, the heartbeat stops, and with
  // a platform logout the platform forgets its login.
  void clearData(PlatformLogout logout);
  // Without a flag, as the settings screen's sign-out: the platform forgets its login too.
  void clearData() override { clearData(PlatformLogout::Yes); }
  int loadIndex() const { return loadIndex_; }

 private:
  void start(const Load& load);
  void offerRetry(const CallFailure& failure);
  void setProgress();

  int loadIndex_ = 0;
  std::shared_ptr<ProxyBase> current_;
  WeakNode<ViewBase> loading_;
  Lifetime loadLifetime_;
};

}  // namespace hm
