#pragma once
// How far a figure reaches while it stands: the dialogs that show enemies or wanderers fit
// them to their room by this rather than by one pose, as a raised axe or a swaying snout
// reaches further on some frames of the idle loop than on the first.
#include "engine/Geometry.h"

namespace hm {

class SkeletonNode;

// The box the figure draws over its whole stand clip, in its own points (before its scale).
// The figure is left playing its stand clip from the start.
Rect standReach(SkeletonNode& figure);

}  // namespace hm
