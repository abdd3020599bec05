#pragma once
// The device's key-value settings: texts, whole numbers and switches by key, kept in one JSON
// file. Changes stay in memory until flush(), which replaces the file atomically, so a kill
// in mid-write leaves the last flushed settings whole. The sign-in token is never kept here;
// it lives in the credential store.
//
//   Settings settings({.file = paths.configDir / "settings.json"});
//   if (settings.getString("bgm").empty()) settings.setString("bgm", "on");
//   settings.flush();
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"

namespace hm {

// Writes a whole file in place of the old one; false when it could not.
using FileWriter = std::function<bool(const std::filesystem::path& path, std::string_view content)>;

struct SettingsOptions {
  std::filesystem::path file;
  // The atomic writer by default; tests replace it to cut a write short.
  FileWriter write;
};

class Settings {
 public:
  explicit Settings(SettingsOptions options);
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  // Flushes what is still unwritten, so a switch stored without a flush survives a quit.
  ~Settings();

  bool has(std::string_view key) const { return values_.has(key); }
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  int64_t getInteger(std::string_view key, int64_t fallback = 0) const;
  bool getBool(std::string_view key, bool fallback = false) const;

  void setString(std::string_view key, std::string_view value);
  void setInteger(std::string_view key, int64_t value);
  void setBool(std::string_view key, bool value);
  void erase(std::string_view key);

  // Writes the settings when they changed since the last flush.
  Status flush();
  bool unflushed() const { return dirty_; }
  const std::filesystem::path& file() const { return options_.file; }

 private:
  void load();
  void put(std::string_view key, Value value);

  SettingsOptions options_;
  Value values_ = Value::record();
  bool dirty_ = false;
};

}  // namespace hm
