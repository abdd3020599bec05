#pragma once
// The two list forms in which tables and messages carry rich text, turned into RichText
// elements. Rule pages, VIP pages and attribute panels use the first; alerts the second.
//
//   {"\n"}                  a line break
//   {text}                  text in the plain colour (a number is shown as its digits)
//   {text, r, g, b}         text in that colour (numbers, or decimal texts)
//   {text, r, g, b, size}   and at that size
//
//   {1, text}               text in the plain colour, or a line break when text is "\n"
//   {1, text, r, g, b}      text in that colour; the plain colour unless all three are given
//   {2, picture, scale}     a picture at that scale
//
// Segments of neither shape are skipped with a logged error.
#include "base/Value.h"

namespace hm {

class RichText;

void appendRichSegments(RichText& rich, const Value& segments);
void appendAlertSegments(RichText& rich, const Value& segments);

}  // namespace hm
