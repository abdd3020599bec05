#pragma once
// The realm's fixed data, read once at start from its data folder: the game configuration
// that "config.get" serves, the values a new role starts with, the realms this server hosts,
// and the texts of each language.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"
#include "realm/RealmTexts.h"

namespace hm {
class ContentTables;
class HeroCatalog;
}  // namespace hm

namespace hm::realm {

// One game server of the realm list. The client reaches it at the realm's own address with
// the remoting location "project" followed by `code`.
struct RealmRow {
  int64_t id = 0;
  std::string code;
};

class RealmContent {
 public:
  // The data folder that ships with the sources.
  static std::filesystem::path defaultFolder();
  // The source tree's root, whose "languages/zh_CN/tables" hold the content tables.
  static std::filesystem::path defaultTablesRoot();
  static Result<std::shared_ptr<const RealmContent>> load(
      const std::filesystem::path& folder,
      const std::filesystem::path& tablesRoot = defaultTablesRoot());

  // The configuration in a language: neutral numbers with that language's texts over them.
  const Value& config(std::string_view locale) const;
  // Starting values of a new role, and other settings of the realm itself.
  const Value& newRole() const { return newRole_; }
  const Value& rules() const { return rules_; }
  // The game's content tables in simplified Chinese: the rows the families' rules read
  // (costs, rewards, limits). Their numbers are the same in every language.
  const ContentTables& tables() const { return *tables_; }
  // The hero, skill and fate tables the hero families' rules read.
  const HeroCatalog& heroes() const { return *heroes_; }
  // The hero that an NPC id of a stage, door or recruit chain fights as (the NPC unit
  // table); nothing for an id the table lacks.
  std::optional<int> npcHero(int npcId) const;
  // The texts of a supported language, simplified Chinese for any other.
  const RealmTexts& texts(std::string_view locale) const;

  const std::vector<RealmRow>& realms() const { return realms_; }
  const RealmRow* realmById(int64_t id) const;
  const RealmRow* realmByCode(std::string_view code) const;
  static bool isSupportedLocale(std::string_view locale);

 private:
  Value newRole_;
  Value rules_;
  std::shared_ptr<const ContentTables> tables_;
  std::shared_ptr<const HeroCatalog> heroes_;
  RealmTexts simplified_;
  RealmTexts traditional_;
  Value simplifiedConfig_;
  Value traditionalConfig_;
  std::vector<RealmRow> realms_;
};

}  // namespace hm::realm
