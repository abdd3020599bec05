/*
 * Checks that the zh_TW content is a faithful counterpart of the zh_CN content. The first test
 * walks the zh_CN JSON files, pairs each with the baked zh_TW file of the same name and descends
 * both value trees together, gathering differences in one list so that a single run shows them
 * all. The second loads both languages through ContentTables and spot-checks rows, and the last
 * searches the source texts for a forbidden word.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ContentTestFolders.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Bytes from 0x80 up occur in UTF-8 only inside multi-byte characters, so one of them marks a text
// as holding Chinese. An empty text counts as ASCII.
bool ascii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The two copies agree in everything but the words a player reads: same keys in the same
// order, same numbers and flags, same picture names, event names and encoded lists.
void expectSameShape(const Value& cn, const Value& tw, const std::string& where,
                     std::vector<std::string>& faults) {
  if (cn.type() != tw.type()) return faults.push_back(where + ": another kind of value");
  switch (cn.type()) {
    case Value::Type::Text:
      // An ASCII text is data and must stay identical, as "6 3 35" does; any other text may change
      // but must not become empty. An empty text is ASCII too, so its copy must be empty.
      if (ascii(cn.rawText()) ? cn.rawText() != tw.rawText() : tw.rawText().empty())
        faults.push_back(where + ": \"" + cn.rawText() + "\" became \"" + tw.rawText() + "\"");
      return;
    case Value::Type::List:
      if (cn.size() != tw.size()) return faults.push_back(where + ": another length");
      // Positions in the reported path count from 1, so the first element of a list reads as [1].
      for (size_t i = 0; i < cn.size(); ++i)
        expectSameShape(cn[i], tw[i], concat({where, "[", std::to_string(i + 1), "]"}), faults);
      return;
    case Value::Type::Record:
      if (cn.size() != tw.size()) return faults.push_back(where + ": other fields");
      for (size_t i = 0; i < cn.fields().size(); ++i) {
        const auto& [key, value] = cn.fields()[i];
        // The sizes are equal by now, so the same index is valid in both records; comparing keys
        // by position is what makes the order matter.
        if (tw.fields()[i].first != key) return faults.push_back(where + ": field order");
        expectSameShape(value, tw.fields()[i].second, concat({where, ".", key}), faults);
      }
      return;
    default:
      if (!(cn == tw)) faults.push_back(where + ": " + describe(cn) + " became " + describe(tw));
  }
}

TEST(TraditionalCopies, EveryTableAndTextTableHasTheSameShapeInBothLanguages) {
  const fs::path cnRoot = fs::path(HM_SOURCE_DIR) / "languages/zh_CN";
  const fs::path twRoot = fs::path(HM_BAKED_DIR) / "languages/zh_TW";
  std::vector<std::string> faults;
  int compared = 0;
  for (const char* kind : {"tables", "texts"}) {
    for (const auto& entry : fs::directory_iterator(cnRoot / kind)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = std::string(kind) + "/" + entry.path().filename().string();
      const auto cn = parseJson(readFile(entry.path()).value_or(""));
      // A copy that cannot be read becomes an empty text, which is not a JSON document, so the
      // assert below reports it under the file's name.
      const auto tw = parseJson(readFile(twRoot / kind / entry.path().filename()).value_or(""));
      ASSERT_TRUE(cn.ok()) << name;
      ASSERT_TRUE(tw.ok()) << name << " has no traditional copy";
      expectSameShape(*cn, *tw, name, faults);
      ++compared;
    }
  }
  // Without a floor, folders with hardly any JSON files would leave the fault list empty and pass.
  EXPECT_GT(compared, 50);
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

TEST(TraditionalCopies, LoadAsTablesAndReadTraditionalTexts) {
  const auto cn = ContentTables::load(test::contentFolders("zh_CN"));
  const auto tw = ContentTables::load(test::contentFolders("zh_TW"));
  ASSERT_TRUE(cn.ok()) << cn.error();
  ASSERT_TRUE(tw.ok()) << tw.error();
  EXPECT_EQ((*cn)->maps().region(1)->name, "晨风村");
  EXPECT_EQ((*tw)->maps().region(1)->name, "晨風村");
  EXPECT_EQ((*tw)->maps().region(4)->condition, "6 3 35");
  EXPECT_EQ((*tw)->equipment().equip(1)->attribute, "1 428,2 133");
  EXPECT_EQ((*tw)->guides().guide("Inn")->dialogue.size(), 20u);
  EXPECT_EQ((*tw)->profile().nouns().size(), (*cn)->profile().nouns().size());
  EXPECT_EQ((*tw)->profile().adjectives().size(), (*cn)->profile().adjectives().size());
}

// The rules call the guild "军团"; no table, text table or realm text may call it anything else.
TEST(TraditionalCopies, TheGuildHasOneNameEverywhere) {
  const fs::path root(HM_SOURCE_DIR);
  std::string found;
  // The iterator does not descend into subfolders, so realm/data/zh_CN is listed beside
  // realm/data.
  for (const fs::path& folder : {root / "languages/zh_CN/tables", root / "languages/zh_CN/texts",
                                 root / "realm/data/zh_CN", root / "realm/data"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      if (readFile(entry.path()).value_or("").find("公会") != std::string::npos)
        found += entry.path().filename().string() + " ";
    }
  }
  EXPECT_TRUE(found.empty()) << "another word for the guild in " << found;
}

}  // namespace
}  // namespace hm
