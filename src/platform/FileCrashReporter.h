#pragma once
// The desktop crash reporter: each report is a line of an owner-only log in the writable
// folder, kept for the developer to read.
#include "platform/CrashReporter.h"
#include "platform/OwnerOnlyLog.h"

namespace hm {

class FileCrashReporter final : public CrashReporter {
 public:
  explicit FileCrashReporter(OwnerOnlyLogOptions options) : log_(std::move(options)) {}
  void report(std::string_view message, std::string_view trace) override;
  const std::filesystem::path& file() const { return log_.file(); }

 private:
  OwnerOnlyLog log_;
};

}  // namespace hm
