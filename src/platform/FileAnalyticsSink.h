#pragma once
// Analytics for the desktop: every operation becomes a line of an owner-only local log in the
// writable folder, so a developer can see what a phone build would have reported.
#include "platform/AnalyticsSink.h"
#include "platform/OwnerOnlyLog.h"

namespace hm {

class FileAnalyticsSink final : public AnalyticsSink {
 public:
  explicit FileAnalyticsSink(OwnerOnlyLogOptions options) : log_(std::move(options)) {}
  void record(std::string_view operation, const Value& fields) override;
  const std::filesystem::path& file() const { return log_.file(); }

 private:
  OwnerOnlyLog log_;
};

}  // namespace hm
