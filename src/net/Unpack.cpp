/*
 * Unpacks in stages, each of which must succeed before the next begins. listEntries() checks
 * names, kinds and declared sizes without writing anything, unpackInto() writes the entries to a
 * staging folder, and moveInto() checks the targets and renames the files into place. The declared
 * sizes carry the limits, so extract() holds the real bytes to them. The staging folder is removed
 * whether unpacking succeeds or fails.
 */
#include "net/Unpack.h"

#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/SearchPaths.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

// The comparison is strict, so an entry of exactly this size skips the ratio test.
constexpr uint64_t kRatioCheckedFrom = uint64_t{1} << 20;

struct ZipCloser {
  // zip_discard closes the archive without writing anything back, which suits one opened
  // read-only.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct FileCloser {
  // The result of fclose is lost here, so extract() flushes and checks before the file closes.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

struct Entry {
  zip_uint64_t index;
  std::string path;  // without the trailing "/" of a folder
  bool folder;
  uint64_t size;
};

// A relative path of plain parts: no root, "..", "." or empty part.
bool plainRelativePath(std::string_view path) {
  if (!isSafeRelativePath(path)) return false;
  size_t start = 0;
  while (start <= path.size()) {
    // The last part has no slash after it, so npos is cut down to the path's length. For "a/b" the
    // start goes 0, 2, 4, and 4 is past the length of 3, which ends the loop.
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == ".") return false;
    start = end + 1;
  }
  return true;
}

// Links, devices and pipes have no place in a patch.
bool ordinaryKind(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
    return false;
  }
  // The upper 16 bits are read as a Unix mode only when the entry says it was made on Unix.
  if (system != ZIP_OPSYS_UNIX) return true;
  const mode_t mode = static_cast<mode_t>(attributes >> 16);
  // Mode 0100644 is a regular file and passes, while 0120777 is a symbolic link and is refused. A
  // mode without type bits, holding permissions alone, passes too.
  return (mode & S_IFMT) == 0 || S_ISREG(mode) || S_ISDIR(mode);
}

Result<std::vector<Entry>> listEntries(zip_t* archive, const UnpackLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
    return fail("the archive has too many entries");
  }
  std::vector<Entry> entries;
  uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    // libzip marks which fields it could fill in. The checks below need the name and both sizes,
    // so an entry lacking one of them is refused.
    if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
      return fail("an entry of the archive cannot be read");
    }
    std::string path = stat.name;
    const bool folder = !path.empty() && path.back() == '/';
    if (folder) path.pop_back();
    if (!plainRelativePath(path)) return fail("an entry's path leaves the folder: " + path);
    if (!ordinaryKind(archive, i)) return fail("an entry is a link or a device: " + path);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
      return fail("an entry is encrypted: " + path);
    }
    // total never exceeds maxTotalBytes, so the subtraction cannot wrap, whereas adding a huge
    // declared size to total could. With 900 MiB counted of 1024, an entry above 124 MiB is
    // refused.
    if (stat.size > limits.maxEntryBytes || stat.size > limits.maxTotalBytes - total) {
      return fail("the archive unpacks to more than allowed");
    }
    // Dividing avoids the overflow that multiplying the packed size could cause; maxRatio must not
    // be zero. At a ratio of 200, an entry of 10485760 bytes needs at least 52428 packed bytes.
    if (stat.size > kRatioCheckedFrom && stat.size / limits.maxRatio > stat.comp_size) {
      return fail("an entry is packed more tightly than real files are: " + path);
    }
    total += stat.size;
    entries.push_back({i, std::move(path), folder, stat.size});
  }
  return entries;
}

// Copies one entry out, refusing it when it holds other bytes than its header says.
Status extract(zip_t* archive, const Entry& entry, const fs::path& file) {
  const std::unique_ptr<zip_file_t, EntryCloser> in(zip_fopen_index(archive, entry.index, 0));
  if (!in) return fail("cannot open the entry " + entry.path);
  // Opening with "wb" empties an existing file, so when two entries share a path the later one's
  // bytes remain.
  const std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) return fail("cannot write " + file.string());
  std::array<char, size_t{64} << 10> buffer;
  uint64_t copied = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0) return fail("the entry " + entry.path + " is damaged");
    if (n == 0) break;
    copied += static_cast<uint64_t>(n);
    // Checked before the write, so no more than the declared size reaches the disk and the limits
    // applied in listEntries() hold for the real data.
    if (copied > entry.size) return fail("the entry " + entry.path + " is longer than it says");
    if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out.get()) !=
        static_cast<size_t>(n)) {
      return fail("cannot write " + file.string());
    }
  }
  if (copied != entry.size) return fail("the entry " + entry.path + " is shorter than it says");
  // stdio buffers writes, so a full disk may show only at this flush.
  if (std::fflush(out.get()) != 0) return fail("cannot write " + file.string());
  return {};
}

Status unpackInto(zip_t* archive, const std::vector<Entry>& entries, const fs::path& staging) {
  for (const Entry& entry : entries) {
    const auto path = safeJoin(staging, entry.path);
    if (!path) return fail("an entry's path leaves the folder: " + entry.path);
    std::error_code ec;
    // An archive need not list a folder before its files, or at all, so the parent is made for
    // each file.
    fs::create_directories(entry.folder ? *path : path->parent_path(), ec);
    if (ec) return fail("cannot make the folder for " + entry.path);
    if (entry.folder) continue;
    if (Status s = extract(archive, entry, *path); !s) return s;
  }
  return {};
}

// Moves the unpacked files into the folder, after checking that every one of them can go
// there: no path may lead out through a link in the folder, or land on a folder.
Status moveInto(const fs::path& staging, const fs::path& folder) {
  // Targets are collected and checked in full before the first rename, so an entry refused here
  // leaves the folder untouched.
  std::vector<std::pair<fs::path, fs::path>> moves;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(staging, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // Folders are not moved themselves; they are made as parents of files, so a folder entry
    // without files adds nothing to the target.
    if (!it->is_regular_file(ec)) continue;
    const std::string relative = fs::relative(it->path(), staging, ec).generic_string();
    const auto target = safeJoin(folder, relative);
    if (!target) return fail("an entry's path leaves the folder: " + relative);
    if (fs::is_directory(*target, ec)) return fail("an entry would replace a folder: " + relative);
    // Climbs from the file's parent up to the folder itself. For "a/b/c.txt" it looks at "a/b" and
    // then "a", and a plain file at either one refuses the archive.
    for (fs::path parent = target->parent_path(); parent != folder && parent.has_relative_path();
         parent = parent.parent_path()) {
      if (fs::exists(parent, ec) && !fs::is_directory(parent, ec)) {
        return fail("an entry would replace a file with a folder: " + relative);
      }
    }
    moves.emplace_back(it->path(), *target);
  }
  if (ec) return fail("cannot read the unpacked files");
  for (const auto& [from, to] : moves) {
    fs::create_directories(to.parent_path(), ec);
    if (!ec) fs::rename(from, to, ec);
    if (ec) return fail("cannot move " + to.string() + " into place");
  }
  return {};
}

}  // namespace

Status unpackArchive(const fs::path& archivePath, const fs::path& folderPath,
                     const UnpackLimits& limits) {
  int error = 0;
  const Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) return fail("not a readable zip archive: " + archivePath.filename().string());
  Result<std::vector<Entry>> entries = listEntries(archive.get(), limits);
  if (!entries) return fail(entries.error());

  std::error_code ec;
  fs::create_directories(folderPath, ec);
  // Resolves links and relative parts, so that the parent and name used for the staging path are
  // those of the real folder.
  const fs::path folder = fs::weakly_canonical(folderPath, ec);
  if (ec) return fail("cannot make the folder " + folderPath.string());
  // A sibling of the folder, as in "patch.unpacking" beside "patch", normally shares its file
  // system, which the renames in moveInto() need.
  const fs::path staging = folder.parent_path() / (folder.filename().string() + ".unpacking");
  // Files left by an interrupted run would otherwise be moved in with the new ones.
  fs::remove_all(staging, ec);
  fs::create_directories(staging, ec);
  if (ec) return fail("cannot make the folder " + staging.string());

  Status status = unpackInto(archive.get(), *entries, staging);
  if (status) status = moveInto(staging, folder);
  fs::remove_all(staging, ec);
  return status;
}

}  // namespace hm
