#pragma once
// What the realm says to players in one language: its messages, the notice board, realm
// names, and the texts inside the game configuration. Only simplified Chinese is written by
// hand; the traditional copy is converted from it when the realm starts, as the client's own
// tables are, so the two cannot drift.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"

namespace hm::realm {

inline constexpr std::string_view kDefaultLocale = "zh_CN";
inline constexpr std::string_view kTraditionalLocale = "zh_TW";

class RealmTexts {
 public:
  // Reads <folder>/texts.json, realms.json and config.json. With `toTraditional` the file
  // contents are converted to traditional characters before they are parsed.
  static Result<RealmTexts> load(const std::filesystem::path& folder, bool toTraditional);

  // The message of a text key; the key itself (and a logged error) when it is missing.
  std::string text(std::string_view key) const;
  bool has(std::string_view key) const { return texts_.has(key); }
  // Realm rows: {id, code, name, desc}, in list order.
  const Value& realms() const { return realms_; }
  // Configuration fields that hold player-visible text, merged over the neutral ones.
  const Value& config() const { return config_; }

 private:
  Value texts_;
  Value realms_;
  Value config_;
};

// Converts simplified to traditional Chinese (Taiwan standard); the text unchanged and an
// error when the converter is missing.
Result<std::string> toTraditionalChinese(std::string_view simplified);

}  // namespace hm::realm
