#pragma once
// How the screen launcher opens a screen that needs more than an empty call: the popup with
// a day's pay, the hero page on a chosen hero, the shop on its first tab. Each feature keeps
// its openers in its own file under shots/, registered by the screen's class name:
//
//   HM_REGISTER_SHOT(GetHeroView, [](AppBase& app) -> ViewBase* { ... });
//
// A screen that moves by itself, like the scrolling announcement, may ask for its clock to run
// a while before the picture: HM_REGISTER_SHOT(MarqueeView, opener, ShotTiming{.seconds = 7}).
// A screen with no opener is shown as `showModal(name)` with no parameters.
#include <map>
#include <string>
#include <string_view>

namespace hm {

class AppBase;
class ViewBase;

// How long a screen's clock runs after it opened, beyond the usual settling, before it is
// pictured.
struct ShotTiming {
  double seconds = 0;
};

class ShotRegistry {
 public:
  // Opens the screen on the signed-in veteran; nullptr when it could not be opened.
  using Opener = ViewBase* (*)(AppBase& app);

  static bool add(std::string_view screen, Opener opener, ShotTiming timing = {}) {
    return table().emplace(std::string(screen), Entry{opener, timing}).second;
  }
  static Opener find(std::string_view screen) {
    auto found = table().find(screen);
    return found == table().end() ? nullptr : found->second.opener;
  }
  static ShotTiming timing(std::string_view screen) {
    auto found = table().find(screen);
    return found == table().end() ? ShotTiming{} : found->second.timing;
  }

 private:
  struct Entry {
    Opener opener;
    ShotTiming timing;
  };
  static std::map<std::string, Entry, std::less<>>& table() {
    static std::map<std::string, Entry, std::less<>> registered;
    return registered;
  }
};

#define HM_SHOT_JOIN2(a, b) a##b
#define HM_SHOT_JOIN(a, b) HM_SHOT_JOIN2(a, b)
#define HM_REGISTER_SHOT(Screen, ...)                         \
  static const bool HM_SHOT_JOIN(kRegisteredShot, __LINE__) = \
      ::hm::ShotRegistry::add(#Screen, __VA_ARGS__)

}  // namespace hm
