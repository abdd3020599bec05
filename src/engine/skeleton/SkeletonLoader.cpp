/*
 * Builds a SkeletonData from parsed JSON, turning names into indices as it goes. Bones come first,
 * then slots, skins, events and clips, since each stage looks up names that earlier ones stored.
 * Lengths are multiplied by the scale while they are read, whereas angles, scale factors and times
 * stay as written. The first fault ends the reading, and each caller puts the name of its own part
 * in front of the message, so the final text leads from the clip or skin down to the wrong value.
 */
#include "engine/skeleton/SkeletonLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/Json.h"

namespace hm {
namespace {

constexpr int kFormatVersion = 1;

std::string quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

// An absent colour gives a default Rgba, while a present one must be hex digits without a leading
// sign. Six digits mean full alpha: ff8000 becomes 1, 128/255 (about 0.5), 0 and alpha 1.
Result<Rgba> parseColor(const Value& value) {
  if (value.isAbsent()) return Rgba{};
  const std::string text = value.text();
  const bool hexDigits = std::all_of(text.begin(), text.end(), [](char c) {
    // isxdigit is undefined for negative values, which a plain char can hold for non-ASCII text,
    // hence the cast.
    return std::isxdigit(static_cast<unsigned char>(c));
  });
  if ((text.size() != 6 && text.size() != 8) || !hexDigits) {
    return fail("colour " + quoted(text) + " is not rrggbb or rrggbbaa");
  }
  // Reads two digits starting at the given position; the checks above guarantee that both are
  // there and are hex.
  const auto channel = [&](size_t at) {
    return static_cast<float>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16)) / 255;
  };
  return Rgba{channel(0), channel(2), channel(4), text.size() == 8 ? channel(6) : 1.0f};
}

// A key's curve sits after its values: absent for linear, "step", or four Bézier numbers.
Result<Curve> parseCurve(const Value& key, size_t at) {
  const Value& curve = key[at];
  if (curve.isAbsent()) return Curve::linear();
  if (curve.isText() && curve.text() == "step") return Curve::stepped();
  if (curve.isList() && curve.size() == 4) {
    return Curve::bezier(
        static_cast<float>(curve[0].number()), static_cast<float>(curve[1].number()),
        static_cast<float>(curve[2].number()), static_cast<float>(curve[3].number()));
  }
  return fail("curve " + describe(curve) + " is not \"step\" or four numbers");
}

// Tests a key's time against the ones already read and, if it passes, appends it. Equal times are
// accepted, so 0, 0.5, 0.5 is valid and 0, 0.5, 0.4 is not. Callers must add exactly one value and
// curve, name or order per accepted time, because the lists are matched by index.
Status checkTime(float time, std::vector<float>& times) {
  if (time < 0) return fail("key time " + std::to_string(time) + " is negative");
  if (!times.empty() && time < times.back()) return fail("key times go backwards");
  times.push_back(time);
  return {};
}

// Gathers one clip in its own member, apart from the rig, so that addClips can store it after the
// whole record has been read without a fault. The rig is held by reference because events() may
// add to it.
struct ClipReader {
  SkeletonData& data;
  const ClipImportOptions& options;
  Clip clip;

  // The duration follows the latest key of any timeline, unless read() finds an explicit one.
  void grow(float time) { clip.duration = std::max(clip.duration, time); }

  Status boneLine(int bone, BoneTimeline::Kind kind, const Value& keys) {
    BoneTimeline line{kind, bone, {}, {}, {}};
    // Rotate keys hold one value and the others two, which also fixes where the curve sits: index
    // 2 for rotate, index 3 for translate and scale.
    const size_t width = kind == BoneTimeline::Kind::Rotate ? 1 : 2;
    // Only moves are lengths; angles and scale factors must not change with the size of the rig.
    const float scale = kind == BoneTimeline::Kind::Translate ? options.scale : 1;
    for (const Value& key : keys.items()) {
      const float time = static_cast<float>(key[0].number());
      if (Status s = checkTime(time, line.times); !s) return s;
      for (size_t i = 0; i < width; ++i) {
        // A missing number means no change: 1 for a scale factor, 0 for an angle or a move.
        const float fallback = kind == BoneTimeline::Kind::Scale ? 1 : 0;
        // Values lie flat, so key i of a two-value timeline starts at index 2 * i: the third key's
        // pair is at 4 and 5.
        line.values.push_back(static_cast<float>(key[1 + i].number(fallback)) * scale);
      }
      Result<Curve> curve = parseCurve(key, 1 + width);
      if (!curve) return fail(curve.error());
      line.curves.push_back(*curve);
      grow(time);
    }
    clip.bones.push_back(std::move(line));
    return {};
  }

  Status bones(const Value& record) {
    for (const auto& [boneName, lines] : record.fields()) {
      const int bone = data.findBone(boneName);
      if (bone < 0) {
        // Drops every timeline of this bone, without reading or checking its keys, so they do not
        // lengthen the clip either.
        if (options.skipMissing) continue;
        return fail("unknown bone " + quoted(boneName));
      }
      for (const auto& [kind, keys] : lines.fields()) {
        BoneTimeline::Kind parsed;
        if (kind == "rotate") {
          parsed = BoneTimeline::Kind::Rotate;
        } else if (kind == "translate") {
          parsed = BoneTimeline::Kind::Translate;
        } else if (kind == "scale") {
          parsed = BoneTimeline::Kind::Scale;
        } else {
          // skipMissing does not cover this case: an unknown kind of timeline is an error in any
          // clip.
          return fail("bone " + quoted(boneName) + ": unknown timeline " + quoted(kind));
        }
        if (Status s = boneLine(bone, parsed, keys); !s)
          return fail("bone " + quoted(boneName) + ": " + s.error());
      }
    }
    return {};
  }

  // Reads the timelines of one slot. Its errors leave out the slot's name, which slots() puts in
  // front.
  Status slotLines(int slot, const Value& lines) {
    for (const auto& [kind, keys] : lines.fields()) {
      if (kind == "color") {
        ColorTimeline line{slot, {}, {}, {}};
        for (const Value& key : keys.items()) {
          const float time = static_cast<float>(key[0].number());
          if (Status s = checkTime(time, line.times); !s) return s;
          Result<Rgba> color = parseColor(key[1]);
          if (!color) return fail(color.error());
          // A colour counts as one value, so its curve is at index 2.
          Result<Curve> curve = parseCurve(key, 2);
          if (!curve) return fail(curve.error());
          line.colors.push_back(*color);
          line.curves.push_back(*curve);
          grow(time);
        }
        clip.colors.push_back(std::move(line));
      } else if (kind == "attachment") {
        AttachmentTimeline line{slot, {}, {}};
        for (const Value& key : keys.items()) {
          const float time = static_cast<float>(key[0].number());
          if (Status s = checkTime(time, line.times); !s) return s;
          // An absent name becomes an empty string, the same value that makes
          // Skeleton::setAttachment hide a slot. Attachment keys carry no curve, since pictures
          // switch rather than blend.
          line.names.push_back(key[1].present() ? key[1].text() : std::string());
          grow(time);
        }
        clip.attachments.push_back(std::move(line));
      } else {
        return fail("unknown timeline " + quoted(kind));
      }
    }
    return {};
  }

  Status slots(const Value& record) {
    for (const auto& [slotName, lines] : record.fields()) {
      const int slot = data.findSlot(slotName);
      if (slot < 0) {
        if (options.skipMissing) continue;
        return fail("unknown slot " + quoted(slotName));
      }
      if (Status s = slotLines(slot, lines); !s)
        return fail("slot " + quoted(slotName) + ": " + s.error());
    }
    return {};
  }

  // Each key lists slots back to front; slots it leaves out follow in their setup order.
  Status order(const Value& keys) {
    for (const Value& key : keys.items()) {
      const float time = static_cast<float>(key[0].number());
      // Times go straight into the clip, so this timeline's keys are checked against one another
      // across the whole list.
      if (Status s = checkTime(time, clip.drawOrder.times); !s) return fail("order: " + s.error());
      std::vector<int> order;
      std::vector<bool> placed(data.slots.size(), false);
      for (const Value& name : key[1].items()) {
        const int slot = data.findSlot(name.text());
        if (slot < 0) {
          if (options.skipMissing) continue;
          return fail("order: unknown slot " + quoted(name.text()));
        }
        // A slot listed twice would be drawn twice and make the order longer than the slot list,
        // so it is refused.
        if (placed[slot]) return fail("order: slot " + quoted(name.text()) + " listed twice");
        placed[slot] = true;
        order.push_back(slot);
      }
      // With four slots, a key listing slots 2 and 0 becomes 2, 0, 1, 3. A key that names no slot,
      // or whose names were all skipped, keeps an empty list instead of being filled in.
      if (!order.empty()) {
        for (size_t i = 0; i < placed.size(); ++i) {
          if (!placed[i]) order.push_back(static_cast<int>(i));
        }
      }
      clip.drawOrder.orders.push_back(std::move(order));
      grow(time);
    }
    return {};
  }

  Status events(const Value& keys) {
    for (const Value& key : keys.items()) {
      const float time = static_cast<float>(key[0].number());
      // Event times need only be non-negative here; the sort at the end puts them in order, so the
      // keys may be written in any sequence.
      if (time < 0) return fail("event at a negative time");
      const std::string name = key[1].text();
      const EventData* event = data.findEvent(name);
      // An empty name is never learned, so it still ends in the error below.
      if (!event && options.skipMissing && !name.empty()) {
        // A shared clip brings its own events: the rig learns them with no payload.
        data.events.push_back({name, 0, {}});
        // The pointer is taken after push_back, which may move the whole vector; the index stored
        // in the key is worked out from it.
        event = &data.events.back();
      }
      if (!event) return fail("unknown event " + quoted(name));
      // The key's own number and text win, and the event's defaults fill in whichever is absent.
      clip.events.push_back({time, static_cast<int>(event - data.events.data()),
                             key[2].isAbsent() ? event->intValue : key[2].toInt(),
                             key[3].isAbsent() ? event->text : key[3].text()});
      grow(time);
    }
    // Stable, so events at the same time keep the sequence they have in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    return {};
  }

  Status read(const Value& source) {
    if (Status s = bones(source["bones"]); !s) return s;
    if (Status s = slots(source["slots"]); !s) return s;
    if (Status s = order(source["order"]); !s) return s;
    if (Status s = events(source["events"]); !s) return s;
    // Comes last so that a written duration replaces the one grown from the keys. It may be
    // longer, to hold the final pose, or shorter than the last key.
    if (source.has("duration")) clip.duration = static_cast<float>(source["duration"].number());
    return {};
  }
};

// Appends bones in file order, which is what keeps each parent's index below its children's.
// Skeleton::updateWorldTransform depends on that.
Status readBones(SkeletonData& data, const Value& bones, float scale) {
  for (const Value& bone : bones.items()) {
    BoneData parsed;
    parsed.name = bone["name"].text();
    if (parsed.name.empty()) return fail("a bone has no name");
    if (data.findBone(parsed.name) >= 0)
      return fail("bone " + quoted(parsed.name) + " defined twice");
    if (bone.has("parent")) {
      // Only bones already stored are searched, so a bone that names itself or a later bone as its
      // parent fails, and no cycle can arise.
      parsed.parent = data.findBone(bone["parent"].text());
      if (parsed.parent < 0) {
        return fail("bone " + quoted(parsed.name) + ": parent " + quoted(bone["parent"].text()) +
                    " is not defined before it");
      }
    } else if (!data.bones.empty()) {
      return fail("bone " + quoted(parsed.name) +
                  " has no parent; only the first bone is the root");
    }
    // x and y are lengths and take the scale, unlike rotation and the scale factors. Without a
    // "scale" entry both factors are 1.
    parsed.x = static_cast<float>(bone["x"].number()) * scale;
    parsed.y = static_cast<float>(bone["y"].number()) * scale;
    parsed.rotation = static_cast<float>(bone["rotation"].number());
    parsed.scaleX = static_cast<float>(bone["scale"][0].number(1));
    parsed.scaleY = static_cast<float>(bone["scale"][1].number(1));
    parsed.length = static_cast<float>(bone["length"].number()) * scale;
    data.bones.push_back(std::move(parsed));
  }
  if (data.bones.empty()) return fail("the rig has no bones");
  return {};
}

// Needs the bones to be in place, as each slot stores its bone's index. The order in the file
// becomes the setup draw order.
Status readSlots(SkeletonData& data, const Value& slots) {
  for (const Value& slot : slots.items()) {
    SlotData parsed;
    parsed.name = slot["name"].text();
    if (parsed.name.empty()) return fail("a slot has no name");
    if (data.findSlot(parsed.name) >= 0)
      return fail("slot " + quoted(parsed.name) + " defined twice");
    parsed.bone = data.findBone(slot["bone"].text());
    if (parsed.bone < 0)
      return fail("slot " + quoted(parsed.name) + ": unknown bone " + quoted(slot["bone"].text()));
    Result<Rgba> color = parseColor(slot["color"]);
    if (!color) return fail("slot " + quoted(parsed.name) + ": " + color.error());
    parsed.color = *color;
    // The name is not checked against the skins, which are read later; one that a skin lacks
    // leaves the slot empty in the setup pose under that skin.
    parsed.attachment = slot["attachment"].text();
    data.slots.push_back(std::move(parsed));
  }
  return {};
}

// Needs the slots to be in place, because attachments are keyed by slot index and name.
Status readSkins(SkeletonData& data, const Value& skins, float scale) {
  for (const auto& [skinName, slots] : skins.fields()) {
    Skin skin{skinName, {}};
    for (const auto& [slotName, attachments] : slots.fields()) {
      const int slot = data.findSlot(slotName);
      if (slot < 0) return fail("skin " + quoted(skinName) + ": unknown slot " + quoted(slotName));
      for (const auto& [name, a] : attachments.fields()) {
        RegionAttachment region;
        // An attachment without a "region" uses its own name as the picture's name.
        region.region = a.has("region") ? a["region"].text() : name;
        region.x = static_cast<float>(a["x"].number()) * scale;
        region.y = static_cast<float>(a["y"].number()) * scale;
        region.rotation = static_cast<float>(a["rotation"].number());
        region.scaleX = static_cast<float>(a["scale"][0].number(1));
        region.scaleY = static_cast<float>(a["scale"][1].number(1));
        region.width = static_cast<float>(a["size"][0].number()) * scale;
        region.height = static_cast<float>(a["size"][1].number()) * scale;
        // Checked after scaling, so a load scale of zero or less fails here too.
        if (region.width <= 0 || region.height <= 0) {
          return fail("skin " + quoted(skinName) + ", slot " + quoted(slotName) + ": attachment " +
                      quoted(name) + " needs a positive size");
        }
        skin.attachments.emplace(std::pair{slot, name}, std::move(region));
      }
    }
    data.skins.push_back(std::move(skin));
  }
  return {};
}

}  // namespace

Result<std::shared_ptr<SkeletonData>> SkeletonLoader::parse(std::string_view json,
                                                            const SkeletonLoadOptions& options) {
  Result<Value> rig = parseJson(json);
  if (!rig) return fail("not JSON: " + rig.error());
  return fromValue(*rig, options);
}

Result<std::shared_ptr<SkeletonData>> SkeletonLoader::fromValue(
    const Value& rig, const SkeletonLoadOptions& options) {
  // Checked before anything else is read, since the fields below have a known meaning only in this
  // format.
  if (rig["rig"].toInt() != kFormatVersion) {
    return fail("not a rig file of format " + std::to_string(kFormatVersion));
  }
  auto data = std::make_shared<SkeletonData>();
  const float scale = options.scale;
  data->name = rig["name"].text();
  data->sheet = rig["sheet"].text();
  // The bounds are written as left, bottom, width, height: -50, 0, 200, 300 at scale 2 gives an
  // origin of (-100, 0) and a size of 400 by 600.
  data->originX = static_cast<float>(rig["bounds"][0].number()) * scale;
  data->originY = static_cast<float>(rig["bounds"][1].number()) * scale;
  data->width = static_cast<float>(rig["bounds"][2].number()) * scale;
  data->height = static_cast<float>(rig["bounds"][3].number()) * scale;
  if (Status s = readBones(*data, rig["bones"], scale); !s) return fail(s.error());
  if (Status s = readSlots(*data, rig["slots"]); !s) return fail(s.error());
  if (Status s = readSkins(*data, rig["skins"], scale); !s) return fail(s.error());
  for (const auto& [name, event] : rig["events"].fields()) {
    data->events.push_back({name, event["int"].toInt(), event["text"].text()});
  }
  // skipMissing stays false here, so a rig's own clips must name bones, slots and events that it
  // has.
  if (Status s = addClips(*data, rig["clips"], {.scale = scale}); !s) return fail(s.error());
  return data;
}

// Used both for the clips inside a rig file and for clips brought to a loaded rig. The scale has
// to match the one the rig was loaded with, or moves come out too long or too short for its bones.
Status SkeletonLoader::addClips(SkeletonData& data, const Value& clips,
                                const ClipImportOptions& options) {
  for (const auto& [name, source] : clips.fields()) {
    ClipReader reader{data, options, Clip{}};
    reader.clip.name = name;
    if (Status s = reader.read(source); !s) return fail("clip " + quoted(name) + ": " + s.error());
    const std::string& clipName = reader.clip.name;
    const auto same = std::find_if(data.clips.begin(), data.clips.end(),
                                   [&](const Clip& clip) { return clip.name == clipName; });
    // Replacing in place keeps the clip's position in the list and leaves no second clip of that
    // name for findClip to pass over.
    if (same != data.clips.end()) {
      *same = std::move(reader.clip);
    } else {
      data.clips.push_back(std::move(reader.clip));
    }
  }
  return {};
}

}  // namespace hm
