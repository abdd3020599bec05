#pragma once
// The rankings' service, shared by the whole application: it fetches a board by name
// ("ladder." and the name) and keeps the last reply of each board it fetched, so that a tab
// shown again needs no request. The boards belong to the role that fetched them: another
// role or realm, or the same one after signing out, starts with none.
#include <map>
#include <string>
#include <utility>

#include "app/frame/ProxyBase.h"

namespace hm {

struct GetListByNameSuccess {
  static constexpr const char* kName = "GET_LIST_BY_NAME_SUCCESS";
  Value retval;
  std::string board;
};
struct GetArenaSuccess {
  static constexpr const char* kName = "GET_ARENA_SUCCESS";
  Value retval;
};

class LadderProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "LadderProxy";

  // Fetches the board; a good reply with a result is kept and announced.
  void getLadder(const std::string& name);
  void arenaLadder();
  // The kept reply of a board, or nothing when it was never fetched by this role.
  const Value* cached(const std::string& name);
  void clearData() override;

 private:
  void keep(const std::string& name, const Value& retval);
  // The role and realm whose boards are kept.
  std::pair<int64_t, int64_t> owner() const;

  std::map<std::string, Value> boards_;
  std::pair<int64_t, int64_t> owner_{0, 0};
};

}  // namespace hm
