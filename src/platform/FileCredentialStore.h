#pragma once
// Secrets in one owner-only (0600) JSON file, for desktops where no keyring runs. A file that
// some other hand made readable to others is narrowed back to its owner when opened.
#include <filesystem>

#include "base/Value.h"
#include "platform/CredentialStore.h"

namespace hm {

class FileCredentialStore final : public CredentialStore {
 public:
  explicit FileCredentialStore(std::filesystem::path file);

  std::optional<std::string> read(std::string_view name) override;
  Status write(std::string_view name, std::string_view secret) override;
  Status erase(std::string_view name) override;
  std::string_view kind() const override { return "file"; }

  const std::filesystem::path& file() const { return file_; }

 private:
  Value load() const;
  Status save(const Value& secrets);

  std::filesystem::path file_;
};

}  // namespace hm
