#pragma once
// Unpacks a zip archive of patch files into a folder, keeping the paths inside the archive and
// replacing files already there. Nothing in the folder changes unless the whole archive is
// sound: every entry is first unpacked and checked beside the folder, then moved in. An
// archive is refused when an entry's path is absolute or would leave the folder (also through
// a link already in the folder), when an entry is a link or a device, when it is encrypted,
// and when its sizes pass the limits, as an archive built to fill the disk would.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "base/Result.h"

namespace hm {

struct UnpackLimits {
  size_t maxEntries = 20000;
  uint64_t maxEntryBytes = uint64_t{256} << 20;
  uint64_t maxTotalBytes = uint64_t{1} << 30;
  // Unpacked to packed size of one entry, checked for entries past a mebibyte.
  uint64_t maxRatio = 200;
};

Status unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                     const UnpackLimits& limits = {});

}  // namespace hm
