/*
 * Keeps the whole settings file in memory as one record value, which the getters read directly and
 * the setters change through put(). The constructor loads it once. A dirty mark tells flush() and
 * the destructor whether there is anything to write back.
 */
#include "platform/Settings.h"

#include <system_error>

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"

namespace hm {

namespace fs = std::filesystem;

Settings::Settings(SettingsOptions options) : options_(std::move(options)) {
  // An empty std::function throws when called, so flush() relies on a writer being filled in here.
  if (!options_.write) options_.write = writeFileAtomically;
  load();
}

Settings::~Settings() {
  if (dirty_) {
    // A destructor has no way to return the failure, so it goes to the log.
    if (Status status = flush(); !status) logError("Settings", status.error());
  }
}

void Settings::load() {
  std::error_code ec;
  // No file leaves the empty record in place and nothing marked dirty.
  if (!fs::exists(options_.file, ec)) return;
  auto text = readFile(options_.file);
  auto parsed = text ? parseJson(*text) : Result<Value>(fail("unreadable"));
  if (parsed && parsed->isRecord()) {
    values_ = std::move(*parsed);
    if (!values_.isContainer()) values_ = Value::record();
    return;
  }
  // Only a foreign hand can leave such a file, since writes are atomic. It is kept aside,
  // not overwritten, so nothing is lost for good.
  const fs::path aside = options_.file.string() + ".unreadable";
  fs::rename(options_.file, aside, ec);
  logWarning("Settings", "the settings file could not be read; it was moved to " +
                             aside.filename().string() + " and defaults are used");
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  const Value& v = values_[key];
  return v.present() ? v.text(fallback) : std::string(fallback);
}

int64_t Settings::getInteger(std::string_view key, int64_t fallback) const {
  const Value& v = values_[key];
  return v.isNumeric() ? v.integer(fallback) : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
  return values_[key].boolean(fallback);
}

void Settings::put(std::string_view key, Value value) {
  // Storing the same value again leaves the dirty mark alone and spares a write. The type is
  // compared as well, so a value that compares equal but has another type is still stored.
  if (values_.has(key) && values_[key] == value && values_[key].type() == value.type()) return;
  values_.set(key, std::move(value));
  dirty_ = true;
}

void Settings::setString(std::string_view key, std::string_view value) {
  put(key, Value(value));
}

void Settings::setInteger(std::string_view key, int64_t value) {
  put(key, Value(static_cast<long long>(value)));
}

void Settings::setBool(std::string_view key, bool value) {
  put(key, Value(value));
}

void Settings::erase(std::string_view key) {
  if (!values_.has(key)) return;
  values_.erase(key);
  dirty_ = true;
}

Status Settings::flush() {
  if (!dirty_) return {};
  // On failure the dirty mark stays set, so a later flush() or the destructor tries again.
  if (!options_.write(options_.file, toJson(values_, 2) + "\n")) {
    return fail("could not write " + options_.file.string());
  }
  dirty_ = false;
  return {};
}

}  // namespace hm
