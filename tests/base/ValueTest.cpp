/*
 * Pins down how loosely typed reply data is read: a Value that may be text, a number, a list or a
 * record, the JSON it is parsed from and written to, and the string helpers that cut packed number
 * fields. A read that finds nothing or the wrong shape yields an absent value or the caller's
 * default, while a failed parse is reported through ok(). The cases are independent and share no
 * state.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Strings.h"
#include "base/Value.h"

namespace hm {
namespace {

TEST(Value, NumbersArriveAsTextAndAbsentDiffersFromZeroAndEmpty) {
  const Value reply{{"gold", "120"}, {"stone", 0}, {"name", ""}, {"bad", "12x"}};
  EXPECT_EQ(reply["gold"].integer(), 120);
  EXPECT_EQ(reply["bad"].integer(-1), -1);
  EXPECT_TRUE(reply["stone"].present());
  EXPECT_TRUE(reply["stone"].truthy());  // 0 and "" count as true in presence tests
  EXPECT_TRUE(reply["name"].truthy());
  EXPECT_TRUE(reply["missing"].isAbsent());
  EXPECT_FALSE(reply["missing"].truthy());
  EXPECT_EQ(reply["missing"].integer(7), 7);
  EXPECT_EQ(reply["stone"].text(), "0");
}

// Indexing a wrong shape returns an absent Value that can itself be indexed, so a long chain needs
// no check between its steps.
TEST(Value, WrongShapeReadsNeverCrash) {
  const Value text("hello");
  EXPECT_TRUE(text["field"].isAbsent());
  EXPECT_TRUE(text[size_t{3}].isAbsent());
  EXPECT_TRUE(text["a"]["b"][2]["c"].isAbsent());
  EXPECT_EQ(text.size(), 0u);
  EXPECT_TRUE(Value(ValueList{})["x"].isAbsent());
}

// An empty container has no fixed kind: it answers yes to both isList and isRecord until the first
// set or push gives it content.
TEST(Value, EmptyListEqualsEmptyRecordAndEitherCanGrow) {
  Value list = Value::list();
  Value record = Value::record();
  EXPECT_TRUE(list.isRecord());
  EXPECT_TRUE(record.isList());
  EXPECT_EQ(list, record);
  list.set("a", 1);
  record.push(2);
  EXPECT_EQ(list["a"].integer(), 1);
  EXPECT_EQ(record[0].integer(), 2);
  EXPECT_FALSE(list == record);
}

TEST(Value, CopiesAreDeepAndRecordsKeepOrder) {
  Value a{{"z", 1}, {"a", Value::list({1, 2})}};
  Value b = a;
  b.at("a").push(3);
  EXPECT_EQ(a["a"].size(), 2u);
  EXPECT_EQ(b["a"].size(), 3u);
  EXPECT_EQ(a.fields()[0].first, "z");
}

TEST(Json, RoundTripsAndAcceptsSingleQuotes) {
  auto parsed = parseJson("{'code': 'FAILURE', 'list': [1, 2.5, true, null], \"q\": \"it's\"}");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ((*parsed)["code"].text(), "FAILURE");
  EXPECT_DOUBLE_EQ((*parsed)["list"][1].number(), 2.5);
  EXPECT_TRUE((*parsed)["list"][3].isNull());
  EXPECT_EQ((*parsed)["q"].text(), "it's");
  // The comparison is between parsed values and not texts, since toJson need not keep the input's
  // quotes and spacing.
  auto again = parseJson(toJson(*parsed));
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(*again, *parsed);
  EXPECT_EQ(parseJson("{'a': 'say \"hi\"'}")->operator[]("a").text(), "say \"hi\"");
}

TEST(Json, MalformedInputIsAnError) {
  for (const char* bad : {"", "{", "{'a': }", "[1,,2]", "tru"}) {
    EXPECT_FALSE(parseJson(bad).ok()) << bad;
  }
}

TEST(Strings, SplitKeepsEmptyFieldsAndUtf8IsWalkedSafely) {
  EXPECT_EQ(split("1 1001 5,,3", ','), (std::vector<std::string>{"1 1001 5", "", "3"}));
  EXPECT_TRUE(split("", ',').empty());
  EXPECT_EQ(splitWords("  1  2 "), (std::vector<std::string>{"1", "2"}));
  // Each Chinese character takes three bytes in UTF-8, so this string has 8 bytes but 4 code
  // points. The prefix length is counted in code points too and cannot cut a character in half.
  EXPECT_EQ(codePointCount("英雄ab"), 4u);
  EXPECT_EQ(utf8Prefix("英雄ab", 1), "英");
  // The lead byte E8 announces a three-byte sequence, but just one continuation byte follows.
  EXPECT_FALSE(isValidUtf8("\xE8\x8B"));
  EXPECT_TRUE(isValidUtf8("城堡"));
  EXPECT_EQ(toInteger("42"), 42);
  // toInteger wants the whole text to be one number, so the inner space makes it fall back to the
  // default.
  EXPECT_EQ(toInteger("4 2", -1), -1);
}

TEST(Strings, NumberFieldsReadShortAndWrongWordsAsZeroAndJoinBack) {
  // The word x is no number but still takes a place as 0, so the fields after it keep their index
  // and -3 is found at 2.
  const std::vector<int64_t> values = splitIntegers(" 2 x  -3 10");
  EXPECT_EQ(values, (std::vector<int64_t>{2, 0, -3, 10}));
  EXPECT_EQ(integerAt(values, 2), -3);
  EXPECT_EQ(integerAt(values, 4), 0) << "past the end reads as zero";
  EXPECT_EQ(joinIntegers(values), "2 0 -3 10");
  EXPECT_EQ(joinIntegers({}), "");
  EXPECT_TRUE(splitIntegers(joinIntegers({})).empty());
}

}  // namespace
}  // namespace hm
