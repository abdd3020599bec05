/*
 * Turns parsed segments into runs and line breaks on a rich text node, adding to what it already
 * holds, since nothing here clears it.
 */
#include "app/views/common/SegmentText.h"

#include "engine/ui/RichText.h"

namespace hm {

void SegmentText::append(RichText& text, const RichSegments& segments) {
  for (const RichSegment& segment : segments) {
    if (segment.isLineBreak()) {
      text.addBreak();
      continue;
    }
    RichTextRun run{.text = segment.text};
    if (segment.colour)
      run.color = Color{segment.colour->r, segment.colour->g, segment.colour->b, 255};
    text.addText(std::move(run));
  }
}

}  // namespace hm
