#include <gtest/gtest.h>

#include <cmath>

#include "net/Amf3Reader.h"
#include "net/Amf3Writer.h"
#include "net/support/NetTestSupport.h"

namespace hm {
namespace {

using test::bytes;

Value decoded(const std::string& input) {
  Result<Value> value = decodeAmf3(input);
  EXPECT_TRUE(value.ok()) << value.error();
  return value.ok() ? *value : Value();
}

TEST(Amf3, RoundTripsEveryKindOfValue) {
  Value typed{{"id", 7}, {"name", "勇者"}, {"hp", 1.5}};
  typed.setClassName("game.Hero");
  const std::vector<Value> cases = {
      Value(),
      nullptr,
      true,
      false,
      0,
      -1,
      268435455,   // the largest 29-bit integer
      -268435456,  // the smallest
      268435456,   // one past: written as a double, read back the same
      -268435457,
      4294967296.0,
      0.25,
      -1e300,
      "",
      "plain",
      "英雄 collection ✓",
      Value::bytes(std::string("\0\1\2\xff", 4)),
      Value::date(1'800'000'000'123.0),
      Value::list({1, "two", Value::list({3}), Value{{"four", 4}}}),
      Value{{"message", Value{{"error", Value{{"code", 0}, {"msg", ""}}}, {"retval", typed}}}},
      typed,
  };
  for (const Value& original : cases) {
    const Value back = decoded(encodeAmf3(original));
    EXPECT_EQ(back, original) << describe(original) << " came back as " << describe(back);
    EXPECT_EQ(back.type(), original.type()) << describe(original);
    EXPECT_EQ(back.className(), original.className());
  }
  EXPECT_TRUE(std::isnan(decoded(encodeAmf3(std::nan(""))).number()));
}

TEST(Amf3, ReadsIntegersStringsAndTheirReferences) {
  EXPECT_EQ(decoded(bytes({0x04, 0x7F})), Value(127));
  EXPECT_EQ(decoded(bytes({0x04, 0x81, 0x00})), Value(128));
  EXPECT_EQ(decoded(bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF})), Value(-1));
  EXPECT_EQ(decoded(bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF})), Value(268435455));
  // ["ab", "ab", ""]: the second "ab" is a reference, the empty string never is.
  const Value list =
      decoded(bytes({0x09, 0x07, 0x01, 0x06, 0x05, 'a', 'b', 0x06, 0x00, 0x06, 0x01}));
  EXPECT_EQ(list, Value::list({"ab", "ab", ""}));
}

TEST(Amf3, ReadsObjectsWithSharedTraitsAndReferences) {
  // [{a:1} as Point(sealed a, dynamic), same traits again with b:"x", then a reference to #1]
  const std::string input =
      bytes({0x09, 0x07, 0x01,                             // array of three
             0x0A, 0x1B, 0x0B, 'P',  'o', 'i',  'n', 't',  // traits: 1 sealed, dynamic
             0x03, 'a',                                    // sealed name "a"
             0x04, 0x01,                                   // a = 1
             0x01,                                         // no dynamic members
             0x0A, 0x01,                                   // traits reference #0
             0x04, 0x02,                                   // a = 2
             0x03, 'b',  0x06, 0x03, 'x', 0x01,            // b = "x", end
             0x0A, 0x02});                                 // object reference #1
  const Value list = decoded(input);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["a"].toInt(), 1);
  EXPECT_EQ(list[0].className(), "Point");
  EXPECT_EQ(list[1], (Value{{"a", 2}, {"b", "x"}}));
  EXPECT_EQ(list[1].className(), "Point");
  EXPECT_EQ(list[2], list[0]);
  EXPECT_EQ(list[2].className(), "Point");
}

TEST(Amf3, ReferencesFindValuesWhereverTheirParentsMovedThem) {
  // [{m0: [7], m1: 1, ..., m19: 19, m0: [8]}, #2, #3, #1]: the object grows past the inline
  // search while its first member is referred to later; "m0" is given twice.
  std::string input = bytes({0x09, 0x09, 0x01, 0x0A, 0x0B, 0x01});
  input += bytes({0x05, 'm', '0', 0x09, 0x03, 0x01, 0x04, 0x07});
  for (int i = 1; i < 20; ++i) {
    const std::string name = "m" + std::to_string(i);
    input += bytes({static_cast<int>(name.size() * 2 + 1)}) + name + bytes({0x04, i});
  }
  input += bytes({0x00, 0x09, 0x03, 0x01, 0x04, 0x08, 0x01});  // "m0" by reference, again
  input += bytes({0x09, 0x04, 0x09, 0x06, 0x0A, 0x02});
  const Value list = decoded(input);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].size(), 20u);
  EXPECT_EQ(list[0]["m0"], Value::list({7}));  // the first value of a repeated name stays
  EXPECT_EQ(list[0]["m19"].toInt(), 19);
  EXPECT_EQ(list[1], Value::list({7}));
  EXPECT_EQ(list[2], Value::list({8}));  // the dropped value still answers its reference
  EXPECT_EQ(list[3], list[0]);
  // Sealed names may repeat too: P{a: 1, a: 2} keeps a = 1.
  EXPECT_EQ(decoded(bytes({0x0A, 0x23, 0x03, 'P', 0x03, 'a', 0x02, 0x04, 0x01, 0x04, 0x02})),
            (Value{{"a", 1}}));
  // Dates and byte arrays are referenceable too.
  EXPECT_EQ(
      decoded(bytes({0x09, 0x05, 0x01, 0x08, 0x01, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x08, 0x02})),
      Value::list({Value::date(1), Value::date(1)}));
  EXPECT_EQ(decoded(bytes({0x09, 0x05, 0x01, 0x0C, 0x03, 0x7F, 0x0C, 0x02})),
            Value::list({Value::bytes("\x7F"), Value::bytes("\x7F")}));
}

TEST(Amf3, ReadsArraysVectorsDictionariesAndWrappers) {
  // Associative only: {k: true}; mixed: {k: true, "0": 5}.
  EXPECT_EQ(decoded(bytes({0x09, 0x01, 0x03, 'k', 0x03, 0x01})), (Value{{"k", true}}));
  EXPECT_EQ(decoded(bytes({0x09, 0x03, 0x03, 'k', 0x03, 0x01, 0x04, 0x05})),
            (Value{{"k", true}, {"0", 5}}));
  // Vector.<int> [-2, 3], Vector.<Number> [0.5]
  EXPECT_EQ(decoded(bytes({0x0D, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x03})),
            Value::list({-2, 3}));
  EXPECT_EQ(decoded(bytes({0x0F, 0x03, 0x01, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})), Value::list({0.5}));
  // Vector.<Object> of one string
  EXPECT_EQ(decoded(bytes({0x10, 0x03, 0x00, 0x01, 0x06, 0x03, 'z'})), Value::list({"z"}));
  // Dictionary {1: "one", "two": 2}
  EXPECT_EQ(decoded(bytes({0x11, 0x05, 0x00, 0x04, 0x01, 0x06, 0x07, 'o', 'n', 'e', 0x06, 0x07, 't',
                           'w', 'o', 0x04, 0x02})),
            (Value{{"1", "one"}, {"two", 2}}));
  // XML as its text, and an ArrayCollection as the array it wraps.
  EXPECT_EQ(decoded(bytes({0x0B, 0x07, '<', 'a', '>'})), Value("<a>"));
  const std::string collection = "flex.messaging.io.ArrayCollection";
  std::string wrapped = bytes({0x0A, 0x07, static_cast<int>(collection.size() * 2 + 1)});
  wrapped += collection + bytes({0x09, 0x03, 0x01, 0x04, 0x09});
  EXPECT_EQ(decoded(wrapped), Value::list({9}));
}

TEST(Amf3, RefusesHostileInputWithAnError) {
  struct Case {
    const char* what;
    std::string input;
  };
  // A chain of arrays, each holding two references to the one before: 2^n values from 3n bytes.
  std::string bomb = bytes({0x09, 0x01, 0x01});
  for (int i = 0; i < 40; ++i) {
    bomb.insert(0, bytes({0x09, 0x05, 0x01}));
    bomb += bytes({0x09, i * 2});
  }
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += bytes({0x09, 0x03, 0x01});
  deep += bytes({0x01});
  const std::vector<Case> cases = {
      {"empty", ""},
      {"unknown marker", bytes({0x12})},
      {"truncated integer", bytes({0x04, 0x81})},
      {"string longer than its input", bytes({0x06, 0xBF, 0xFF, 0xFF, 0xFF, 'a'})},
      {"array longer than its input", bytes({0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01})},
      {"vector longer than its input", bytes({0x0F, 0xBF, 0xFF, 0xFF, 0xFF, 0x00})},
      {"string reference not yet read", bytes({0x06, 0x02})},
      {"object reference not yet read", bytes({0x0A, 0x04})},
      {"traits reference not yet read", bytes({0x0A, 0x05})},
      {"object holding itself", bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01})},
      {"array holding itself", bytes({0x09, 0x03, 0x01, 0x09, 0x00})},
      {"nesting too deep", deep},
      {"reference expansion", bomb},
      {"unknown externalizable", bytes({0x0A, 0x07, 0x03, 'X'})},
      {"bytes after the value", bytes({0x01, 0x01})},
  };
  for (const Case& c : cases) {
    const Result<Value> result = decodeAmf3(c.input);
    EXPECT_FALSE(result.ok()) << c.what;
  }
}

TEST(Amf3, EveryTruncationOfAValidMessageIsAnError) {
  Value typed{{"id", 1}, {"tags", Value::list({"a", "a", Value::date(5)})}};
  typed.setClassName("T");
  const std::string whole =
      encodeAmf3(Value{{"list", Value::list({typed, typed, Value::bytes("xyz")})}, {"n", 0.5}});
  ASSERT_TRUE(decodeAmf3(whole).ok());
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_FALSE(decodeAmf3(whole.substr(0, n)).ok()) << "prefix of " << n << " bytes";
  }
}

TEST(Amf3, LimitsBoundDepthAndMemory) {
  Value nested = Value::list({1});
  for (int i = 0; i < 10; ++i) nested = Value::list({nested});
  const std::string input = encodeAmf3(nested);
  EXPECT_TRUE(decodeAmf3(input, {.maxDepth = 11}).ok());
  EXPECT_FALSE(decodeAmf3(input, {.maxDepth = 10}).ok());
  EXPECT_FALSE(decodeAmf3(encodeAmf3(Value(std::string(1000, 'x'))), {.maxOutputBytes = 500}).ok());

  // One text of 1000 bytes and 164 references to it: 1.3 KB that builds 165 KB.
  std::string copies = bytes({0x09, 0x82, 0x4b, 0x01, 0x06, 0x8f, 0x51}) + std::string(1000, 'x');
  for (int i = 1; i < 165; ++i) copies += bytes({0x06, 0x00});
  const DecodeLimits perByte{.maxOutputPerInputByte = 8, .outputFloorBytes = 4096};
  EXPECT_TRUE(decodeAmf3(copies).ok()) << decodeAmf3(copies).error();
  EXPECT_FALSE(decodeAmf3(copies, perByte).ok());
  EXPECT_TRUE(decodeAmf3(encodeAmf3(Value(std::string(1000, 'x'))), perByte).ok());
}

}  // namespace
}  // namespace hm
