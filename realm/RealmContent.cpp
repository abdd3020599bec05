/*
 * Loads the realm's fixed data and answers lookups in it by language, id or code. load reads the
 * JSON settings, both languages' texts and the tables, and assembles them only once every part has
 * been read. The result is handed out as a pointer to const, so readers need no lock. Tables and
 * heroes come from process-wide caches, each with a mutex of its own.
 */
#include "realm/RealmContent.h"

#include <map>
#include <mutex>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "tables/HeroCatalog.h"
#include "tables/TableFile.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// Every error names the file, be it unreadable, malformed JSON or valid JSON that is no record,
// such as an array.
Result<Value> readRecord(const std::filesystem::path& file) {
  auto content = readFile(file);
  if (!content) return fail("cannot read " + file.string());
  auto value = parseJson(*content);
  if (!value) return fail(file.string() + ": " + value.error());
  if (!value->isRecord()) return fail(file.string() + ": expected a record");
  return std::move(*value);
}

// The content tables are immutable and large: every realm of the process shares one set per
// source tree (tests open many realms).
Result<std::shared_ptr<const ContentTables>> sharedTables(const std::filesystem::path& root) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const ContentTables>> loaded;
  // Held through the load as well, so two realms opening at once load a root once and the second
  // waits. A failed load is not remembered, and the next call tries again.
  std::lock_guard lock(mutex);
  // Paths compare as written: "data" and "./data" are two keys and load two sets.
  if (auto found = loaded.find(root); found != loaded.end()) return found->second;
  auto tables = ContentTables::load(TableFolders::forLanguage({root}, std::string(kDefaultLocale)));
  if (!tables) return fail(tables.error());
  // Stores a copy of the pointer first; the line after moves from `tables`.
  loaded.emplace(root, *tables);
  return std::move(*tables);
}

Result<std::shared_ptr<const HeroCatalog>> sharedHeroes(const std::filesystem::path& root) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const HeroCatalog>> loaded;
  std::lock_guard lock(mutex);
  if (auto found = loaded.find(root); found != loaded.end()) return found->second;
  auto heroes = HeroCatalog::load(root / "languages" / std::string(kDefaultLocale) / "tables");
  if (!heroes) return fail(heroes.error());
  loaded.emplace(root, *heroes);
  return std::move(*heroes);
}

// A language's texts lie over the neutral numbers field by field, all the way down: a record
// of names in the language file ("boss_config" with only its "name"s) keeps the numbers
// beside them. Anything other than two records is replaced whole.
Value merged(const Value& base, const Value& over) {
  Value out = base;
  for (const auto& [key, value] : over.fields()) {
    const Value& under = base[key];
    // With base {"a": {"n": 5, "t": "x"}, "b": 1} and over {"a": {"t": "y"}, "b": {"c": 2}}, "a"
    // is merged to {"n": 5, "t": "y"} while "b" becomes {"c": 2}.
    const bool bothRecords =
        under.type() == Value::Type::Record && value.type() == Value::Type::Record;
    out.set(key, bothRecords ? merged(under, value) : value);
  }
  return out;
}

}  // namespace

// Compiled in, so a program whose data folder has moved needs the path passed to load.
std::filesystem::path RealmContent::defaultFolder() {
  return HM_REALM_DATA_DIR;
}

// Realm::open passes load no tables root, so its realms read their tables from here whatever their
// data folder.
std::filesystem::path RealmContent::defaultTablesRoot() {
  return HM_REALM_TABLES_ROOT;
}

Result<std::shared_ptr<const RealmContent>> RealmContent::load(
    const std::filesystem::path& folder, const std::filesystem::path& tablesRoot) {
  auto content = std::make_shared<RealmContent>();
  auto config = readRecord(folder / "game_config.json");
  if (!config) return fail(config.error());
  auto newRole = readRecord(folder / "new_role.json");
  if (!newRole) return fail(newRole.error());
  auto rules = readRecord(folder / "rules.json");
  if (!rules) return fail(rules.error());
  const auto textFolder = folder / std::string(kDefaultLocale);
  // Both languages are read from the one folder of the default locale; the flag selects the
  // traditional texts.
  auto simplified = RealmTexts::load(textFolder, false);
  if (!simplified) return fail(simplified.error());
  auto traditional = RealmTexts::load(textFolder, true);
  if (!traditional) return fail(traditional.error());

  auto tables = sharedTables(tablesRoot);
  if (!tables) return fail(tables.error());

  auto heroes = sharedHeroes(tablesRoot);
  if (!heroes) return fail(heroes.error());

  content->tables_ = std::move(*tables);
  content->heroes_ = std::move(*heroes);
  content->newRole_ = std::move(*newRole);
  content->rules_ = std::move(*rules);
  // Both merges and the realm rows below read `simplified` or `traditional`, so these may be moved
  // into the content only afterwards.
  content->simplifiedConfig_ = merged(*config, simplified->config());
  content->traditionalConfig_ = merged(*config, traditional->config());
  for (const Value& row : simplified->realms().items()) {
    RealmRow realm{row["id"].integer(), row["code"].text()};
    // An empty code would match a call to the bare location "project", whose remainder after the
    // prefix is empty.
    if (realm.id <= 0 || realm.code.empty()) {
      return fail((textFolder / "realms.json").string() + ": a realm needs an id and a code");
    }
    content->realms_.push_back(std::move(realm));
  }
  content->simplified_ = std::move(*simplified);
  content->traditional_ = std::move(*traditional);
  return std::shared_ptr<const RealmContent>(std::move(content));
}

// Any locale but the traditional one gets the simplified configuration; nothing is refused here.
const Value& RealmContent::config(std::string_view locale) const {
  return locale == kTraditionalLocale ? traditionalConfig_ : simplifiedConfig_;
}

std::optional<int> RealmContent::npcHero(int npcId) const {
  // The table holds only positive heroes, so 0 says the NPC is not in it.
  const int hero = tables_->maps().npcHero(npcId);
  if (hero <= 0) return std::nullopt;
  return hero;
}

const RealmTexts& RealmContent::texts(std::string_view locale) const {
  return locale == kTraditionalLocale ? traditional_ : simplified_;
}

// The pointer leads into realms_, which no longer changes after load, and is valid as long as the
// content lives. Of rows with the same id the first wins.
const RealmRow* RealmContent::realmById(int64_t id) const {
  for (const RealmRow& realm : realms_) {
    if (realm.id == id) return &realm;
  }
  return nullptr;
}

// Codes compare as text, so "01" does not find realm "1"; null means that no realm has the code.
const RealmRow* RealmContent::realmByCode(std::string_view code) const {
  for (const RealmRow& realm : realms_) {
    if (realm.code == code) return &realm;
  }
  return nullptr;
}

// An exact comparison: another spelling or case of a supported locale counts as unsupported.
bool RealmContent::isSupportedLocale(std::string_view locale) {
  return locale == kDefaultLocale || locale == kTraditionalLocale;
}

}  // namespace hm::realm
