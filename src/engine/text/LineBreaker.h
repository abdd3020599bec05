#pragma once
// Breaks text into lines no wider than a limit. Chinese and Japanese characters may break
// anywhere; Latin words break at spaces; closing punctuation never starts a line and opening
// punctuation never ends one. "\n" always breaks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// Width of a piece of text in the caller's unit.
using MeasureText = std::function<float(std::string_view)>;

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const MeasureText& measure);

// The pieces of one paragraph that must stay together on a line, in order; joined they give
// the paragraph back. Rich text lays these out across runs of different styles.
std::vector<std::string> linePieces(std::string_view paragraph);

bool isWideCharacter(char32_t cp);

}  // namespace hm
