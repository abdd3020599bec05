#pragma once
// The tutorial runner, always the shared instance, and the tutorial's event bus. It plays a
// list of guide entries one after another: each names a screen to open, a battle, a whole
// scene or (most often) a modal overlay, and that screen asks for the next entry when it is
// done. Every screen announces "VIEW_OPEN" and "VIEW_CLOSE" here, the server link
// "HTTP_CONNECT_ERROR", and screens their own guide events; the overlay's waiting steps, the
// battle scene and the role creation screen listen.
//
//   guide.setData(Value::list({Value{{"viewName", "NavHelpView"}, {"dialogue", steps}}}));
//   guide.showNext(this);
#include <cstddef>
#include <functional>

#include "app/frame/ProxyBase.h"
#include "app/frame/WeakNode.h"
#include "base/Scheduler.h"

namespace hm {

class ViewBase;

class NavHelpProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "NavHelpProxy";
  static constexpr const char* kBattleView = "battleView";

  // Makes `entries` ({viewName, scene, data, dialogue} records) the current list, its first
  // entry the next one; `callback` runs whenever a tutorial overlay closes during it.
  void setData(Value entries, std::function<void()> callback = {});
  // Plays the next entry. `asking` is the screen that asks, reused when it is of the entry's
  // class or closed when the list is over; `parent` becomes a modal entry's parent.
  void showNext(ViewBase* asking = nullptr, ViewBase* parent = nullptr);
  // A battle reached a tutorial pause: "BATTLE_VIEW_PAUSE", then the next entry.
  void showViewForBattle();

  // Closes the tutorial screen `seconds` from now, unless the next entry comes first.
  void start(double seconds);
  void stop();
  ViewBase* getView() const { return view_.get(); }
  // Forgets the tutorial screen without closing it.
  void clearView();
  // The current list's callback, if it has one.
  void callback();
  // A tutorial screen is known, or a modal entry is about to open.
  bool isViewVisible() const { return view_.get() != nullptr || isOpen_; }

 private:
  void forgetView();
  void openModal(Value entry, const std::string& viewName, const WeakNode<ViewBase>& parent);

  Value nav_ = Value::list();
  size_t navStep_ = 1;
  std::function<void()> callback_;
  WeakNode<ViewBase> view_;
  bool isOpen_ = false;
  TimerId autoClose_ = 0;
};

}  // namespace hm
