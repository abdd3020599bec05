#pragma once
// The patch screen: fetches each archive of the patch list (resuming one left half-fetched),
// checks its size and SHA-256, unpacks the archives in order into the writable folder, and
// restarts the game so that the patched files come first. Only patch data is unpacked, only
// under the patch folder, and only from archives whose checks passed. A file that keeps
// failing is not fetched for ever: after a few tries the player may try again or leave, and
// an archive that does not unpack changes nothing and is reported, with no restart.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class UpdateView : public ViewBase {
 public:
  static constexpr const char* kClass = "UpdateView";
  static constexpr int kAttemptsPerFile = 3;

  void onCreate() override;
  // {totalSize, files: {cdn, list of {filename, size, cksum}}}
  void update(const Value& data) override;

 private:
  struct Entry {
    std::string filename;
    int64_t size = 0;
    std::string cksum;
  };

  void downloadNext();
  void onDownloaded(int status);
  void unpackAll();
  void showProgress(int64_t bytesOfFile);
  void giveUp(const std::string& why);
  std::filesystem::path archivePath(const Entry& entry) const;

  std::string cdn_;
  std::deque<Entry> queue_;
  std::vector<Entry> fetched_;
  int64_t fetchedBytes_ = 0;
  int64_t totalBytes_ = 0;
  int attempts_ = 0;
};

}  // namespace hm
