#pragma once
// The small records nested in skill and hero rows: per-attack numbers, hit pictures,
// projectiles, sounds, areas, camera motions and entry/exit kinds. They are plain data read by
// the battle; the hero table loader fills them and nothing changes them afterwards.
#include <optional>
#include <string>
#include <vector>

namespace hm {

// A level value that is one number, or one number per attack of a cast.
struct PerAttack {
  std::vector<double> values;
  bool list = false;

  double number() const { return values.empty() ? 0 : values.front(); }
  // Entry k of a list, counted from 1; nothing outside the list.
  std::optional<double> entry(int k) const {
    if (k < 1 || static_cast<size_t>(k) > values.size()) return std::nullopt;
    return values[static_cast<size_t>(k) - 1];
  }
  size_t size() const { return values.size(); }
};

enum class HitAlign { None, Center, Bottom, Top };

// The picture a hit shows on its target. Written in the table as a bare animation name (shown
// at half the target's height) or as a record.
struct HitSpec {
  std::string skin;  // hit animation in rigs/hits/; empty shows none
  HitAlign valign = HitAlign::None;
  bool onRoad = false;  // "super": "road"
  std::string land;     // ground picture under the hit
  bool single = false;  // only the first attack of a cast shows it
  double upthrow = 0;   // toss height in points
  bool zorderTop = false;
  std::string effect;  // effect animation on the first attack of an in-place cast
};

enum class BulletType { Straight, Pass, Single, Lock, Boom, Unknown };

struct Offset {
  double x = 0;
  double y = 0;
};

struct BulletSpec {
  BulletType type = BulletType::Straight;
  std::string typeName;  // as written, for messages
  std::string skin;
  bool png = false;
  std::optional<std::string> prefix;  // an empty prefix is the units' own skeleton folder
  std::string animation;              // empty: "animation"
  int opacity = 0;
  std::string controller;
  Offset offset;
  double random = 0;
  std::optional<double> height;  // boom arc height; 200 when absent
  int frame = 0;                 // lock-on duration
  std::optional<HitSpec> hit;
  std::string explode;
  bool land = false;
};

// Sound cues of a cast, files relative to music/effects/.
struct SkillAudioSpec {
  std::string everyAttack;  // entry 1 as a file: at every attack frame
  int cueFrame = 0;         // entry 1 as {frame, file}
  std::string cueFile;
  std::string atAttackFrame;  // entry 2
  std::string onHit;          // entry 3
};

struct SkillRangeSpec {
  double offset = 0;
  double width = 0;
  int direction = 0;
};

struct ZoomSpec {
  int in = 0;
  int hold = 0;
  int out = 0;
};

struct ShakeSpec {
  int frame = 0;
  int strength = 0;
};

struct SkillMotion {
  std::optional<ZoomSpec> zoom;
  std::optional<ShakeSpec> shake;
  bool dark = false;
  int bb = 0;  // 1: targets knocked back fly in an arc
};

enum class EntryKind { None, Run, Flash, Jump, Drop };
enum class ExitKind { None, Run, Flash };

struct EntryExitSpec {
  EntryKind entry = EntryKind::None;
  ExitKind exit = ExitKind::None;
  bool empty() const { return entry == EntryKind::None && exit == ExitKind::None; }
};

}  // namespace hm
