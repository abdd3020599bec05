#pragma once
// The text tables of the current language: `msg_data` (messages, button titles and format
// templates), `tips` (labels, units and numbered lists), `colors` (named colours) and `ui`
// (the fixed texts of every screen's widgets, by screen class and widget name).
//
// They are split by feature into "texts/<feature>.json" under the language's folders; each
// file may hold any of the four sections. A file under an earlier search root (a patch)
// replaces the file of the same name under a later one, and a key that two files both give
// is reported. A reader that asks for a key no file gives gets an empty entry and a logged
// error, so a missing text never passes a test unseen.
//
//   const std::string title = texts.msg("ALERT_BUTTON_TEXT_RETRY");
//   const std::string size = texts.formatMsg("UPDATE_CONFIRM_MSG", {"1.00MB"});
//   if (const std::string* text = texts.uiText("LoginView", "btnLogin")) button->setTitle(*text);
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Format.h"
#include "base/Result.h"
#include "base/Value.h"
#include "engine/Geometry.h"

namespace hm {

class SearchPaths;

enum class TextTable { Msg, Tips, Colors, Ui };

class TextTables {
 public:
  // Replaces every table with the files found under the roots; the error names the file.
  Status load(const SearchPaths& paths);
  // Adds one file's sections; tests and the loader use it.
  Status addFile(std::string_view fileName, const Value& content);
  void clear();

  // The entry as it stands (a text, a list or a record); Absent and reported when missing.
  const Value& entry(TextTable table, std::string_view key) const;
  bool has(TextTable table, std::string_view key) const;

  std::string msg(std::string_view key) const { return entry(TextTable::Msg, key).text(); }
  std::string tip(std::string_view key) const { return entry(TextTable::Tips, key).text(); }
  std::string formatMsg(std::string_view key, std::initializer_list<FormatArg> args) const;
  std::string formatTip(std::string_view key, std::initializer_list<FormatArg> args) const;
  // Element `index` (from 1) of a list entry, as text; empty and reported when out of range.
  std::string listItem(TextTable table, std::string_view key, size_t index) const;
  Color color(std::string_view key) const;

  // The fixed text of a widget of a screen class, or nullptr when the table has none. A
  // missing entry is not an error: the widget keeps the text of its layout.
  const std::string* uiText(std::string_view screenClass, std::string_view widget) const;

 private:
  struct Section {
    Value entries = Value::record();
    std::unordered_map<std::string, std::string> origins;  // key to the file that gave it
  };
  Section& section(TextTable table) { return sections_[static_cast<size_t>(table)]; }
  const Section& section(TextTable table) const { return sections_[static_cast<size_t>(table)]; }

  Section sections_[4];
  // The ui texts by "<screen class>/<widget>".
  std::unordered_map<std::string, std::string> uiTexts_;
};

}  // namespace hm
