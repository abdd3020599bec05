/*
 * Steps through a list of guide entries, with `navStep_` as the number of the next one, counted
 * from 1. `showNext` decides what becomes of an entry: the asking screen is updated, a scene is
 * entered or a modal is opened on the next frame. `view_` refers to the tutorial screen without
 * owning it, and `isOpen_` covers the frame in which a modal is asked for but not there yet.
 */
#include "app/proxys/guide/NavHelpProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "engine/Director.h"

namespace hm {

HM_REGISTER_SERVICE(NavHelpProxy);

namespace {

const Value kNotResumed{{"retval", false}};

}  // namespace

void NavHelpProxy::setData(Value entries, std::function<void()> callback) {
  nav_ = entries.isList() ? std::move(entries) : Value::list();
  navStep_ = 1;
  callback_ = std::move(callback);
}

void NavHelpProxy::showNext(ViewBase* asking, ViewBase* parent) {
  stop();
  // A step past the end reads an absent value, which is how the end of the list shows; for three
  // entries that is step 4. The step moves on before any screen opens, so a screen that asks at
  // once gets the following entry.
  const Value entry = nav_[navStep_ - 1];
  ++navStep_;
  if (!entry.present()) {
    forgetView();
    if (asking) asking->close();
    events().dispatchNamed("BATTLE_VIEW_RESUME", kNotResumed);
    return;
  }
  const std::string viewName = entry["viewName"].text();
  // An entry without a screen name opens nothing, and its step is used up.
  if (viewName.empty()) {
    if (asking) {
      forgetView();
      asking->close();
    }
    return;
  }
  if (asking && asking->className() == viewName) return asking->update(entry);
  if (viewName == kBattleView || entry["scene"].truthy()) {
    view_ = app().enterScene(viewName, entry["data"]);
    return;
  }
  isOpen_ = true;
  openModal(entry, viewName, WeakNode<ViewBase>(parent));
}

// A modal entry opens on the next frame, so that the asking screen finishes first; an open
// tutorial screen of the same class takes it in place.
void NavHelpProxy::openModal(Value entry, const std::string& viewName,
                             const WeakNode<ViewBase>& parent) {
  Director::instance().scheduler().nextFrame(
      lifetime(), [this, entry = std::move(entry), viewName, parent]() mutable {
        entry.set("opacity", Value::list({0, 1}));
        // Looked up when the frame comes, not when the entry was asked for, since the screen may
        // have closed in between.
        if (ViewBase* open = view_.get(); open && open->className() == viewName) {
          open->update(entry);
          return;
        }
        view_ = app().showModal(viewName, entry,
                                {.opacity = kTransparentBackdrop, .parent = parent.get()});
      });
}

void NavHelpProxy::showViewForBattle() {
  events().dispatchNamed("BATTLE_VIEW_PAUSE", kNotResumed);
  showNext();
}

void NavHelpProxy::start(double seconds) {
  stop();
  autoClose_ = Director::instance().scheduler().after(lifetime(), seconds, [this] {
    autoClose_ = 0;
    ViewBase* open = view_.get();
    // Forgotten before closing, so that whatever the closing sets off finds no tutorial screen
    // visible.
    forgetView();
    if (open) open->close();
  });
}

void NavHelpProxy::stop() {
  if (autoClose_ != 0) Director::instance().scheduler().cancel(autoClose_);
  autoClose_ = 0;
}

void NavHelpProxy::clearView() {
  forgetView();
}

void NavHelpProxy::callback() {
  if (callback_) callback_();
}

void NavHelpProxy::forgetView() {
  view_.reset();
  isOpen_ = false;
}

}  // namespace hm
