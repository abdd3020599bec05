#pragma once
// Fails the running test on any logged error, unless the test said it expects that error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"

namespace hm::test {

class LogCheck {
 public:
  LogCheck() {
    previous_ = setLogSink([this](LogLevel level, std::string_view where, std::string_view text) {
      if (level != LogLevel::Error) return;
      const std::string line = std::string(where) + ": " + std::string(text);
      for (auto it = expected_.begin(); it != expected_.end(); ++it) {
        if (line.find(*it) != std::string::npos) {
          expected_.erase(it);
          seen_.push_back(line);
          return;
        }
      }
      ADD_FAILURE() << "logged error: " << line;
    });
  }
  ~LogCheck() {
    setLogSink(previous_);
    for (const auto& missing : expected_) ADD_FAILURE() << "expected error not logged: " << missing;
  }
  LogCheck(const LogCheck&) = delete;
  LogCheck& operator=(const LogCheck&) = delete;

  // The next error containing `text` is expected; the test fails if it never comes.
  void expect(std::string text) { expected_.push_back(std::move(text)); }

 private:
  LogSink previous_;
  std::vector<std::string> expected_;
  std::vector<std::string> seen_;
};

}  // namespace hm::test
