#pragma once
// The real application, offscreen, over a scripted transport and a scripted bridge, with its
// own settings and writable folder. Frames are stepped by the test; touches go through the
// real routing. Any logged error fails the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "app/frame/AppHost.h"
#include "base/Clock.h"
#include "net/HttpClient.h"
#include "platform/DesktopPlatform.h"
#include "platform/ScriptedBridge.h"
#include "support/LogCheck.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"

namespace hm {
class ViewBase;
class Widget;
}  // namespace hm

namespace hm::test {

class AppTestBase : public ::testing::Test {
 protected:
  AppTestBase();
  ~AppTestBase() override;

  // Runs the start-up; the first scene opens on the next frame.
  void start();
  // The application made by the next start-up uses these configurations.
  void useConfigs(const AppConfigs& configs);
  void step(int frames = 1);
  AppBase& app() const { return *host_->app(); }

  // The open screen of that name in the running scene, or nullptr.
  ViewBase* screen(std::string_view name) const;
  // The tips and alerts open with this text.
  int alertsShowing(const std::string& text) const;
  // A real touch at the middle of the widget; fails when it is hidden or covered.
  void tap(Widget* widget);
  void tap(std::string_view screenName, std::string_view widgetName);

  LogCheck log_;
  TempDir dir_{"app"};
  ManualClock clock_;
  HttpClient http_;
  ScriptedServer transport_;
  ScriptedBridge* bridge_ = nullptr;
  std::unique_ptr<DesktopPlatform> platform_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<AppHost> host_;
};

}  // namespace hm::test
