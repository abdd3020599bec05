/*
 * Converts lists of segments into text, line breaks and images appended to a RichText. One
 * function takes segments that begin with their text, the other those that begin with a kind
 * number. A segment of the wrong shape is logged and skipped, and the rest still go in.
 */
#include "engine/ui/RichSegments.h"

#include <algorithm>
#include <optional>

#include "base/Log.h"
#include "engine/ui/RichText.h"

namespace hm {
namespace {

// A colour from three consecutive elements, when all three read as numbers.
std::optional<Color> colorAt(const Value& segment, size_t first) {
  uint8_t parts[3];
  for (size_t i = 0; i < 3; ++i) {
    const Value& v = segment[first + i];
    if (!v.isNumeric()) return std::nullopt;
    // Clamped before narrowing, so 300 gives 255 and does not wrap.
    parts[i] = static_cast<uint8_t>(std::clamp<int64_t>(v.integer(), 0, 255));
  }
  return Color{parts[0], parts[1], parts[2], 255};
}

}  // namespace

void appendRichSegments(RichText& rich, const Value& segments) {
  for (const Value& segment : segments.items()) {
    if (!segment.isList() || segment.empty()) {
      logError("richtext", "not a text segment: " + describe(segment));
      continue;
    }
    const std::string text = segment[0].text();
    if (segment.size() == 1) {
      if (text == "\n") {
        rich.addBreak();
      } else {
        rich.addText({.text = text});
      }
      continue;
    }
    // The order is text, red, green, blue, size: ("Gold", 255, 200, 0, 24) gives a run in that
    // colour at size 24.
    RichTextRun run{.text = text, .color = colorAt(segment, 1)};
    if (segment.size() >= 5 && segment[4].isNumeric()) {
      run.size = static_cast<float>(segment[4].number());
    }
    rich.addText(std::move(run));
  }
}

void appendAlertSegments(RichText& rich, const Value& segments) {
  for (const Value& segment : segments.items()) {
    // A kind that is no number reads as -1 and so ends in the error branch.
    const int64_t kind = segment[0].integer(-1);
    if (kind == 1 && segment.size() >= 2) {
      const std::string text = segment[1].text();
      if (text == "\n") {
        rich.addBreak();
      } else {
        rich.addText(
            {.text = text, .color = segment.size() >= 5 ? colorAt(segment, 2) : std::nullopt});
      }
    } else if (kind == 2 && segment.size() >= 2) {
      rich.addImage(segment[1].text(), static_cast<float>(segment[2].number(1)));
    } else {
      logError("richtext", "not an alert segment: " + describe(segment));
    }
  }
}

}  // namespace hm
