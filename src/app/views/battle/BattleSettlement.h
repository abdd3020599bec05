#pragma once
// How a fight is settled once it is decided or its time has run out: win or loss and the
// stars; for the fights the client decides, the submission through a fresh instance of the
// service that owns the command;
// the winners' victory walk; the result window; and then the one way back to the scene that
// started the fight. The tutorial's opening fight hands over to the tutorial instead.
#include <memory>
#include <string>

#include "app/views/battle/BattleResultParams.h"
#include "base/Lifetime.h"
#include "battle/FightCore.h"

namespace hm {

class ProxyBase;
class battleView;

class BattleSettlement {
 public:
  explicit BattleSettlement(battleView& scene);
  ~BattleSettlement();

  void settle(BattleOutcome outcome);

  int win() const { return win_; }
  int star() const { return star_; }
  const std::string& windowName() const { return windowName_; }
  bool windowOpened() const { return windowOpened_; }
  bool submitted() const { return submitted_; }

  static constexpr double kWindowDelay = 2;

 private:
  void submit();
  // A fresh instance of the service, its reply event heard until the scene goes.
  template <class Service, class Reply>
  std::shared_ptr<Service> submitter();
  void onReply(const Value& reply);
  void serverDecided();
  void walkThenWindow(const Value& reply, BattleResultParams params);
  void openWindow(const std::string& name, BattleResultParams params);
  void openChosen(const Value& reply);
  BattleResultParams closing(Value data);
  void later(std::function<void()> fn);

  battleView* scene_;
  std::shared_ptr<ProxyBase> proxy_;  // the submitting service, alive until its reply
  int win_ = 0;
  int star_ = 0;
  std::string windowName_ = "BattleResultLoseView";
  bool windowOpened_ = false;
  bool walking_ = false;
  bool submitted_ = false;
  Lifetime lifetime_;
};

}  // namespace hm
