#pragma once
// One step of a scripted guide or a story dialogue, as the tutorial overlay plays it: a line
// spoken by a hero, a highlight around a control, a hint bubble, and the flags that hide, show,
// save, announce, advance or close. A step combines any of them; the overlay applies them in a
// fixed order.
#include <optional>
#include <string>
#include <vector>

#include "tables/FieldReader.h"
#include "tables/content/ScreenExpr.h"

namespace hm {

struct GuideSpeaker {
  std::string name;  // shown beside the line
  std::string skin;  // the hero skin whose figure stands beside it
  int dir = 1;       // 2: on the right, mirrored, text aligned right; otherwise on the left
};

struct GuideLine {
  std::string text;
  bool touch = false;  // wait for a touch on the line before the next step
  GuideSpeaker hero;
};

struct GuideCircle {
  ScreenPoint pt;          // the hole's centre, from the bottom-left corner
  std::string eventCatch;  // the guide event that ends the step
  std::string closeCatch;  // the guide event that closes the overlay
  bool fake = false;       // the overlay takes the touch in the hole itself
  bool hold = true;        // lay the frame around the hole
  bool clickClose = false;
};

struct GuideHint {
  std::string text;
  ScreenExpr x;
  ScreenExpr y;
};

struct GuideStep {
  std::optional<GuideLine> dialogue;
  std::optional<GuideCircle> circle;
  std::optional<GuideHint> npc;
  bool hide = false;
  std::string showEventCatch;  // `show`: the event on which a hidden overlay shows again
  std::optional<int> save;     // the progress bit saved now
  std::string eventName;       // announced when the step starts
  bool next = false;           // play the guide's next entry
  bool close = false;
  int zorder = 0;
  double scheduleClose = 0;
};

using GuideSteps = std::vector<GuideStep>;

// A number, or text holding a screen formula.
ScreenExpr readScreenExpr(const FieldReader& field);
GuideStep readGuideStep(const FieldReader& step);
GuideSteps readGuideSteps(const FieldReader& list);

}  // namespace hm
