/*
 * Gives a test its own folder under the system's temp directory, with the process id in the path
 * so that test programs running side by side stay apart.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace hm::test {

class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    path_ =
        std::filesystem::temp_directory_path() / ("hm_" + name + "_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id left behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace hm::test
