#pragma once
// Openers of screens that ask the realm for what they show. The launcher may have left the
// server link on the login server for the screen before, so these point it at the veteran's
// realm first.
#include <string_view>

#include "base/Value.h"

namespace hm {

class AppBase;
class ViewBase;

namespace shots {

// Points the app's server link at the signed-in veteran's realm.
void useRealm(AppBase& app);
// Opens the screen by name on the realm, with its opening data.
ViewBase* openOnRealm(AppBase& app, std::string_view screen, Value data = {});

}  // namespace shots
}  // namespace hm
