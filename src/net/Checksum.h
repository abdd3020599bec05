#pragma once
// SHA-256 checksums of patch files, written as 64 lowercase hexadecimal digits. A file is
// trusted only when its size and its checksum both match what the patch list says.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hm {

std::string sha256Hex(std::string_view data);
// Nothing when the file cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);
// True when the file's SHA-256 is `expectedHex` (either case) and, when `expectedSize` is 0 or
// more, its size is that many bytes.
bool fileMatches(const std::filesystem::path& file, std::string_view expectedHex,
                 int64_t expectedSize = -1);

}  // namespace hm
