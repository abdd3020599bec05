/*
 * Checks a patch on its way into the game's folder: its hash and size, the names it may use, and
 * the unpacking of its zip archive. The archive tests build real zips with writeZip, hand them to
 * unpackArchive or to an UnpackJob, and look at the target folder through contents(). A good
 * archive is merged into the files already there. A refused one must leave them as they were, so
 * those tests compare a snapshot taken before with one taken after.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/SearchPaths.h"
#include "net/Checksum.h"
#include "net/FileNames.h"
#include "net/Unpack.h"
#include "net/UnpackJob.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

TEST(Checksum, MatchesSha256AndSize) {
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  test::TempFolder folder("checksum");
  const fs::path file = folder.path() / "a.zip";
  ASSERT_TRUE(writeFileAtomically(file, "abc"));
  EXPECT_EQ(sha256OfFile(file), sha256Hex("abc"));
  // The expected hash is in upper case here while sha256Hex gives lower case, so the comparison
  // has to ignore case.
  EXPECT_TRUE(
      fileMatches(file, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
  // The optional size must hold as well as the hash: "abc" is 3 bytes, so 3 passes and 4 fails
  // although the hash is right.
  EXPECT_TRUE(fileMatches(file, sha256Hex("abc"), 3));
  EXPECT_FALSE(fileMatches(file, sha256Hex("abc"), 4));
  EXPECT_FALSE(fileMatches(file, sha256Hex("abd")));
  EXPECT_FALSE(fileMatches(file, ""));
  // A file that cannot be read must not pass for an empty one, even against the hash of zero
  // bytes.
  EXPECT_FALSE(fileMatches(folder.path() / "missing.zip", sha256Hex("")));
}

TEST(FileNames, OnlyPlainNamesAndEscapedAddresses) {
  // Dots are harmless inside a name or in front of it; only the whole names "." and ".." are
  // refused below.
  for (const char* good : {"patch_12.zip", "补丁 1.zip", ".hidden", "a..b"}) {
    EXPECT_TRUE(isPlainFileName(good)) << good;
  }
  // Both kinds of slash, a drive colon and a control character are refused on every platform,
  // since each could make the name more than one plain file in one folder.
  for (const char* bad : {"", ".", "..", "../x.zip", "a/b.zip", "a\\b.zip", "C:x.zip", "a\nb"}) {
    EXPECT_FALSE(isPlainFileName(bad)) << bad;
  }
  // Escaping works on UTF-8 bytes, not characters: 补 is the three bytes E8 A1 A5 and so becomes
  // three escapes. A space becomes %20, not a plus sign.
  EXPECT_EQ(escapeUrlPart("补丁 1.zip"), "%E8%A1%A5%E4%B8%81%201.zip");
  // The slash is escaped too, so that one name stays one segment of the address.
  EXPECT_EQ(escapeUrlPart("a/b?c#d"), "a%2Fb%3Fc%23d");
}

struct ZipEntry {
  std::string name;
  std::string data;
  mode_t kind = S_IFREG;
  bool stored = false;  // not compressed, so that a test can find and damage its bytes
};

// Builds the archive with libzip, replacing a file already there. The ASSERT macros return from
// this helper only, so a caller goes on after a failure here, with the failure recorded.
void writeZip(const fs::path& file, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const ZipEntry& entry : entries) {
    zip_int64_t index;
    if (entry.kind == S_IFDIR) {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
      // entries must live until then.
      zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_GE(index, 0) << entry.name;
    const auto i = static_cast<zip_uint64_t>(index);
    // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift. S_IFLNK
    // gives 0120644 there, which marks the entry as a symbolic link whose data is its target.
    zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, (entry.kind | 0644u) << 16);
    if (entry.stored) zip_set_file_compression(archive, i, ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// Every file under a folder with its content, to see that nothing changed.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  // The iterator lists a link to a folder but does not walk into it, so files written through such
  // a link would not show up here and need a check of their own.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    out[name] = entry.is_regular_file() ? readFile(entry.path()).value_or("?") : "<folder>";
  }
  return out;
}

class Unpacking : public ::testing::Test {
 protected:
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  Unpacking() {
    fs::create_directories(files_ / "res");
    EXPECT_TRUE(writeFileAtomically(files_ / "res" / "old.txt", "old"));
    EXPECT_TRUE(writeFileAtomically(files_ / "res" / "keep.txt", "keep"));
  }
  Status unpack(const std::vector<ZipEntry>& entries, const UnpackLimits& limits = {}) {
    writeZip(archive_, entries);
    return unpackArchive(archive_, files_, limits);
  }

  // Declared first because the two paths below are built from it, and members are initialised in
  // this order.
  test::TempFolder folder_{"unpacking"};
  fs::path archive_ = folder_.path() / "patch.zip";
  fs::path files_ = folder_.path() / "caches" / "files";
};

TEST_F(Unpacking, KeepsPathsAndReplacesFilesAlreadyThere) {
  const Status status = unpack({{"src/", "", S_IFDIR},
                                {"src/app_version.json", "[\"1.1\", 12]"},
                                {"res/old.txt", "new"},
                                {"languages/zh_CN/res/texts/common.json", "{}"}});
  ASSERT_TRUE(status.ok()) << status.error();
  const std::map<std::string, std::string> expected = {
      {"languages", "<folder>"},
      {"languages/zh_CN", "<folder>"},
      {"languages/zh_CN/res", "<folder>"},
      {"languages/zh_CN/res/texts", "<folder>"},
      {"languages/zh_CN/res/texts/common.json", "{}"},
      {"res", "<folder>"},
      {"res/keep.txt", "keep"},
      {"res/old.txt", "new"},
      {"src", "<folder>"},
      {"src/app_version.json", "[\"1.1\", 12]"}};
  EXPECT_EQ(contents(files_), expected);
  // The sibling folder named after the target must be gone once the unpacking has succeeded.
  EXPECT_FALSE(fs::exists(folder_.path() / "caches" / "files.unpacking"));
}

TEST_F(Unpacking, RunsOffTheFrameThread) {
  writeZip(archive_, {{"res/old.txt", "new"}});
  UnpackJob job(archive_, files_);
  std::optional<Status> outcome;
  // Stops as soon as poll() holds an outcome. The bound of 5000 sleeps of at least 1 ms keeps a
  // stuck job from hanging the test; it then fails at the ASSERT.
  for (int i = 0; i < 5000 && !(outcome = job.poll()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(outcome->ok()) << outcome->error();
  EXPECT_EQ(readFile(files_ / "res" / "old.txt"), "new");
  EXPECT_TRUE(job.poll().has_value());  // the outcome stays

  // The first job has given its outcome by now, so its archive file can be used again for the
  // second.
  writeZip(archive_, {{"../evil.txt", "x"}});
  UnpackJob refused(archive_, files_);
  while (!refused.poll()) std::this_thread::yield();
  EXPECT_FALSE(refused.poll()->ok());
}

TEST_F(Unpacking, RefusesUnsafeArchivesAndChangesNothing) {
  const fs::path outside = folder_.path() / "outside";
  fs::create_directories(outside);
  // The link lies inside the target but leads out of it, so an entry "linked/evil.txt" has a plain
  // path and would still land in the outside folder.
  fs::create_directory_symlink(outside, files_ / "linked");
  const auto before = contents(files_);
  // 3 << 20 is 3145728 zero bytes, which deflate shrinks to a tiny fraction. The case using them
  // keeps the default limits.
  const std::string zeros(3 << 20, '\0');
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    UnpackLimits limits;
  };
  // Some cases put a valid entry for res/old.txt before the bad one, so that an unpacker writing
  // as it goes would be caught by the changed file. The limits are each just crossed: 600 + 600 =
  // 1200 bytes against a total of 1000, and three entries against two.
  const std::vector<Case> cases = {
      {"parent folder", {{"res/old.txt", "x"}, {"../evil.txt", "x"}}, {}},
      {"nested parent", {{"res/../../evil.txt", "x"}}, {}},
      {"absolute path", {{"/tmp/evil.txt", "x"}}, {}},
      {"drive letter", {{"C:/evil.txt", "x"}}, {}},
      {"backslashes", {{"..\\evil.txt", "x"}}, {}},
      {"a link", {{"res/old.txt", "x"}, {"res/link", "/etc/passwd", S_IFLNK}}, {}},
      {"a pipe", {{"res/pipe", "", S_IFIFO}}, {}},
      {"through a link in the folder", {{"res/old.txt", "x"}, {"linked/evil.txt", "x"}}, {}},
      {"onto a folder", {{"res", "x"}}, {}},
      {"packed like a bomb", {{"res/zeros.bin", zeros}}, {}},
      {"an entry too large", {{"res/a.bin", std::string(2000, 'a')}}, {.maxEntryBytes = 1000}},
      {"too much in all",
       {{"res/a.bin", std::string(600, 'a')}, {"res/b.bin", std::string(600, 'b')}},
       {.maxTotalBytes = 1000}},
      {"too many entries", {{"res/a", "a"}, {"res/b", "b"}, {"res/c", "c"}}, {.maxEntries = 2}},
  };
  // The cases share one folder and one snapshot, so a change made by one would also show in those
  // after it.
  for (const Case& c : cases) {
    EXPECT_FALSE(unpack(c.entries, c.limits).ok()) << c.what;
    EXPECT_EQ(contents(files_), before) << c.what;
    EXPECT_TRUE(fs::is_empty(outside)) << c.what;
  }
}

TEST_F(Unpacking, RefusesDamagedArchives) {
  const auto before = contents(files_);
  const std::string text = "The patched greeting, stored as it is.";
  // The greeting is stored uncompressed so that its text can be found as it is in the archive's
  // bytes.
  writeZip(archive_, {{"res/old.txt", "x"}, {"res/greeting.txt", text, S_IFREG, true}});
  std::string bytes = readFile(archive_).value();
  const size_t at = bytes.find(text);
  ASSERT_NE(at, std::string::npos);
  // Index 4 is the p of "patched": 0x70 becomes 0x50, a capital P. The length stays the same, so
  // sizes alone would not reveal the damage.
  bytes[at + 4] ^= 0x20;  // one flipped bit: the checksum of the entry no longer matches
  ASSERT_TRUE(writeFileAtomically(archive_, bytes));
  EXPECT_FALSE(unpackArchive(archive_, files_).ok());
  EXPECT_EQ(contents(files_), before);

  // A zip keeps its directory of entries at the end, so the first half of the file has lost it.
  ASSERT_TRUE(writeFileAtomically(archive_, bytes.substr(0, bytes.size() / 2)));
  EXPECT_FALSE(unpackArchive(archive_, files_).ok());
  ASSERT_TRUE(writeFileAtomically(archive_, "not an archive at all"));
  EXPECT_FALSE(unpackArchive(archive_, files_).ok());
  EXPECT_FALSE(unpackArchive(folder_.path() / "missing.zip", files_).ok());
  EXPECT_EQ(contents(files_), before);
}

}  // namespace
}  // namespace hm
