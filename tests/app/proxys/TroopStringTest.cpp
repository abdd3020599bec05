// Line-up texts: any text reads as six slots, and a line-up writes as six ids.
#include <gtest/gtest.h>

#include "app/proxys/heroes/TroopString.h"

namespace hm {
namespace {

TEST(TroopString, AnyTextReadsAsSixSlots) {
  const struct {
    const char* text;
    std::array<int, 6> slots;
  } cases[] = {{"1 2 3 5 0 0", {1, 2, 3, 5, 0, 0}},
               {"7 0 9", {7, 0, 9, 0, 0, 0}},  // a short text: the rest are empty
               {"", {0, 0, 0, 0, 0, 0}},
               {"4  x -2 8", {4, 0, 0, 8, 0, 0}},  // unreadable pieces are empty slots
               {"1 2 3 4 5 6 7", {1, 2, 3, 4, 5, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TroopString::parse(c.text).heroes, c.slots);
  }
  EXPECT_EQ(TroopString::parse("7 0 9").text(), "7 0 9 0 0 0");
  EXPECT_TRUE(TroopString::parse("0 0 0 0 0 0").empty());
  EXPECT_EQ(TroopString::parse("7 0 9").at(3), 9);
  EXPECT_EQ(TroopString::parse("7 0 9").at(7), 0);
}

}  // namespace
}  // namespace hm
