#pragma once
// The shared popups and the profile dialogs as the screen launcher shows them: each opened
// with what it would show in play, taken from the signed-in veteran and the tables.
#include <string>

namespace hm {

class AppBase;
class ViewBase;

// The screen opened, or nullptr when it is none of these.
ViewBase* showPopupScreen(AppBase& app, const std::string& screen);

}  // namespace hm
