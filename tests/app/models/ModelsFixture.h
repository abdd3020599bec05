#pragma once
// The shared state over the real tables and texts of simplified Chinese, without an
// application: a role and a configuration on a manual clock, as the application wires them.
#include <gtest/gtest.h>

#include <memory>

#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "base/Clock.h"
#include "support/LogCheck.h"

namespace hm::test {

class ModelsFixture : public ::testing::Test {
 protected:
  ModelsFixture();

  // The content tables, loaded once for every test of the program.
  static std::shared_ptr<const ContentTables> content();
  static std::shared_ptr<const HeroCatalog> heroes();
  const ContentTables& tables() const { return *data_->content; }

  LogCheck log_;
  ManualClock clock_;
  TextTables texts_;
  Config config_{clock_};
  Role role_;
  std::shared_ptr<GameData> data_;
};

}  // namespace hm::test
