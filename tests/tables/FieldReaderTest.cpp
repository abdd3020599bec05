/*
 * Tests typed reading of JSON tables, from a single cell up to a table file on disk. The reader
 * tests parse inline text through one helper, take child readers from a root and then ask the root
 * for the error, so a fault met by a child has to be visible there. The loader test builds its own
 * folder tree in the temporary directory and removes it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "tables/FieldReader.h"
#include "tables/TableFile.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. Text that does not
// parse records a failure and yields an empty Value, so the caller runs on.
Value json(std::string_view text) {
  auto parsed = parseJson(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error();
  return parsed.ok() ? std::move(parsed).value() : Value();
}

TEST(FieldReader, ReadsTypedFieldsAndNamesThePlaceOfTheFirstFault) {
  const Value table = json(R"({"id4": [4, "Mira", 2.5, true, [[1, 2]], null]})");
  const FieldReader root(table, "basic_heros.json");
  const FieldReader row = root.key("id4");
  EXPECT_EQ(row.at(1, "id").toInt(), 4);
  EXPECT_EQ(row.at(2, "name").toText(), "Mira");
  EXPECT_DOUBLE_EQ(row.at(3, "speed").toNumber(), 2.5);
  EXPECT_TRUE(row.at(4, "rare").toBool());
  // Positions count from 1: field 5 is [[1, 2]], its first entry is [1, 2], and the second entry
  // of that is 2.
  EXPECT_EQ(row.at(5, "levels").at(1, "").at(2, "power").toInt(), 2);
  // A null cell and a position past the end both give the optional readers' default without
  // counting as a fault, which the next check of the root confirms.
  EXPECT_EQ(row.at(6, "note").optInt(7), 7);
  EXPECT_EQ(row.at(9, "absent").optText(), "");
  EXPECT_FALSE(root.failed());

  // A fraction where a whole number belongs, then a second fault: the first one is kept.
  EXPECT_EQ(row.at(3, "speed").toInt(-1), -1);
  EXPECT_EQ(row.at(2, "name").toInt(-1), -1);
  EXPECT_TRUE(root.failed());
  EXPECT_EQ(root.error(),
            "basic_heros.json, field id4, field 3 (speed): expected a whole number, got 2.5");
}

TEST(FieldReader, StrictReadersRefuseWhatValueWouldForgive) {
  struct Case {
    const char* json;
    const char* reader;
    const char* error;
  };
  // An empty error means that the read must succeed. 3e12 has no fraction but is beyond a 32-bit
  // int, so it is refused as well.
  const Case cases[] = {
      {R"(["12"])", "int", "t, field 1 (x): expected a whole number, got \"12\""},
      {R"([])", "int", "t, field 1 (x): missing whole number"},
      {R"([1])", "text", "t, field 1 (x): expected text, got 1"},
      {R"([1])", "bool", "t, field 1 (x): expected true or false, got 1"},
      {R"([3e12])", "int", "t, field 1 (x): expected a whole number, got 3000000000000"},
      {R"(["a"])", "list", "t, field 1 (x): expected a list"},
      {R"([{}])", "list", ""},  // an empty record is an empty list
      {R"([[1]])", "record", "t, field 1 (x): expected a record"},
      {R"([null])", "optint", ""},
  };
  for (const Case& c : cases) {
    const Value value = json(c.json);
    // Each case needs a root of its own: the first fault is kept, so a shared root would repeat
    // the first case's message.
    const FieldReader root(value, "t");
    const FieldReader field = root.at(1, "x");
    const std::string reader = c.reader;
    if (reader == "int") (void)field.toInt();
    if (reader == "text") (void)field.toText();
    if (reader == "bool") (void)field.toBool();
    if (reader == "list") (void)field.expectList();
    if (reader == "record") (void)field.expectRecord();
    if (reader == "optint") {
      EXPECT_EQ(field.optInt(5), 5);
    }
    EXPECT_EQ(root.error(), c.error) << c.json << " " << c.reader;
  }
}

TEST(TableFile, LoadsFromTheFolderAndRefusesNamesThatLeaveIt) {
  // The process id keeps test runs at the same time apart, and removing the folder first clears
  // what an aborted run may have left.
  const fs::path folder = fs::temp_directory_path() / ("hm_tables_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "tables");
  ASSERT_TRUE(writeFileAtomically(folder / "tables" / "good.json", R"({"id1": [1]})"));
  ASSERT_TRUE(writeFileAtomically(folder / "tables" / "bad.json", R"({"id1": [1,)"));
  // Valid JSON that does exist, so the refusal of "../outside" below cannot come from a missing or
  // malformed file.
  ASSERT_TRUE(writeFileAtomically(folder / "outside.json", R"({})"));

  auto good = TableFile::load(folder / "tables", "good");
  ASSERT_TRUE(good.ok()) << good.error();
  // Value indexes count from 0, unlike the positions of FieldReader.
  EXPECT_EQ((*good)["id1"][0].toInt(), 1);

  EXPECT_FALSE(TableFile::load(folder / "tables", "bad").ok());
  auto missing = TableFile::load(folder / "tables", "none");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("none.json"), std::string::npos);
  EXPECT_FALSE(TableFile::load(folder / "tables", "../outside").ok());
  EXPECT_FALSE(TableFile::load(folder / "tables", "/etc/passwd").ok());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace hm
