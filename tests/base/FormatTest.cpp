/*
 * Checks the filling of text templates, the errors logged when arguments do not fit them, and the
 * rounding of times for display.
 */
#include <gtest/gtest.h>

#include "base/Format.h"
#include "base/Log.h"

namespace hm {
namespace {

// Collects error messages while it lives and then restores the previous sink. The sink holds this
// object's address, so it must not be copied or moved.
struct CapturedErrors {
  CapturedErrors() {
    previous = setLogSink([this](LogLevel level, std::string_view, std::string_view message) {
      if (level == LogLevel::Error) errors.emplace_back(message);
    });
  }
  ~CapturedErrors() { setLogSink(previous); }
  std::vector<std::string> errors;
  LogSink previous;
};

TEST(Format, FillsConversionsInOrder) {
  EXPECT_EQ(formatText("%s获得%d金币，%d%%", {"你", "500", 30}), "你获得500金币，30%");
  EXPECT_EQ(fillPlaceholders("攻击+{1}，持续{2}回合", {Value(15), Value("3")}),
            "攻击+15，持续3回合");
  // The escaped percent sign is not counted, and an unsupported conversion gives -1.
  EXPECT_EQ(countConversions("%s %d %%"), 2);
  EXPECT_EQ(countConversions("%x"), -1);
}

TEST(Format, MismatchedTemplatesAreReportedNotRead) {
  CapturedErrors captured;
  EXPECT_EQ(formatText("%s and %s", {"one"}), "one and ");
  EXPECT_EQ(formatText("%d", {"many"}), "many");
  EXPECT_EQ(formatText("none", {1}), "none");
  EXPECT_EQ(captured.errors.size(), 3u);
}

TEST(Format, CountdownsAndFrames) {
  EXPECT_EQ(formatCountdown(3725), "1:02:05");
  EXPECT_EQ(formatCountdown(-5), "0:00:00");
  EXPECT_EQ(formatCountdown(36000), "10:00:00");
  // Part of a second counts as a whole one: at 30 frames a second, 31 frames give 2.
  EXPECT_EQ(framesToSeconds(31), 2);
  EXPECT_EQ(framesToSeconds(30), 1);
  EXPECT_EQ(framesToSeconds(0), 0);
}

}  // namespace
}  // namespace hm
