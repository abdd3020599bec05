#pragma once
// The tutorial script's guide steps and entries as the records the tutorial runner is handed,
// for the guides the battle starts itself: the skipped opening, a floor's end dialogue and
// the portraits' hints.
#include <vector>

#include "base/Value.h"
#include "tables/content/GuideScript.h"

namespace hm {

Value guideStepValue(const GuideStep& step);
Value guideStepsValue(const GuideSteps& steps);
Value guideEntryValue(const GuideEntry& entry);

}  // namespace hm
