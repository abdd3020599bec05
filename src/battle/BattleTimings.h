#pragma once
// The frames of the animation events that carry rules: when an explosion lands its hits and
// ends, and when the Wolf's transformation swaps skeletons and ends. The rigs are drawn to
// these frames, so the battle can run them without any skeleton loaded.
namespace hm {

struct BattleTimings {
  // An explosion (a "boom" projectile's `explode` animation): "explode" and "end", in frames
  // at the battle's time scale.
  int explodeFrame = 9;
  int explodeEndFrame = 21;
  // The "Wolf" rig's "skill0": the "Wolfplus" and "end" events, at the unit's speed ratio 1.
  int wolfPlusFrame = 16;
  int wolfEndFrame = 26;
  // The "Wolfplus" rig's "skill0 end", played when the transformation ends.
  int wolfRevertFrames = 20;
};

}  // namespace hm
