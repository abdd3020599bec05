#pragma once
// The one player-state object: the signed-in role's identity, currencies, action points and
// tutorial bits, the role row the server sent (kept whole, updated in place by the feature
// services), and the records that feature services attach to it. Every successful reply's
// resource changes land here (`handleResult`), and each change is announced as an event.
//
// Listeners read the new values from the getters:
//   listen(role(), [this](const RoleGoldChanged&) { showGold(role().getGold()); });
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Events.h"
#include "base/Value.h"

namespace hm {

struct RoleGoldChanged {
  static constexpr const char* kName = "ROLE_GOLD_CHANGE";
  int64_t gold = 0;
  int64_t change = 0;
};
struct RoleStoneChanged {
  static constexpr const char* kName = "ROLE_STONE_CHANGE";
  int64_t stone = 0;
  int64_t change = 0;
};
struct RoleActionPointChanged {
  static constexpr const char* kName = "ROLE_ACTION_POINT_CHANGE";
  int64_t actionPoints = 0;
};
struct RoleExpChanged {
  static constexpr const char* kName = "ROLE_EXP_CHANGE";
};
struct ItemsChanged {
  static constexpr const char* kName = "INC_ITEMS";
};
// A badge lit or cleared: `idx` and `bOk` (1 lit), or a `list` of them.
struct TipsEvent {
  static constexpr const char* kName = "TIPS_EVENT";
  Value data;
  Value payload() const { return {{"data", data}}; }
};

class Role {
 public:
  // Takes the role row of "role.login" or "role.createRole".
  void init(const Value& record);
  // Forgets everything of the signed-in role (sign-out).
  void clearData();

  // ---- Identity ----
  int64_t getGUID() const { return guid_; }
  void setGUID(int64_t guid) { guid_ = guid; }
  const std::string& getCharName() const { return charName_; }
  void setCharName(std::string name);
  int64_t getLevel() const { return data_["level"].integer(); }
  void setExp(int64_t level, int64_t exp);
  int64_t getGuild() const { return data_["guild_id"].integer(); }
  const Value& getRegisterTime() const { return data_["register_time"]; }
  int64_t getNav() const { return nav_; }
  void setNav(int64_t nav) { nav_ = nav; }
  // The role row as the server sent it, for the fields no getter covers.
  const Value& record() const { return data_; }
  Value& mutableRecord() { return data_; }

  // ---- Currencies and action points ----
  int64_t getGold() const { return gold_; }
  void setGold(int64_t gold);
  int64_t getStone() const { return stone_; }
  void setStone(int64_t stone);
  int64_t getHonor() const { return honor_; }
  void setHonor(int64_t honor) { honor_ = honor; }
  int64_t getAP() const { return actionPoints_; }
  void setAP(int64_t actionPoints);
  int64_t getApStamp() const { return apStamp_; }
  void setApStamp(int64_t stamp) { apStamp_ = stamp; }
  int64_t getVip() const { return vip_; }
  void setVip(int64_t vip) { vip_ = vip; }
  int64_t getVipExp() const { return vipExp_; }
  const std::string& getTenPump() const { return tenPump_; }

  // ---- Records that feature services attach ("inn", "quest_data", "newMail", …) ----
  const Value& attached(std::string_view name) const { return attached_[name]; }
  void attach(std::string_view name, Value record) { attached_.set(name, std::move(record)); }

  // Applies a successful reply's resource changes; gains are collected into `item_list`.
  void handleResult(Value& retval);

  EventHub& events() { return events_; }

 private:
  int64_t guid_ = 0;
  std::string charName_;
  int64_t gold_ = 0;
  int64_t stone_ = 0;
  int64_t honor_ = 0;
  int64_t vip_ = 0;
  int64_t vipExp_ = 0;
  int64_t actionPoints_ = 0;
  int64_t apStamp_ = 0;
  int64_t nav_ = 0;
  std::string tenPump_;
  std::string association_;
  Value data_;
  Value attached_ = Value::record();
  EventHub events_;
};

}  // namespace hm
