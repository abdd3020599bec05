#include "app/models/Role.h"

namespace hm {

void Role::init(const Value& record) {
  data_ = record;
  guid_ = record["guid"].integer();
  charName_ = record["char_name"].text();
  gold_ = record["gold"].integer();
  stone_ = record["stone"].integer();
  honor_ = record["honor"].integer();
  vipExp_ = record["vip_exp"].integer();
  actionPoints_ = record["action_point"].integer();
  apStamp_ = record["ap_stamp"].integer();
  tenPump_ = record["ten_pump"].text();
  association_ = record["association"].text();
  nav_ = record["nav"].integer();
}

void Role::clearData() {
  charName_.clear();
  gold_ = stone_ = honor_ = vip_ = vipExp_ = actionPoints_ = apStamp_ = nav_ = 0;
  tenPump_.clear();
  association_.clear();
  data_ = Value();
  attached_ = Value::record();
}

void Role::setCharName(std::string name) {
  charName_ = std::move(name);
  data_.set("char_name", charName_);
}

void Role::setExp(int64_t level, int64_t exp) {
  data_.set("level", level);
  data_.set("exp", exp);
  events_.dispatch(RoleExpChanged{});
}

void Role::setGold(int64_t gold) {
  const int64_t change = gold - gold_;
  gold_ = gold;
  events_.dispatch(RoleGoldChanged{gold, change});
}

void Role::setStone(int64_t stone) {
  const int64_t change = stone - stone_;
  stone_ = stone;
  events_.dispatch(RoleStoneChanged{stone, change});
}

void Role::setAP(int64_t actionPoints) {
  actionPoints_ = actionPoints;
  events_.dispatch(RoleActionPointChanged{actionPoints});
}

void Role::handleResult(Value& retval) {
  if (!retval.isRecord()) return;  // lists (realms, heroes) carry no resource changes
  auto amount = [&](std::string_view field) { return retval[field].integer(); };
  if (amount("inc_gold") > 0) setGold(gold_ + amount("inc_gold"));
  if (amount("dec_gold") > 0) setGold(gold_ - amount("dec_gold"));
  if (amount("inc_stone") > 0) setStone(stone_ + amount("inc_stone"));
  if (amount("dec_stone") > 0) setStone(stone_ - amount("dec_stone"));
  if (amount("inc_honor") > 0) honor_ += amount("inc_honor");
  if (amount("dec_honor") > 0) honor_ -= amount("dec_honor");
  if (retval["ten_pump"].present()) tenPump_ = retval["ten_pump"].text();
  if (retval["association"].present()) association_ = retval["association"].text();
  if (const Value& exp = retval["role_exp_ret"]; exp.isRecord() && exp.present()) {
    setExp(exp["level"].integer(), exp["exp"].integer());
    if (exp["action_point"].present()) setAP(exp["action_point"].integer());
    if (exp["ap_stamp"].present()) apStamp_ = exp["ap_stamp"].integer();
  }
  if (retval["action_point"].present()) setAP(amount("action_point"));
  if (retval["ap_stamp"].present()) apStamp_ = amount("ap_stamp");
}

}  // namespace hm
