#include "app/views/login/UpdateView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "net/Checksum.h"
#include "net/HttpClient.h"
#include "net/Unpack.h"
#include "platform/DesktopPlatform.h"

namespace hm {

HM_REGISTER_SCREEN(UpdateView);

namespace {

// A download server's file name is a plain name: no folder, no way out of the caches.
bool plainFileName(const std::string& name) {
  return isSafeRelativePath(name) && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

void UpdateView::onCreate() {
  createUILayer("login/updateView");
  widget<ProgressBar>("progressBar")->setPercent(0);
  widget<Text>("lblText")->setText("");
}

void UpdateView::update(const Value& data) {
  cdn_ = data["files"]["cdn"].text();
  totalBytes_ = data["totalSize"].integer();
  for (const Value& row : data["files"]["list"].items()) {
    Entry entry{row["filename"].text(), row["size"].integer(), row["cksum"].text()};
    if (!plainFileName(entry.filename)) {
      logWarning("UpdateView", "a patch file name that is not a plain name was refused");
      return giveUp(texts().msg("UPDATE_BAD_LIST"));
    }
    queue_.push_back(std::move(entry));
  }
  downloadNext();
}

std::filesystem::path UpdateView::archivePath(const Entry& entry) const {
  return app().context().cachesFolder() / entry.filename;
}

void UpdateView::downloadNext() {
  if (queue_.empty()) return unpackAll();
  const Entry& entry = queue_.front();
  // A file left half-fetched resumes where it stopped: the bar starts from its part.
  std::error_code noPart;
  const auto part = std::filesystem::file_size(archivePath(entry), noPart);
  showProgress(noPart ? 0 : static_cast<int64_t>(part));
  const int codeWidth = app().context().platform().native().codeWidth;
  app().context().http().download(
      {.url = cdn_ + "/static/m" + std::to_string(codeWidth) + "/" + entry.filename,
       .file = archivePath(entry),
       .resume = true,
       .expectedSize = entry.size},
      lifetime(), [this](const DownloadProgress& progress) { showProgress(progress.fileBytes); },
      [this](const DownloadResult& result) { onDownloaded(result.status); });
}

void UpdateView::onDownloaded(int status) {
  const Entry entry = queue_.front();
  const bool arrived = status == 200 || status == 206 || status == 416;
  if (arrived && fileMatches(archivePath(entry), entry.cksum, entry.size)) {
    queue_.pop_front();
    fetched_.push_back(entry);
    fetchedBytes_ += entry.size;
    attempts_ = 0;
    return downloadNext();
  }
  if (arrived) {
    // Whole but wrong: start that file again from nothing.
    std::error_code ignored;
    std::filesystem::remove(archivePath(entry), ignored);
  } else {
    app().showTips(texts().msg("UPDATE_FAIL"));
  }
  if (++attempts_ >= kAttemptsPerFile) return giveUp(texts().msg("UPDATE_GIVE_UP"));
  downloadNext();
}

void UpdateView::showProgress(int64_t bytesOfFile) {
  const int64_t percent =
      totalBytes_ > 0 ? std::min<int64_t>(100, (fetchedBytes_ + bytesOfFile) * 100 / totalBytes_)
                      : 0;
  widget<Text>("lblText")->setText(texts().msg("DOWNLOADING_FILE") + std::to_string(percent) + "%");
  widget<ProgressBar>("progressBar")->setPercent(static_cast<float>(percent));
}

// In the order the archives passed their checks. All of them are first unpacked into a
// scratch folder, so that one that fails leaves the patched files as they were, also when
// others of the same update are sound; only then are they unpacked over the patched files.
void UpdateView::unpackAll() {
  const auto caches = app().context().cachesFolder();
  const auto scratch = caches / "checking";
  std::error_code ignored;
  for (const Entry& entry : fetched_) {
    if (Status unpacked = unpackArchive(archivePath(entry), scratch); !unpacked) {
      // Fetched again next time, in case the server mends it.
      std::filesystem::remove(archivePath(entry), ignored);
      std::filesystem::remove_all(scratch, ignored);
      logWarning("UpdateView", "a patch archive did not unpack: " + unpacked.error());
      return giveUp(texts().msg("UPDATE_UNPACK_FAILED"));
    }
  }
  std::filesystem::remove_all(scratch, ignored);
  for (const Entry& entry : fetched_) {
    if (Status unpacked = unpackArchive(archivePath(entry), caches / "files"); !unpacked) {
      logWarning("UpdateView", "a patch archive did not unpack: " + unpacked.error());
      return giveUp(texts().msg("UPDATE_UNPACK_FAILED"));
    }
  }
  app().restart();
}

// Try the whole update again, or leave the game.
void UpdateView::giveUp(const std::string& why) {
  app().showAlert({.text = why,
                   .callback =
                       [this](bool retry) {
                         if (!retry) return app().quit();
                         attempts_ = 0;
                         fetched_.clear();
                         fetchedBytes_ = 0;
                         app().restart();
                       },
                   .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_RETRY")},
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_EXIT")}});
}

}  // namespace hm
