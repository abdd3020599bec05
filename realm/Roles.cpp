/*
 * Stores one row per role and gives access to its fields by name. kColumns is the authority on
 * which fields exist and whether they hold a number or text: reads and writes of a single field
 * look the name up there, and record() builds its query from it. Names taken from that table are
 * spliced into the SQL, while values are bound as parameters. A new field therefore needs an entry
 * in kColumns as well as a column in the table.
 */
#include "realm/Roles.h"

#include <algorithm>
#include <array>

namespace hm::realm {

namespace {

enum class Kind { Number, Text };

// The name serves both as the table column and as the field of the role record, so the two must be
// spelled alike.
struct Column {
  const char* name;
  Kind kind;
};

// Every field of the role record but `guid`, `area_id` and `realm_id`, which the table keeps
// as keys. Defaults are those of a role nobody has played yet.
constexpr std::array kColumns{
    Column{"char_name", Kind::Text},
    Column{"level", Kind::Number},
    Column{"exp", Kind::Number},
    Column{"gold", Kind::Number},
    Column{"stone", Kind::Number},
    Column{"honor", Kind::Number},
    Column{"vip_exp", Kind::Number},
    Column{"action_point", Kind::Number},
    Column{"ap_stamp", Kind::Number},
    Column{"ten_pump", Kind::Text},
    Column{"association", Kind::Text},
    Column{"nav", Kind::Number},
    Column{"head", Kind::Number},
    Column{"frame", Kind::Number},
    Column{"power", Kind::Number},
    Column{"guild_id", Kind::Number},
    Column{"register_time", Kind::Number},
    Column{"car", Kind::Number},
    Column{"blessing", Kind::Number},
    Column{"month_start", Kind::Number},
    Column{"month_get", Kind::Text},
    Column{"invite_code", Kind::Text},
    Column{"sign", Kind::Text},
    Column{"timedoor", Kind::Text},
    Column{"tower", Kind::Number},
    Column{"buy_ap", Kind::Number},
    Column{"buy_gold", Kind::Number},
    Column{"equip_twisted", Kind::Number},
    Column{"shop_refresh_times", Kind::Text},
    Column{"guild_skill", Kind::Text},
    Column{"map_random_times", Kind::Number},
    Column{"melting", Kind::Number},
    Column{"treasure", Kind::Text},
    Column{"troop", Kind::Text},
};

// Null for an unknown name, which includes the keys `guid`, `area_id` and `realm_id`. Otherwise
// the pointer leads into the constant table and stays valid.
const Column* column(std::string_view name) {
  const auto it = std::find_if(kColumns.begin(), kColumns.end(),
                               [name](const Column& c) { return name == c.name; });
  return it == kColumns.end() ? nullptr : &*it;
}

// Column names cannot be bound as SQL parameters, so they have to be part of the statement text.
// Returning the table's own literal instead of the caller's string means that only names listed in
// kColumns get there. An unknown field, or one of the other kind, throws before a statement is
// prepared.
const char* checked(std::string_view field, Kind kind) {
  const Column* c = column(field);
  if (!c || c->kind != kind) {
    throw StoreError("no role field " + std::string(field) + " of that kind");
  }
  return c->name;
}

}  // namespace

// The unique keys allow an account one role per realm, and a name once per realm, though the same
// name may occur in another realm. AUTOINCREMENT counts on from the sequence value, so the first
// guid is 100001, and ids of deleted roles are not given out again. The sequence row can only be
// inserted after the CREATE, because SQLite makes the sqlite_sequence table along with the first
// AUTOINCREMENT table.
std::vector<Migration> Roles::schema() {
  return {{"roles_1",
           "CREATE TABLE roles ("
           "  guid INTEGER PRIMARY KEY AUTOINCREMENT,"
           "  account_id INTEGER NOT NULL REFERENCES accounts(id),"
           "  realm_id INTEGER NOT NULL,"
           "  char_name TEXT NOT NULL,"
           "  level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
           "  gold INTEGER NOT NULL DEFAULT 0, stone INTEGER NOT NULL DEFAULT 0,"
           "  honor INTEGER NOT NULL DEFAULT 0, vip_exp INTEGER NOT NULL DEFAULT 0,"
           "  action_point INTEGER NOT NULL DEFAULT 0, ap_stamp INTEGER NOT NULL DEFAULT 0,"
           "  ten_pump TEXT NOT NULL DEFAULT '0 0', association TEXT NOT NULL DEFAULT '',"
           "  nav INTEGER NOT NULL DEFAULT 0, head INTEGER NOT NULL DEFAULT 1,"
           "  frame INTEGER NOT NULL DEFAULT 1, power INTEGER NOT NULL DEFAULT 0,"
           "  guild_id INTEGER NOT NULL DEFAULT 0, register_time INTEGER NOT NULL DEFAULT 0,"
           "  car INTEGER NOT NULL DEFAULT 1, blessing INTEGER NOT NULL DEFAULT 0,"
           "  month_start INTEGER NOT NULL DEFAULT 0, month_get TEXT NOT NULL DEFAULT '',"
           "  invite_code TEXT NOT NULL DEFAULT '', sign TEXT NOT NULL DEFAULT '0 0 0',"
           "  timedoor TEXT NOT NULL DEFAULT '0 0', tower INTEGER NOT NULL DEFAULT 0,"
           "  buy_ap INTEGER NOT NULL DEFAULT 0, buy_gold INTEGER NOT NULL DEFAULT 0,"
           "  equip_twisted INTEGER NOT NULL DEFAULT 0,"
           "  shop_refresh_times TEXT NOT NULL DEFAULT '0 0 0 0',"
           "  guild_skill TEXT NOT NULL DEFAULT '0 0 0 0',"
           "  map_random_times INTEGER NOT NULL DEFAULT 0, melting INTEGER NOT NULL DEFAULT 0,"
           "  treasure TEXT NOT NULL DEFAULT '000000000000000000000000',"
           "  troop TEXT NOT NULL DEFAULT '0 0 0 0 0 0',"
           "  UNIQUE (account_id, realm_id),"
           "  UNIQUE (realm_id, char_name));"
           // Role ids are shown in profiles and rankings: six digits from the first.
           "INSERT INTO sqlite_sequence (name, seq) VALUES ('roles', 100000);"}};
}

// False for an unknown field too, so a false answer does not mean that the field is text.
bool Roles::isNumberField(std::string_view field) {
  const Column* c = column(field);
  return c && c->kind == Kind::Number;
}

bool Roles::isTextField(std::string_view field) {
  const Column* c = column(field);
  return c && c->kind == Kind::Text;
}

// Inserts the keys, name and registration time, leaves the rest to the column defaults, and then
// writes the fields of `start` one UPDATE at a time. Fields that are not in kColumns, such as
// `guid`, are skipped without an error.
int64_t Roles::create(int64_t account, int64_t realm, std::string_view name, const Value& start,
                      int64_t now) {
  store_
      .prepare(
          "INSERT INTO roles (account_id, realm_id, char_name, register_time) "
          "VALUES (?, ?, ?, ?)")
      .with(account, realm, name, now)
      .run();
  const int64_t guid = store_.lastInsertId();
  for (const auto& [field, value] : start.fields()) {
    // The insert has set these two from the parameters, which win over whatever `start` holds.
    if (field == "char_name" || field == "register_time") continue;
    if (isNumberField(field)) setNumber(guid, field, value.integer());
    if (isTextField(field)) setText(guid, field, value.text());
  }
  return guid;
}

std::optional<RoleSummary> Roles::find(int64_t guid) {
  auto st = store_.prepare(
      "SELECT guid, account_id, realm_id, char_name, level FROM roles WHERE guid = ?");
  st.with(guid);
  if (!st.step()) return std::nullopt;
  // The members are filled by position, so the SELECT above must keep this column order.
  return RoleSummary{st.integer(0), st.integer(1), st.integer(2), st.text(3), st.integer(4)};
}

std::optional<RoleSummary> Roles::findOf(int64_t account, int64_t realm) {
  auto st = store_.prepare("SELECT guid FROM roles WHERE account_id = ? AND realm_id = ?");
  st.with(account, realm);
  // One step is enough, since the unique key on account and realm allows no second row.
  if (!st.step()) return std::nullopt;
  return find(st.integer(0));
}

bool Roles::nameTaken(int64_t realm, std::string_view name) {
  // SQLite compares text byte by byte by default, so names differing only in letter case count as
  // different.
  auto st = store_.prepare("SELECT 1 FROM roles WHERE realm_id = ? AND char_name = ?");
  st.with(realm, name);
  return st.step();
}

Value Roles::record(int64_t guid) {
  std::string sql = "SELECT realm_id";
  // Selects in table order after realm_id, which takes index 0. The loop below walks the same
  // table from index 1, so char_name is read from 1 and level from 2.
  for (const Column& c : kColumns) sql += std::string(", ") + c.name;
  sql += " FROM roles WHERE guid = ?";
  auto st = store_.prepare(sql);
  st.with(guid);
  // An unknown role gives an empty Value, not a record with default fields.
  if (!st.step()) return Value();
  // The table has no area_id column; the record always reports 1.
  Value record{{"guid", guid}, {"area_id", 1}, {"realm_id", st.integer(0)}};
  int index = 1;
  for (const Column& c : kColumns) {
    if (c.kind == Kind::Number) {
      record.set(c.name, st.integer(index));
    } else {
      record.set(c.name, st.text(index));
    }
    ++index;
  }
  return record;
}

// A role that does not exist reads as 0, just like a stored 0; use find() to tell them apart. A
// wrong field name throws instead.
int64_t Roles::number(int64_t guid, std::string_view field) {
  auto st = store_.prepare(std::string("SELECT ") + checked(field, Kind::Number) +
                           " FROM roles WHERE guid = ?");
  st.with(guid);
  return st.step() ? st.integer(0) : 0;
}

std::string Roles::text(int64_t guid, std::string_view field) {
  auto st = store_.prepare(std::string("SELECT ") + checked(field, Kind::Text) +
                           " FROM roles WHERE guid = ?");
  st.with(guid);
  return st.step() ? st.text(0) : std::string();
}

// With an unknown guid the UPDATE matches no row, and nothing is reported.
void Roles::setNumber(int64_t guid, std::string_view field, int64_t value) {
  store_
      .prepare(std::string("UPDATE roles SET ") + checked(field, Kind::Number) +
               " = ? WHERE guid = ?")
      .with(value, guid)
      .run();
}

void Roles::setText(int64_t guid, std::string_view field, std::string_view value) {
  store_
      .prepare(std::string("UPDATE roles SET ") + checked(field, Kind::Text) +
               " = ? WHERE guid = ?")
      .with(value, guid)
      .run();
}

// The addition happens inside the UPDATE, on the stored value, and the new value is then read
// back. A negative amount subtracts with no floor: 5 and -8 leave -3, so a caller that must not go
// below zero checks first, as ResourceDelta::spend does.
int64_t Roles::add(int64_t guid, std::string_view field, int64_t amount) {
  const char* name = checked(field, Kind::Number);
  store_.prepare(std::string("UPDATE roles SET ") + name + " = " + name + " + ? WHERE guid = ?")
      .with(amount, guid)
      .run();
  return number(guid, field);
}

}  // namespace hm::realm
