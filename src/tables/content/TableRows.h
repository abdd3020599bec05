#pragma once
// Turns a table value into typed rows. Each row is read through a FieldReader that names the
// file and the row ("basic_door.json, door 2, row 3, field name"), and the first malformed
// value fails the whole table with that place in its message.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "base/Strings.h"
#include "base/Value.h"
#include "tables/FieldReader.h"
#include "tables/content/TableFolders.h"

namespace hm::table_rows {

inline std::string fileOf(std::string_view name) {
  return std::string(name) + ".json";
}

// A row reader takes the row, and may also take its position (from 1) and, in a grouped table,
// its group's position, to check ids against them.
template <class Read>
auto invokeRead(Read& read, const FieldReader& row, size_t position, size_t group = 0) {
  if constexpr (std::is_invocable_v<Read&, const FieldReader&, size_t, size_t>)
    return read(row, position, group);
  else if constexpr (std::is_invocable_v<Read&, const FieldReader&, size_t>)
    return read(row, position);
  else
    return read(row);
}

template <class Read>
using RowOf = decltype(invokeRead(std::declval<Read&>(), std::declval<const FieldReader&>(), 1));

// Reads one row, or the error of its first malformed field.
template <class Read>
Result<RowOf<Read>> readOne(const Value& value, std::string where, size_t position, Read& read) {
  const FieldReader row(value, std::move(where));
  if (!value.isContainer()) {
    row.fail(value.present() ? "expected a row" : "missing row");
    return fail(row.error());
  }
  auto typed = invokeRead(read, row, position);
  if (row.failed()) return fail(row.error());
  return typed;
}

// A list of rows; row n (from 1) is named "row n".
template <class Read>
Result<std::vector<RowOf<Read>>> readList(const Value& table, const std::string& where,
                                          Read&& read) {
  const FieldReader root(table, where);
  if (!root.expectList()) return fail(root.error());
  std::vector<RowOf<Read>> rows;
  rows.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    auto row = readOne(table[i], where + ", row " + std::to_string(i + 1), i + 1, read);
    if (!row) return fail(row.error());
    rows.push_back(std::move(row).value());
  }
  return rows;
}

// A list of groups, each a list of rows: group g (from 1) is named by `groupWord` and g.
template <class Read>
Result<std::vector<std::vector<RowOf<Read>>>> readGroups(const Value& table,
                                                         const std::string& where,
                                                         std::string_view groupWord, Read&& read) {
  using Row = RowOf<Read>;
  const FieldReader root(table, where);
  if (!root.expectList()) return fail(root.error());
  std::vector<std::vector<Row>> groups;
  groups.reserve(table.size());
  for (size_t g = 0; g < table.size(); ++g) {
    auto inGroup = [&read, g](const FieldReader& row, size_t position) {
      return invokeRead(read, row, position, g + 1);
    };
    auto group = readList(
        table[g], where + ", " + std::string(groupWord) + " " + std::to_string(g + 1), inGroup);
    if (!group) return fail(group.error());
    groups.push_back(std::move(group).value());
  }
  return groups;
}

// Loads a list table by name from the folders.
template <class Read>
Result<std::vector<RowOf<Read>>> loadList(const TableFolders& folders, std::string_view name,
                                          Read&& read) {
  auto table = folders.load(name);
  if (!table) return fail(table.error());
  return readList(*table, fileOf(name), read);
}

template <class Read>
Result<std::vector<std::vector<RowOf<Read>>>> loadGroups(const TableFolders& folders,
                                                         std::string_view name,
                                                         std::string_view groupWord, Read&& read) {
  auto table = folders.load(name);
  if (!table) return fail(table.error());
  return readGroups(*table, fileOf(name), groupWord, read);
}

// Reads a field that must equal the position of the row's group, as group ids do.
inline int groupField(const FieldReader& row, std::string_view field, size_t group) {
  const FieldReader value = row.key(field);
  const int n = value.toInt();
  if (!value.failed() && n != static_cast<int>(group))
    value.fail("expected " + std::to_string(group) + ", the group's position, got " +
               std::to_string(n));
  return n;
}

// Row n (from 1) of a positional table, or nothing.
template <class Row>
const Row* rowAt(const std::vector<Row>& rows, int n) {
  if (n < 1 || n > static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(n - 1)];
}

// Row n of group g, both from 1, or nothing.
template <class Row>
const Row* rowAt(const std::vector<std::vector<Row>>& groups, int g, int n) {
  if (g < 1 || g > static_cast<int>(groups.size())) return nullptr;
  return rowAt(groups[static_cast<size_t>(g - 1)], n);
}

// Gathers the tables of one group: each loaded table moves into its member, and the first
// failure is kept for the group's result.
class GroupLoad {
 public:
  template <class T>
  void take(Result<T> result, T& into) {
    if (!error_.empty()) return;
    if (result)
      into = std::move(result).value();
    else
      error_ = result.error();
  }
  // Records a failure found after loading (a broken reference inside the group).
  void fail(std::string error) {
    if (error_.empty()) error_ = std::move(error);
  }
  bool failed() const { return !error_.empty(); }
  Error error() const { return Error{error_}; }

 private:
  std::string error_;
};

// A record of rows keyed by `prefix` and a number ("id12" for prefix "id", "1001" for ""), in the
// file's order; the reader receives the number as the row's id.
template <class Read>
Result<std::vector<RowOf<Read>>> loadKeyed(const TableFolders& folders, std::string_view name,
                                           std::string_view prefix, Read&& read) {
  auto table = folders.load(name);
  if (!table) return fail(table.error());
  const std::string where = fileOf(name);
  const FieldReader root(*table, where);
  if (!root.expectRecord()) return fail(root.error());
  std::vector<RowOf<Read>> rows;
  rows.reserve(table->size());
  for (const auto& [key, value] : table->fields()) {
    const std::string_view digits = std::string_view(key).substr(
        key.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : key.size());
    const int64_t id = digits.empty() ? -1 : toInteger(digits, -1);
    const std::string place = concat({where, ", row ", key});
    if (id <= 0) {
      return fail(
          concat({place, ": expected a key \"", prefix, "\" followed by a positive number"}));
    }
    auto row = readOne(value, place, static_cast<size_t>(id), read);
    if (!row) return fail(row.error());
    rows.push_back(std::move(row).value());
  }
  return rows;
}

// Reads a field that must equal the row's position n (from 1), as ids of positional tables do.
// Returns the field's number.
inline int positionField(const FieldReader& row, std::string_view field, size_t position) {
  const FieldReader value = row.key(field);
  const int n = value.toInt();
  if (!value.failed() && n != static_cast<int>(position))
    value.fail("expected " + std::to_string(position) + ", the row's position, got " +
               std::to_string(n));
  return n;
}

}  // namespace hm::table_rows
