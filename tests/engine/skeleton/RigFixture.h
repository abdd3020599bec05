/*
 * Keeps a small rig and a separate set of clips as JSON text, and has SkeletonLoader parse the rig
 * into skeleton data. Tests expect exact numbers worked out from these keys, so a changed time or
 * value changes their results.
 */
#pragma once
// A three-bone rig small enough to check poses by hand.
#include <memory>

#include "base/Json.h"
#include "engine/skeleton/SkeletonLoader.h"

namespace hm {

// Rotation keys add to the bone's setup angle: at 0.5 s "wave" turns the arm by 40 from 90, to
// 130, and "step" holds that until 1.0 s. Its first "hit" carries the event's own 7, the second
// overrides it with 9.
inline constexpr const char* kTestRigJson = R"({
  "rig": 1, "name": "test", "sheet": "test", "bounds": [-20, 0, 40, 100],
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 40},
    {"name": "arm", "parent": "hip", "x": 10, "y": 20, "rotation": 90, "length": 30}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff"},
    {"name": "hand", "bone": "arm", "attachment": "hand"}
  ],
  "skins": {
    "default": {"body": {"body": {"region": "body_plain", "y": 0, "size": [20, 30]}},
                "arm": {"arm": {"x": 15, "size": [30, 8]}},
                "hand": {"hand": {"x": 30, "size": [8, 8]}}},
    "gold": {"body": {"body": {"region": "body_gold", "size": [20, 30]}},
             "hand": {"hand": {"x": 30, "size": [8, 8]}}}
  },
  "events": {"hit": {"int": 7}, "step": {}, "explode": {"text": "boom"}},
  "clips": {
    "wave": {
      "bones": {
        "arm": {"rotate": [[0, 0], [0.5, 40, "step"], [1.0, 40, [0.4, 0, 0.6, 1]], [1.5, 0]]},
        "hip": {"translate": [[0, 0, 0], [0.5, 0, 10], [1.0, 0, 0]]}
      },
      "events": [[0.25, "hit"], [0.75, "hit", 9, "late"]]
    },
    "flash": {
      "slots": {
        "body": {"color": [[0, "ffffffff"], [1, "ff00ffff"]]},
        "hand": {"attachment": [[0.4, null], [0.8, "hand"]]}
      },
      "order": [[0.2, ["hand"]], [0.9, []]],
      "events": [[1, "explode"]]
    },
    "run": {
      "duration": 1,
      "bones": {"hip": {"translate": [[0, 0, 0], [0.5, 0, 4], [1, 0, 0]]}},
      "events": [[0, "step"], [0.5, "step", 1]]
    }
  }
})";

// These clips rely on the rig above for "hip", "arm" and "step", so a rename there must be
// repeated here.
inline constexpr const char* kSharedClipsJson = R"({
  "bob": {"bones": {"hip": {"translate": [[0, 0, 0], [1, 0, 5]]},
                    "arm": {"rotate": [[0, 0], [1, 30]]}},
          "events": [[0.5, "step"]]}
})";

inline std::shared_ptr<SkeletonData> testRig() {
  auto rig = SkeletonLoader::parse(kTestRigJson);
  // Text that fails to parse gives a null pointer.
  return rig ? *rig : nullptr;
}

}  // namespace hm
