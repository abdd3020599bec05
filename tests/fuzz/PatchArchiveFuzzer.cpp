// Feeds arbitrary bytes to the patch unpacker as a downloaded archive. Whatever happens,
// nothing may appear outside the folder it unpacks into, and a refused archive leaves the
// folder as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "net/Unpack.h"

namespace {

namespace fs = std::filesystem;

size_t countFiles(const fs::path& root) {
  size_t files = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    ++files;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root =
      fs::temp_directory_path() / ("hm_fuzz_patch_" + std::to_string(::getpid()));
  const fs::path archive = root / "patch.zip";
  const fs::path folder = root / "cache" / "patch";
  fs::remove_all(root);
  fs::create_directories(folder);
  std::ofstream(folder / "kept.txt") << "kept";
  {
    std::ofstream out(archive, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const hm::UnpackLimits limits{
      .maxEntries = 64, .maxEntryBytes = uint64_t{1} << 20, .maxTotalBytes = uint64_t{4} << 20};
  const hm::Status unpacked = hm::unpackArchive(archive, folder, limits);
  // Outside the folder only the archive and the folder's parent may exist.
  size_t outside = 0;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.path() != archive && entry.path() != folder.parent_path()) ++outside;
  }
  for (const auto& entry : fs::directory_iterator(folder.parent_path())) {
    if (entry.path() != folder) ++outside;
  }
  if (outside != 0) std::abort();
  if (!unpacked.ok() && (countFiles(folder) != 1 || !fs::exists(folder / "kept.txt"))) {
    std::abort();
  }
  return 0;
}
