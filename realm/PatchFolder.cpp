/*
 * Reads a manifest of revisions and their archive files once, then answers from it what a client
 * still has to fetch. open() fills the folder, base and revision list; listFor() walks that list
 * and uses archive() to find each file, and the gateway calls archive() directly for downloads.
 * Archive contents are read anew for each listing, so sizes and hashes describe the files as they
 * are on disk at that moment.
 */
#include "realm/PatchFolder.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "realm/Secrets.h"

namespace hm::realm {

namespace {

bool isPlainFileName(std::string_view name) {
  return isSafeRelativePath(name) && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

}  // namespace

Result<PatchFolder> PatchFolder::open(const std::filesystem::path& folder) {
  PatchFolder patches;
  patches.folder_ = folder;
  const auto manifestFile = folder / "patches.json";
  auto text = readFile(manifestFile);
  if (!text) return fail("cannot read " + manifestFile.string());
  auto manifest = parseJson(*text);
  if (!manifest) return fail(manifestFile.string() + ": " + manifest.error());
  patches.base_ = (*manifest)["base"].text();
  // The manifest's order is kept, and listFor() takes it as the order in which patches follow one
  // another.
  for (const Value& row : (*manifest)["revisions"].items()) {
    PatchRevision revision{row["revision"].text(), {}};
    for (const Value& file : row["files"].items()) {
      // One bad name fails the whole manifest, so no partly loaded folder is returned.
      if (!isPlainFileName(file.text())) {
        return fail(manifestFile.string() + ": not a plain file name: " + file.text());
      }
      revision.files.push_back(file.text());
    }
    if (revision.revision.empty()) return fail(manifestFile.string() + ": a revision is empty");
    patches.revisions_.push_back(std::move(revision));
  }
  return patches;
}

Result<std::vector<PatchEntry>> PatchFolder::listFor(std::string_view revision,
                                                     int codeWidth) const {
  std::vector<PatchEntry> entries;
  size_t first = 0;
  if (revision != base_) {
    while (first < revisions_.size() && revisions_[first].revision != revision) ++first;
    if (first == revisions_.size()) {
      // A build this folder does not know (newer, or from another line): nothing to offer.
      logWarning("PatchFolder", "no patches for revision " + std::string(revision));
      return entries;
    }
    // Skips the client's own revision. With base A and revisions B, C and D, a client at A gets
    // the files of all three, one at C gets only D's, and one at D gets an empty list.
    ++first;
  }
  for (size_t i = first; i < revisions_.size(); ++i) {
    for (const std::string& name : revisions_[i].files) {
      const auto file = archive(codeWidth, name);
      const auto bytes = file ? readFile(*file) : std::nullopt;
      // An incomplete list would leave a gap in the chain, so a single missing archive fails the
      // whole call.
      if (!bytes) return fail("patch archive missing: " + widthFolder(codeWidth) + "/" + name);
      entries.push_back({name, static_cast<int64_t>(bytes->size()), sha256Hex(*bytes)});
    }
  }
  return entries;
}

std::optional<std::filesystem::path> PatchFolder::archive(int codeWidth,
                                                          std::string_view filename) const {
  // The name is checked again because it can come from a request's URL as well as from the
  // manifest.
  if (folder_.empty() || !isPlainFileName(filename)) return std::nullopt;
  auto file = safeJoin(folder_ / widthFolder(codeWidth), filename);
  if (!file || !std::filesystem::is_regular_file(*file)) return std::nullopt;
  return file;
}

}  // namespace hm::realm
