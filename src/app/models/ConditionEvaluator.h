#pragma once
// Reads a requirement list (`ConditionString`: entries joined by ",", each a code and its
// arguments separated by blanks) against the role: 1 owns an item, 2 owns a hero, 3 team
// level, 4 region fully explored, 5 stronghold won with a star, 6 map point opened. It answers
// whether all are met and the text that names them ("需要：等级 10,翡翠森林探索度100%").
#include <string_view>

namespace hm {

class Role;
struct ConditionResult;

class ConditionEvaluator {
 public:
  static ConditionResult evaluate(const Role& role, std::string_view condition);
};

}  // namespace hm
