/*
 * The constructor starts the unpacking through std::async, and the future carries its status back
 * to poll(), which keeps it for later calls.
 */
#include "net/UnpackJob.h"

#include <chrono>

namespace hm {

UnpackJob::UnpackJob(std::filesystem::path archive, std::filesystem::path folder,
                     UnpackLimits limits)
    : running_(std::async(std::launch::async,
                          [archive = std::move(archive), folder = std::move(folder), limits] {
                            return unpackArchive(archive, folder, limits);
                          })) {}

UnpackJob::~UnpackJob() {
  // Once poll() has taken the result the future is no longer valid, and waiting on it would be
  // undefined.
  if (running_.valid()) running_.wait();
}

std::optional<Status> UnpackJob::poll() {
  if (!outcome_ && running_.valid() &&
      running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // get() may be called only once, so the status is stored and returned from then on.
    outcome_ = running_.get();
  }
  return outcome_;
}

}  // namespace hm
