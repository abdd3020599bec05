#pragma once
// Unpacks an archive on a thread of its own, so that a large patch never stalls a frame. The
// frame loop polls it; the folder is not to be read until the job has finished.
#include <filesystem>
#include <future>
#include <optional>

#include "base/Result.h"
#include "net/Unpack.h"

namespace hm {

class UnpackJob {
 public:
  // Starts at once.
  UnpackJob(std::filesystem::path archive, std::filesystem::path folder, UnpackLimits limits = {});
  // Waits for the thread: an unpack under way is never abandoned half done.
  ~UnpackJob();
  UnpackJob(const UnpackJob&) = delete;
  UnpackJob& operator=(const UnpackJob&) = delete;

  // The outcome once the unpacking has finished, and nothing before. Never waits.
  std::optional<Status> poll();

 private:
  std::future<Status> running_;
  std::optional<Status> outcome_;
};

}  // namespace hm
