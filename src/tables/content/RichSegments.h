#pragma once
// Rich text as the rule and VIP pages store it: a list of segments, each plain text, coloured
// text (red, green, blue, and optionally a font size) or a line break ("\n" alone).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/FieldReader.h"

namespace hm {

struct SegmentColour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const SegmentColour&) const = default;
};

struct RichSegment {
  std::string text;
  std::optional<SegmentColour> colour;  // none: the renderer's own colour
  int size = 0;                         // 0: the renderer's own size

  bool isLineBreak() const { return text == "\n" && !colour; }
};

using RichSegments = std::vector<RichSegment>;

// Reads a segment list; a colour channel outside 0 to 255 or a segment of another length is a
// fault of the table.
RichSegments readRichSegments(const FieldReader& list);

}  // namespace hm
