/*
 * Reads the language's JSON files into four sections of keyed entries and answers lookups from
 * them. load() empties the tables, gathers the distinct file names and passes each parsed file to
 * addFile(), which checks it and notes which file gave each key. Texts of the ui section are also
 * copied to a flat map, so that uiText() needs one lookup. The formatting, list and colour readers
 * go through entry(), which logs a missing key.
 */
#include "app/frame/TextTables.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"

namespace hm {

namespace {

// In the order of TextTable: addFile() turns a position here into the enum value and entry() turns
// it back, so both lists must change together.
constexpr const char* kSectionNames[] = {"msg_data", "tips", "colors", "ui"};
constexpr const char* kFolder = "texts";

const Value& absent() {
  static const Value kAbsent;
  return kAbsent;
}

std::string uiKey(std::string_view screen, std::string_view widget) {
  std::string key(screen);
  key += '/';
  key += widget;
  return key;
}

// The text files under the roots, by file name; the first root that has a name wins.
std::vector<std::string> textFileNames(const SearchPaths& paths) {
  // A set, so a name found under two roots is loaded once, and in sorted order.
  std::set<std::string> names;
  for (const auto& root : paths.roots()) {
    std::error_code error;
    // With the error code given, a root without this folder yields no files instead of throwing.
    for (const auto& file : std::filesystem::directory_iterator(root / kFolder, error)) {
      if (file.is_regular_file() && file.path().extension() == ".json") {
        names.insert(file.path().filename().string());
      }
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace

// On failure the files added before the bad one stay in the tables.
Status TextTables::load(const SearchPaths& paths) {
  clear();
  for (const std::string& name : textFileNames(paths)) {
    const std::string relative = std::string(kFolder) + "/" + name;
    const auto file = paths.resolve(relative);
    const auto text = file ? readFile(*file) : std::nullopt;
    if (!text) return fail("text table " + relative + ": cannot be read");
    Result<Value> content = parseJson(*text);
    if (!content) return fail("text table " + relative + ": " + content.error());
    if (Status added = addFile(relative, *content); !added) return added;
  }
  return {};
}

Status TextTables::addFile(std::string_view fileName, const Value& content) {
  if (!content.isRecord()) return fail(std::string(fileName) + ": not a record of sections");
  for (const auto& [sectionName, entries] : content.fields()) {
    const auto* found = std::find(std::begin(kSectionNames), std::end(kSectionNames), sectionName);
    if (found == std::end(kSectionNames)) {
      return fail(std::string(fileName) + ": unknown section \"" + sectionName + "\"");
    }
    if (!entries.isRecord()) {
      return fail(std::string(fileName) + ": section \"" + sectionName + "\" is not a record");
    }
    Section& target = section(static_cast<TextTable>(found - std::begin(kSectionNames)));
    for (const auto& [key, value] : entries.fields()) {
      // Origins are kept per section, so msg_data and tips may share a key. emplace() leaves an
      // existing entry alone, and origin then names the file that gave the key first.
      auto [origin, fresh] = target.origins.emplace(key, std::string(fileName));
      if (!fresh) {
        return fail(concat(
            {fileName, ": ", sectionName, " key \"", key, "\" is also given by ", origin->second}));
      }
      target.entries.set(key, value);
      // {"LoginView": {"btnLogin": "Go"}} is stored under "LoginView/btnLogin" with the text "Go".
      if (sectionName == "ui") {
        for (const auto& [widget, text] : value.fields())
          uiTexts_[uiKey(key, widget)] = text.text();
      }
    }
  }
  return {};
}

void TextTables::clear() {
  for (Section& s : sections_) s = Section{};
  uiTexts_.clear();
}

bool TextTables::has(TextTable table, std::string_view key) const {
  return section(table).entries.has(key);
}

const Value& TextTables::entry(TextTable table, std::string_view key) const {
  const Value& value = section(table).entries[key];
  if (value.isAbsent()) {
    logError("TextTables", std::string("missing ") + kSectionNames[static_cast<size_t>(table)] +
                               " key \"" + std::string(key) + "\"");
    return absent();
  }
  return value;
}

std::string TextTables::formatMsg(std::string_view key,
                                  std::initializer_list<FormatArg> args) const {
  return formatText(msg(key), args);
}

std::string TextTables::formatTip(std::string_view key,
                                  std::initializer_list<FormatArg> args) const {
  return formatText(tip(key), args);
}

std::string TextTables::listItem(TextTable table, std::string_view key, size_t index) const {
  const Value& list = entry(table, key);
  // Ruling out 0 keeps index - 1 from wrapping. In a list of 3, index 3 reads list[2] and index 4
  // gives an empty text.
  if (index < 1 || index > list.size()) {
    logError("TextTables",
             "entry " + std::to_string(index) + " of \"" + std::string(key) + "\" does not exist");
    return {};
  }
  return list[index - 1].text();
}

Color TextTables::color(std::string_view key) const {
  const Value& rgba = entry(TextTable::Colors, key);
  auto channel = [&](size_t i) {
    // Clamped before the cast, which would wrap: 300 becomes 255, not 44, and -5 becomes 0.
    return static_cast<uint8_t>(std::clamp<int64_t>(rgba[i].integer(255), 0, 255));
  };
  return {channel(0), channel(1), channel(2), channel(3)};
}

// The pointer leads into uiTexts_ and ends with clear(), which load() calls first.
const std::string* TextTables::uiText(std::string_view screenClass, std::string_view widget) const {
  auto found = uiTexts_.find(uiKey(screenClass, widget));
  return found == uiTexts_.end() ? nullptr : &found->second;
}

}  // namespace hm
