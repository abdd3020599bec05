// The patch list and the archives the gateway serves, with the byte ranges a resumed download
// asks for.
#include <httplib.h>

#include "base/SearchPaths.h"
#include "realm/Gateway.h"
#include "realm/PatchFolder.h"
#include "realm/RealmFixture.h"
#include "realm/Secrets.h"

namespace hm::realm::test {

namespace {

// The tests write a small patch folder, a manifest beside one subfolder of archives for each
// bytecode width, and read it back through a realm's `patch.getList`, through `PatchFolder` alone,
// and through a gateway on loopback. The archives are short texts, so sizes, checksums and byte
// ranges can be worked out by hand. The folder is written before each test, but the fixture's
// realm knows nothing of it until `openWithPatches` replaces that realm. A failed write here marks
// the test as failed but returns only from this function.
void writeFile(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(writeFileAtomically(file, content));
}

class PatchTest : public RealmTest {
 protected:
  PatchTest() {
    patches_ = folder_.path() / "patches";
    writeFile(patches_ / "patches.json",
              R"({"base": "100", "revisions": [
                   {"revision": "101", "files": ["p101.zip"]},
                   {"revision": "102", "files": ["p102a.zip", "p102b.zip"]}]})");
    writeFile(patches_ / "m64" / "p101.zip", "first archive");
    writeFile(patches_ / "m64" / "p102a.zip", "second archive, part a");
    writeFile(patches_ / "m64" / "p102b.zip", "second archive, part b");
    // The 32-bit folder holds this one archive, with content unlike its 64-bit namesake.
    writeFile(patches_ / "m32" / "p101.zip", "32");
  }

  void openWithPatches() {
    // The old realm is let go before the new one is opened, so the two never exist side by side.
    realm_.reset();
    auto opened = Realm::open({.database = folder_.path() / "realm.sqlite",
                               .patchFolder = patches_,
                               .publicHost = "127.0.0.1:8765",
                               .clock = &clock_,
                               .hashCost = HashCost::Minimum});
    ASSERT_TRUE(opened) << opened.error();
    realm_ = std::move(*opened);
  }

  // The width chooses between the m64 and m32 archives; the revision is the one the client already
  // has.
  Value listFor(const char* revision, int width = 64) {
    return login("patch.getList", Value{{"version", revision}, {"bytecode", width}, {"code", 100}});
  }

  // Keeps the order of the reply, so comparisons also check the order in which archives are
  // offered.
  static std::vector<std::string> names(const Value& reply) {
    std::vector<std::string> out;
    for (const Value& entry : retval(reply)["list"].items())
      out.push_back(entry["filename"].text());
    return out;
  }

  std::filesystem::path patches_;
};

TEST_F(PatchTest, WithoutAFolderNothingIsWaiting) {
  const Value reply = listFor("100");
  ASSERT_TRUE(succeeded(reply));
  // The download host is given even when there is nothing to fetch, and the list is present but
  // empty.
  EXPECT_EQ(retval(reply)["cdn"].text(), "http://127.0.0.1:8765");
  EXPECT_TRUE(retval(reply)["list"].isList());
  EXPECT_EQ(retval(reply)["list"].size(), 0u);
}

TEST_F(PatchTest, ABuildIsOfferedTheArchivesOfEveryLaterRevision) {
  openWithPatches();
  using Names = std::vector<std::string>;
  // Revisions add up: a build at 100 gets the files of 101 and then of 102, in the manifest's
  // order, while a build at 102 has nothing left to fetch.
  EXPECT_EQ(names(listFor("100")), (Names{"p101.zip", "p102a.zip", "p102b.zip"}));
  EXPECT_EQ(names(listFor("101")), (Names{"p102a.zip", "p102b.zip"}));
  EXPECT_EQ(names(listFor("102")), Names{});
  EXPECT_EQ(names(listFor("7")), Names{}) << "an unknown build is not patched";

  const Value all = listFor("100");
  const Value& first = retval(all)["list"][0];
  // "first archive" is 13 bytes long: 5 + 1 + 7.
  EXPECT_EQ(first["size"].integer(), 13);
  EXPECT_EQ(first["cksum"].text(), sha256Hex("first archive"));

  // The archive disappears after the realm has opened the folder. The call must then fail as a
  // whole, and the log must name the file.
  std::filesystem::remove(patches_ / "m32" / "p101.zip");
  const Value missing = listFor("100", 32);
  EXPECT_EQ(errorno(missing), static_cast<int>(Refusal::PatchUnavailable));
  EXPECT_TRUE(takeLoggedError("p101.zip"));
}

TEST_F(PatchTest, AManifestNamingAPathOutsideItsFolderIsRefused) {
  // The names climb out of the folder, start at the root, pass through a subfolder, or are empty;
  // each makes the whole manifest fail to open.
  for (const char* name : {"../escape.zip", "/etc/passwd", "m64/p101.zip", ""}) {
    writeFile(patches_ / "patches.json",
              std::string(R"({"base": "1", "revisions": [{"revision": "2", "files": [")") + name +
                  R"("]}]})");
    EXPECT_FALSE(PatchFolder::open(patches_)) << name;
  }
}

TEST_F(PatchTest, TheGatewayServesArchivesWithRangesAndCallsOnLoopback) {
  auto patches = PatchFolder::open(patches_);
  ASSERT_TRUE(patches) << patches.error();
  // The handler echoes its input, so the post at the end shows that the body reached it and that
  // its answer came back unchanged.
  Gateway gateway([](std::string_view body, Caller&) { return "echo:" + std::string(body); },
                  *patches);
  // Port 0 lets the system pick a free port, so the client has to ask the gateway for it after
  // binding.
  ASSERT_TRUE(gateway.bind(0));
  gateway.start();
  httplib::Client client(kLoopbackHost, gateway.port());
  client.set_connection_timeout(2);
  client.set_read_timeout(2);

  auto whole = client.Get("/static/m64/p101.zip");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, "first archive");

  // Offset 6 skips "first ", leaving the seven bytes of "archive" as a partial reply.
  auto rest = client.Get("/static/m64/p101.zip", {{"Range", "bytes=6-"}});
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->status, 206);
  EXPECT_EQ(rest->body, "archive");

  // The last valid offset of a 13-byte file is 12, so a client resuming a finished download gets
  // 416 rather than an empty body.
  auto beyond = client.Get("/static/m64/p101.zip", {{"Range", "bytes=13-"}});
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->status, 416) << "a file already whole";

  // The manifest exists in the patch folder, yet neither a plain nor an encoded climb out of m64
  // may reach it.
  for (const char* path : {"/static/m64/nothing.zip", "/static/m64/..%2Fpatches.json",
                           "/static/m64/../patches.json", "/patches.json"}) {
    auto refused = client.Get(path);
    ASSERT_TRUE(refused) << path;
    EXPECT_EQ(refused->status, 404) << path;
  }

  auto posted = client.Post(kGatewayPath, "packet", "application/x-amf");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->body, "echo:packet");
  gateway.stop();
}

}  // namespace

}  // namespace hm::realm::test
