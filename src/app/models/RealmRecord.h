#pragma once
// One realm (game server) as the login server lists it, with the account's role there.
#include <cstdint>
#include <string>

#include "base/Value.h"

namespace hm {

struct RealmRecord {
  int64_t id = 0;
  std::string name;
  std::string ip;        // the realm server's host, with its port
  std::string code;      // the suffix of the realm's remoting location
  std::string charName;  // the account's role there; empty when it has none
  int64_t level = 0;
  std::string desc;

  static RealmRecord fromValue(const Value& row) {
    return {row["id"].integer(),     row["name"].text(),     row["ip"].text(),  row["code"].text(),
            row["char_name"].text(), row["level"].integer(), row["desc"].text()};
  }
  Value toValue() const {
    return {{"id", id},       {"name", name}, {"ip", ip}, {"code", code}, {"char_name", charName},
            {"level", level}, {"desc", desc}};
  }
  bool known() const { return id > 0; }
  bool hasRole() const { return !charName.empty(); }
};

}  // namespace hm
