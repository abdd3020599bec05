// A castle's hero requirements as the castle record writes them.
#include <gtest/gtest.h>

#include "app/views/heroes/CastleTroopView.h"

namespace hm {
namespace {

TEST(CastleCondition, ClausesKeepTheirValuesAndTheLastLevelCapHolds) {
  // Commas part the clauses; the first number is the kind and the rest its values. Kind 1 comes
  // twice, with 30 and 25, and the later one sets the cap.
  const auto condition = CastleConditionString::parse("1 30,4 1 2,2 2,1 25");
  ASSERT_EQ(condition.clauses.size(), 4u);
  EXPECT_EQ(condition.clauses[1].kind, 4);
  EXPECT_EQ(condition.clauses[1].values, (std::vector<int>{1, 2}));
  EXPECT_EQ(condition.levelCap(), 25);
  EXPECT_TRUE(CastleConditionString::parse("").clauses.empty());
  EXPECT_EQ(CastleConditionString::parse("").levelCap(), 0);
  // Blank pieces are dropped, leaving "3 1".
  EXPECT_EQ(CastleConditionString::parse(" , 3 1 ,").clauses.size(), 1u);
}

}  // namespace
}  // namespace hm
