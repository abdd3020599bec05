#pragma once
// Runs the start-up and keeps the one application object. The start-up orders the search
// paths, drops the downloaded patches when the installed version changed, and creates and
// runs the application. A restart (account switch, sign-out, a patch) waits for the end of
// the frame, lets the running scene go, then drops the old application with everything bound
// to it and runs the start-up again; `AppContext` lives on.
#include <functional>
#include <memory>

#include "base/Lifetime.h"

namespace hm {

class AppBase;
class AppContext;

class AppHost {
 public:
  using Factory = std::function<std::unique_ptr<AppBase>(AppContext&, AppHost&)>;

  AppHost(AppContext& context, Factory factory);
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  void start();
  void restart();
  bool restarting() const { return restarting_; }
  // The player chose to leave: the frame loop ends.
  void quit();
  int quitRequests() const { return quits_; }
  AppBase* app() const { return app_.get(); }
  AppContext& context() const { return context_; }

 private:
  void orderSearchPaths();
  void dropStaleCache();

  AppContext& context_;
  Factory factory_;
  std::unique_ptr<AppBase> app_;
  bool restarting_ = false;
  int quits_ = 0;
  Lifetime lifetime_;
};

}  // namespace hm
