/*
 * Tests the two local logs, analytics and crash reports, by reading their files back. Each entry
 * is one JSON record on a line of its own, so readLines can split the file and parse line by line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/Clock.h"
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/FileCrashReporter.h"
#include "platform/GameAnalytics.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty list, and the empty piece after the last newline is skipped. A
// line that does not parse is not tolerated, so use this only on logs that are expected to be
// whole.
std::vector<Value> readLines(const fs::path& file) {
  std::vector<Value> lines;
  for (const auto& line : split(readFile(file).value_or(""), '\n')) {
    if (!line.empty()) lines.push_back(*parseJson(line));
  }
  return lines;
}

TEST(GameAnalytics, SendsNothingBeforeStartThenEveryOperationWithItsValues) {
  test::TempFolder folder("analytics");
  ManualClock clock(1'700'000'000'000);
  FileAnalyticsSink sink({.file = folder.path() / "logs" / "analytics.log", .clock = &clock});
  GameAnalytics analytics(sink);
  // This comes before start() and must be dropped, not kept for later: the file begins with
  // "start" and holds 7 lines, one for the start and six for the operations after it.
  analytics.setAccount("early");
  analytics.start({.appId = "0123456789ABCDEF0123456789ABCDEF", .channel = "local"});
  analytics.setAccount("u-1");
  analytics.setLevel(12);
  analytics.onChargeRequst(
      {.orderId = "o-9", .itemId = "3", .money = 6, .currencyType = "CNY", .virtualCurrency = 60});
  analytics.onChargeSuccess("o-9");
  analytics.onReward(50, "unknown");
  analytics.onPurchase("unknown", 1, 20);

  const auto lines = readLines(sink.file());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0]["kind"].text(), "start");
  EXPECT_EQ(lines[1]["accountId"].text(), "u-1");
  EXPECT_EQ(lines[2]["level"].integer(), 12);
  EXPECT_EQ(lines[3]["virtualCurrency"].integer(), 60);
  EXPECT_EQ(lines[3]["paymentType"].text(), "");
  EXPECT_EQ(lines[5]["kind"].text(), "onReward");
  EXPECT_EQ(lines[6]["price"].integer(), 20);
  // The manual clock is not moved during the test, so the last record carries exactly the starting
  // time.
  EXPECT_EQ(lines[6]["time"].integer(), 1'700'000'000'000);

  struct stat info {};
  ASSERT_EQ(::stat(sink.file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(CrashReporter, AppendsReportsAndRotatesALongLog) {
  test::TempFolder folder("crash");
  const fs::path file = folder.path() / "crash.log";
  FileCrashReporter reporter({.file = file, .maxBytes = 200});
  // The trace contains a newline, which has to be escaped in the record; otherwise one report
  // would take two lines.
  reporter.report("attempt to index a nil value", "GameApp.cpp:12\nViewBase.cpp:40");
  auto lines = readLines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["trace"].text(), "GameApp.cpp:12\nViewBase.cpp:40");
  // Each message alone is 100 bytes, so five of them must pass the limit of 200 and push the older
  // log to the name ending in ".1".
  for (int i = 0; i < 5; ++i) reporter.report(std::string(100, 'x'), "");
  EXPECT_TRUE(fs::exists(file.string() + ".1"));
  // The bound is looser than maxBytes, to leave room for the report that is being added.
  EXPECT_LE(fs::file_size(file), 400u);
}

}  // namespace
}  // namespace hm
