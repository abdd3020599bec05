#pragma once
// Roles: one per account and realm, holding every field of the role record the client keeps
// (`RoleRecord`). Feature families read and change single fields by name; the names are
// checked against the known columns, so no outside text ever reaches the SQL.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "realm/Store.h"

namespace hm::realm {

struct RoleSummary {
  int64_t guid = 0;
  int64_t account = 0;
  int64_t realm = 0;
  std::string name;
  int64_t level = 0;
};

class Roles {
 public:
  explicit Roles(Store& store) : store_(store) {}
  static std::vector<Migration> schema();
  // True for a field of the role table that holds a number; false for text fields and names
  // that are no field at all.
  static bool isNumberField(std::string_view field);
  static bool isTextField(std::string_view field);

  // Creates a role with the given starting fields (unknown names are ignored); its guid.
  int64_t create(int64_t account, int64_t realm, std::string_view name, const Value& start,
                 int64_t now);
  std::optional<RoleSummary> find(int64_t guid);
  std::optional<RoleSummary> findOf(int64_t account, int64_t realm);
  bool nameTaken(int64_t realm, std::string_view name);
  // The whole role record as the client reads it.
  Value record(int64_t guid);

  int64_t number(int64_t guid, std::string_view field);
  std::string text(int64_t guid, std::string_view field);
  void setNumber(int64_t guid, std::string_view field, int64_t value);
  void setText(int64_t guid, std::string_view field, std::string_view value);
  // Adds `amount` (which may be negative) to a number field; the new value.
  int64_t add(int64_t guid, std::string_view field, int64_t amount);

 private:
  Store& store_;
};

}  // namespace hm::realm
