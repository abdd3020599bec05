#pragma once
// The battle's screens as the screen launcher shows them: a fight of the veteran's own heroes
// on a stage of waves, the pause and the result windows over it, the battle log with rows and
// a replay's result, and the developer battle scenes on their first hero.
#include <string>

namespace hm {

class AppBase;
class ViewBase;

// The screen opened, or nullptr when it is none of these.
ViewBase* showBattleScreen(AppBase& app, const std::string& screen);

}  // namespace hm
