#pragma once
// The patch archives this server offers, from a folder laid out as the download server's:
//
//   patches.json          {"base": "1", "revisions": [{"revision": "2", "files": ["p2.zip"]}]}
//   m64/p2.zip, m32/p2.zip
//
// A build reports its revision; it is offered the files of every revision listed after its
// own (after `base` for a build as shipped), in order. Sizes and SHA-256 checksums are taken
// from the files themselves, and only plain file names inside the folder are ever served.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace hm::realm {

struct PatchEntry {
  std::string filename;
  int64_t size = 0;
  std::string cksum;  // SHA-256 of the file, lower-case hex
};

struct PatchRevision {
  std::string revision;
  std::vector<std::string> files;
};

class PatchFolder {
 public:
  // No folder: no patch is ever offered.
  PatchFolder() = default;
  static Result<PatchFolder> open(const std::filesystem::path& folder);

  bool empty() const { return revisions_.empty(); }
  // The archives a build of `revision` lacks, in the order they are to be unpacked.
  Result<std::vector<PatchEntry>> listFor(std::string_view revision, int codeWidth) const;
  // The file of an archive, when `filename` is a plain name of an archive in the folder.
  std::optional<std::filesystem::path> archive(int codeWidth, std::string_view filename) const;

  static std::string widthFolder(int codeWidth) { return codeWidth == 32 ? "m32" : "m64"; }

 private:
  std::filesystem::path folder_;
  std::string base_;
  std::vector<PatchRevision> revisions_;
};

}  // namespace hm::realm
