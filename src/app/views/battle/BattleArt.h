#pragma once
// The pictures and figures the battle shows, by name, with one place that knows how each is
// found: figures under "rigs/heroes/" and "rigs/units/", hits and explosions under
// "rigs/effects/hits/", projectiles under "rigs/effects/bullets/", buff auras under
// "rigs/effects/buff/", the scene's own effects under "rigs/effects/", ground marks under
// "images/effects/ground/". A name that the
// baked art does not hold yet is reported once as a warning and drawn as a plain stand-in
// (a plain lancer, a coloured band, a spark of light), so that a fight with one missing
// picture still plays; the roster test makes sure no real unit ever needs the stand-in.
// Skins come from the server: one that is not a plain name (a separator, "..") names no
// file at all and gets the stand-in.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace hm {

class Node;
class SkeletonNode;

class BattleArt {
 public:
  // The figure of a unit skin ("Bear", "Prince_1"); the stand-in figure when it is missing.
  static std::unique_ptr<SkeletonNode> figure(std::string_view skin, float scale);
  // A rig by its path under rigs/ ("hits/hit_fire", "effects/arrow"), or nothing when missing.
  static std::unique_ptr<SkeletonNode> effect(std::string_view rig, float scale);
  // A picture by name, or a stand-in of `size` in `tint` when it is missing.
  static std::unique_ptr<Node> picture(std::string_view name, Size size = {24, 24},
                                       Color tint = {255, 236, 170, 255});

  static bool hasPicture(std::string_view name);
  static bool hasRig(std::string_view rig);
  // A skin's figure: a hero's under "heroes/", a unit's (bosses, NPC kits) under "units/".
  static std::string figureRig(std::string_view skin);
  // True for a skin that may be joined into a file name: letters, digits, '_' and '-'.
  static bool isSkinName(std::string_view skin);
  // The skin's portrait "images/heros/<skin>.png"; empty for a skin that is no plain name.
  static std::string portrait(std::string_view skin);

  // Pictures of the battle's own set: "images/battle/<name>".
  static std::string battlePicture(std::string_view name) {
    return "images/battle/" + std::string(name);
  }

  static constexpr std::string_view kStandInFigure = "heroes/Lancer";

 private:
  static void reportMissing(std::string_view what, std::string_view name);
};

}  // namespace hm
