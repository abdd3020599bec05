// Patching as a player meets it, against the real local realm and its HTTP front: the realm
// offers the archives a build lacks, the game fetches them (resuming one left half-fetched),
// checks and unpacks them and starts again on the patched texts, tables, layouts, pictures and
// version. An archive that is damaged, or that would write outside its folder, changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/views/login/splashScene.h"
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "realm/Gateway.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPatchedTitle = "补给后的账号登录";
constexpr const char* kPatchedName = "补给的炉火";
constexpr const char* kPatchedPicture = "images/patched/banner.png";

struct ZipEntry {
  std::string name;
  std::string data;
  mode_t kind = S_IFREG;
};

std::string zipBytes(const fs::path& scratch, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  if (!archive) return {};
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << entry.name;
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     (entry.kind | 0644u) << 16);
    // Stored, not deflated: the archive is large enough to be fetched in more than one part.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  return readFile(scratch).value_or("");
}

std::string sourceFile(const std::string& relative) {
  return readFile(fs::path(HM_SOURCE_DIR) / relative).value_or("");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string anyBakedPicture() {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(fs::path(HM_BAKED_DIR) / "images", ec);
       !ec && it != fs::end(it); it.increment(ec)) {
    if (it->path().extension() == ".png") return readFile(it->path()).value_or("");
  }
  ADD_FAILURE() << "no baked picture";
  return {};
}

// The archive of revision "2": one of each kind of patch data.
std::vector<ZipEntry> revisionTwo() {
  Result<Value> parsed = parseJson(sourceFile("languages/zh_CN/texts/login.json"));
  EXPECT_TRUE(parsed);
  Value texts = parsed ? *parsed : Value();
  Value ui = texts["ui"];
  Value login = ui["LoginView"];
  login.set("lblTitle", kPatchedTitle);
  ui.set("LoginView", login);
  texts.set("ui", ui);
  const std::string picture = anyBakedPicture();
  return {
      {"res/app_version.json", R"({"version": "1.0.1", "revision": "2"})"},
      {"languages/zh_CN/texts/login.json", toJson(texts)},
      {"languages/zh_CN/tables/basic_fullnames.json", R"([["炉火"], [], ["补给的"]])"},
      {"res/layouts/login/loginView.xml",
       replaced(sourceFile("res/layouts/login/loginView.xml"),
                R"(name="btnLogin" style="button.gold" x="71%")",
                R"(name="btnLogin" style="button.gold" x="60%")")},
      {std::string("res/") + kPatchedPicture, picture},
      // Bulk, so that a download is worth resuming.
      {"res/patched/filler.bin", std::string(size_t{3} << 20, 'x')},
  };
}

class PatchJourney : public Journey {
 protected:
  // A patch folder offering `archives` as the one revision after the shipped build's.
  fs::path patchFolder(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& archives) {
    fs::path folder = patches_.path() / name;
    fs::create_directories(folder / "m64");
    Value files = Value::list();
    for (const auto& [file, bytes] : archives) {
      std::ofstream(folder / "m64" / file, std::ios::binary) << bytes;
      files.push(file);
    }
    const Value manifest{{"base", "1"},
                         {"revisions", Value::list({Value{{"revision", "2"}, {"files", files}}})}};
    std::ofstream(folder / "patches.json") << toJson(manifest);
    return folder;
  }
  std::string archive(const std::vector<ZipEntry>& entries) {
    return zipBytes(patches_.path() / "scratch.zip", entries);
  }
  std::string alertText() {
    ViewBase* alert = screen("AlertView");
    return alert ? alert->widget<Text>("lblText")->text() : std::string();
  }
  void acceptTheOffer(size_t bytes) {
    stepUntil([this] { return screen("AlertView") != nullptr; }, 300, "the patch offer");
    EXPECT_EQ(alertText(),
              app().texts().formatMsg("UPDATE_CONFIRM_MSG",
                                      {splashScene::sizeText(static_cast<int64_t>(bytes))}));
    tap("btnOk");
  }
  // Downloads run on the real network: many quick frames.
  void stepUntilSlow(const std::function<bool()>& done, std::string_view what) {
    stepUntil(done, 20000, what);
  }

  TempDir patches_{"patches"};
};

TEST_F(PatchJourney, AnInterruptedPatchResumesAndItsFilesShowAfterTheRestart) {
  const std::string p2 = archive(revisionTwo());
  servePatches(patchFolder("good", {{"p2.zip", p2}}));
  start();
  // An earlier start fetched a third of the archive before the game was closed.
  fs::create_directories(cachesFolder());
  std::ofstream(cachesFolder() / "p2.zip", std::ios::binary) << p2.substr(0, p2.size() / 3);
  acceptTheOffer(p2.size());
  stepUntilSlow([this] { return showing("btnLogin"); }, "the sign-in screen of the patched game");
  EXPECT_EQ(gateway().rangedArchiveRequests(), 1);
  EXPECT_EQ(readFile(cachesFolder() / "p2.zip"), p2);
  EXPECT_EQ(link().lastBody()["version"].text(), "2");  // nothing more to fetch

  // Texts, layouts, pictures and the version come from the patch.
  EXPECT_EQ(textOf("lblTitle"), kPatchedTitle);
  EXPECT_EQ(textOf("lblVersion"), "1.0.1 build 2");
  const Rect panel = find("loginPanel")->worldBounds();
  EXPECT_NEAR(find("btnLogin")->worldBounds().center().x - panel.x, panel.width * 0.6f, 1.0f);
  const auto picture = Director::instance().paths().resolve(kPatchedPicture);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(*picture, cachesFolder() / "files/res" / kPatchedPicture);

  // And the tables: the patched name lists draw the only name they hold.
  registerAccount("pat");
  tap("btnClose");
  stepUntil([this] { return !textOf("lblRealmName").empty(); }, 300, "the chosen realm");
  tap("btnEnter");
  skipOpening();
  tap("btnRandom");
  EXPECT_EQ(textOf("tfName"), kPatchedName);

  // The patch stays for the next start, and is not offered again.
  restartGameAndRealm();
  stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
  EXPECT_EQ(textOf("lblVersion"), "1.0.1 build 2");
  EXPECT_EQ(gateway().rangedArchiveRequests(), 0);
}

TEST_F(PatchJourney, ADamagedOrEscapingArchiveChangesNothing) {
  const std::vector<ZipEntry> good = {{"res/app_version.json", R"({"revision": "2"})"},
                                      {"res/patched/a.txt", "patched"}};
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> archives;
  };
  const std::vector<Case> cases = {
      {"not an archive", {{"junk.zip", std::string(4096, 'j')}}},
      {"a cut archive", {{"cut.zip", archive(good).substr(0, 200)}}},
      {"a path out of the folder",
       {{"out.zip", archive({{"res/a.txt", "x"}, {"../../outside.txt", "escaped"}})}}},
      {"an absolute path", {{"abs.zip", archive({{"/tmp/hm-patch-absolute.txt", "escaped"}})}}},
      {"a link", {{"link.zip", archive({{"res/link", "/etc", S_IFLNK}})}}},
      {"a sound archive before a bad one",
       {{"good.zip", archive(good)}, {"bad.zip", archive({{"../bad.txt", "escaped"}})}}},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    servePatches(patchFolder(c.name, c.archives));
    if (first) {
      start();
    } else {
      restartGameAndRealm();
    }
    first = false;
    size_t bytes = 0;
    for (const auto& [file, content] : c.archives) bytes += content.size();
    acceptTheOffer(bytes);
    const std::string failed = app().texts().msg("UPDATE_UNPACK_FAILED");
    stepUntilSlow([&] { return alertText() == failed; }, "the failure");
    EXPECT_EQ(screen("LoginView"), nullptr);  // no restart
    EXPECT_FALSE(fs::exists(cachesFolder() / "files")) << "the patched files changed";
    EXPECT_FALSE(fs::exists(cachesFolder() / "checking"));
    EXPECT_FALSE(fs::exists(cachesFolder() / "outside.txt"));
    EXPECT_FALSE(fs::exists(cachesFolder().parent_path() / "outside.txt"));
    EXPECT_FALSE(fs::exists("/tmp/hm-patch-absolute.txt"));
  }
}

}  // namespace
}  // namespace hm::test
