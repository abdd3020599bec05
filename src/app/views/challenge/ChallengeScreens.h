#pragma once
// What the screens of the ranked and challenge modes share: portraits and frames by id, the
// first-visit tutorial of a screen, and the entry into the battle scene with a fight to
// replay or to play.
#include <string>
#include <string_view>

#include "base/Value.h"
#include "battle/BattleConfig.h"

namespace hm {

class ImageView;
class ViewBase;
class Widget;

namespace challenge {

// A portrait or a frame by id; an id the tables lack leaves the picture as it is.
void showHead(const ViewBase& view, ImageView* image, int64_t headId);
void showFrame(const ViewBase& view, ImageView* image, int64_t frameId);

// A castle's requirement icons laid left to right in `row`, vertically centred, each `scale`
// times its size with 2 points between them.
void showCastleIcons(Widget& row, const std::string& condition, float scale);

// The screen's tutorial on the role's first visit: its guide of the tutorial script, once
// per role and device.
void firstVisit(ViewBase& view, std::string_view guideKey);

// Enters the battle scene with the fight and the start data's other fields.
void enterBattle(ViewBase& view, std::string returnScene, BattleType type, const Value& retval,
                 const Value& extra = Value::record());

}  // namespace challenge

}  // namespace hm
