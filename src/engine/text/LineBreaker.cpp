/*
 * Turns text into lines in two steps: linePieces cuts a paragraph into pieces that may not be
 * split at a line end, and breakLines fills each line with as many pieces as the caller's measure
 * allows. Both read whole code points through nextCodePoint, so a cut never lands inside a
 * multi-byte character. Nothing is kept between calls.
 */
#include "engine/text/LineBreaker.h"

#include "base/Strings.h"

namespace hm {
namespace {

bool closesLine(char32_t cp) {
  static constexpr std::u32string_view kClosing = U"，。！？；：、）》」』】〕〉”’…—·,.!?;:)]}%";
  return kClosing.find(cp) != std::u32string_view::npos;
}

bool opensLine(char32_t cp) {
  static constexpr std::u32string_view kOpening = U"（《「『【〔〈“‘([{";
  return kOpening.find(cp) != std::u32string_view::npos;
}

}  // namespace

// Builds each piece in current and flushes it where a break is allowed. For "你（好）", 你 is flushed
// alone, （ sets glueNext so 好 joins it, and the ） ahead holds the piece open, giving "你" and
// "（好）".
std::vector<std::string> linePieces(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  bool glueNext = false;
  auto flush = [&] {
    if (!current.empty()) out.push_back(std::move(current));
    current.clear();
  };
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const char32_t cp = nextCodePoint(text, pos);
    const std::string_view bytes = text.substr(start, pos - start);
    if (cp == U' ') {
      current += bytes;  // a space ends the word it follows
      flush();
      continue;
    }
    // With nothing pending, the mark takes back the last finished piece, so "a ," stays one piece
    // despite its space. At the very start there is nothing to join, and it begins a piece.
    if (closesLine(cp) && (!current.empty() || !out.empty())) {
      if (current.empty()) {
        current = std::move(out.back());
        out.pop_back();
      }
      current += bytes;
      continue;
    }
    const bool wide = isWideCharacter(cp);
    if ((wide || opensLine(cp)) && !glueNext) flush();
    current += bytes;
    glueNext = opensLine(cp);
    if (wide && !glueNext) {
      // A wide character is a piece of its own unless closing punctuation follows.
      size_t peek = pos;
      const char32_t next = pos < text.size() ? nextCodePoint(text, peek) : 0;
      if (!closesLine(next)) flush();
    }
  }
  flush();
  return out;
}

bool isWideCharacter(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF) ||
         (cp >= 0x1F300 && cp <= 0x1FAFF);
}

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const MeasureText& measure) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : split(text, '\n')) {
    if (maxWidth <= 0) {
      lines.push_back(paragraph);
      continue;
    }
    std::string line;
    for (const std::string& token : linePieces(paragraph)) {
      const std::string candidate = line + token;
      // Widths are taken after trimming, so the space that ends a word never pushes it to the next
      // line. An empty line accepts a piece of any width; the loop below cuts it down.
      if (line.empty() || measure(trim(candidate)) <= maxWidth) {
        line = candidate;
      } else {
        lines.emplace_back(trim(line));
        line = token;
      }
      // A single piece wider than the line is cut between characters.
      while (measure(trim(line)) > maxWidth && codePointCount(line) > 1) {
        std::string head;
        size_t pos = 0;
        while (pos < line.size()) {
          size_t next = pos;
          nextCodePoint(line, next);
          // The head takes at least one character even when that is too wide, so each pass
          // shortens the line and the loop ends.
          if (!head.empty() && measure(head + line.substr(pos, next - pos)) > maxWidth) break;
          head += line.substr(pos, next - pos);
          pos = next;
        }
        lines.push_back(head);
        line = line.substr(pos);
      }
    }
    lines.emplace_back(trim(line));
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace hm
