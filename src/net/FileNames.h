#pragma once
// Names that arrive from a server and end up in a path or an address: a patch list's file
// names must be plain names, so that they can only ever name a file in the folder they are
// written to, and they go into download addresses percent-escaped.
#include <string>
#include <string_view>

namespace hm {

// One ordinary file name: not empty, not "." or "..", no separator, no control character.
bool isPlainFileName(std::string_view name);
// `text` with every byte but letters, digits and "-._~" written as %XX, for one part of a
// URL path.
std::string escapeUrlPart(std::string_view text);

}  // namespace hm
