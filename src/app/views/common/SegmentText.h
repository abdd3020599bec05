#pragma once
// Rich text as the rule, VIP and relation pages store it, written into a rich text node: each
// segment in its own colour or the node's default one, and "\n" alone as a line break. A
// segment's own size is not drawn: the pages keep one type size.
#include "tables/content/RichSegments.h"

namespace hm {

class RichText;

class SegmentText {
 public:
  static void append(RichText& text, const RichSegments& segments);
};

}  // namespace hm
