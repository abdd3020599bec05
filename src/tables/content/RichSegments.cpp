/*
 * Turns a table's nested lists into text segments; malformed input is recorded on the reader, so
 * the caller must check that reader before using what was returned.
 */
#include "tables/content/RichSegments.h"

namespace hm {

namespace {

// The cast wraps a value out of range, 256 becoming 0, so the result counts only while the reader
// has not failed.
uint8_t channel(const FieldReader& field) {
  const int value = field.toInt();
  if (!field.failed() && (value < 0 || value > 255))
    field.fail("expected a colour channel from 0 to 255, got " + std::to_string(value));
  return static_cast<uint8_t>(value);
}

}  // namespace

RichSegments readRichSegments(const FieldReader& list) {
  RichSegments segments;
  if (!list.expectList()) return segments;
  segments.reserve(list.size());
  for (size_t i = 1; i <= list.size(); ++i) {
    const FieldReader entry = list.at(i, "segment");
    if (!entry.expectList()) break;
    RichSegment segment{.text = entry.at(1, "text").toText()};
    const size_t n = entry.size();
    // An entry of "Hi", 255, 0, 0, 24 becomes red text of size 24.
    if (n == 4 || n == 5) {
      segment.colour = SegmentColour{channel(entry.at(2, "red")), channel(entry.at(3, "green")),
                                     channel(entry.at(4, "blue"))};
      if (n == 5) segment.size = entry.at(5, "size").toInt();
    } else if (n != 1) {
      entry.fail("expected 1, 4 or 5 values, got " + std::to_string(n));
    }
    segments.push_back(std::move(segment));
  }
  return segments;
}

}  // namespace hm
