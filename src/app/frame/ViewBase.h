#pragma once
// The base of every screen. A screen loads one layout, finds its widgets by name under
// "activePanel", takes their fixed texts from the `ui` table under its class name, and is
// shown either as a new scene or as a modal layer over the running scene. It receives its
// opening data in `update`, tells the tutorial service when it opens and closes, and leaves
// the tree on the frame after `close`:
//
//   void NoticeView::onCreate() {
//     createUILayer("layouts/login/noticeView.xml");
//     onTap("btnClose", [this] {
//       app().showModal("RealmView", {}, {.opacity = kNoBackdrop});
//       close();
//     });
//     listen(notices_, [this](const NoticeArrived& notice) { showText(notice.content); });
//   }
//
// Listeners registered with `listen` and the fresh services they listen on belong to the
// screen: a closed screen hears nothing more, whatever held the service.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "app/models/Account.h"

#include "app/frame/DialogTitles.h"
#include "app/frame/ModalOptions.h"
#include "app/frame/WeakNode.h"
#include "base/Events.h"
#include "base/Lifetime.h"
#include "base/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace hm {

class AppBase;
class Config;
class ProxyBase;
class Role;
class TextTables;

namespace detail {
// The event type a listener takes: F is callable with `const E&`.
template <class F>
struct ListenerArg : ListenerArg<decltype(&F::operator())> {};
template <class C, class R, class A>
struct ListenerArg<R (C::*)(A) const> {
  using type = std::decay_t<A>;
};
template <class C, class R, class A>
struct ListenerArg<R (C::*)(A)> {
  using type = std::decay_t<A>;
};
}  // namespace detail

class ViewBase : public Node {
 public:
  ViewBase();
  ~ViewBase() override;

  AppBase& app() const { return *app_; }
  // The name the screen was created under (a class name, or "activity/" and a class name).
  const std::string& getName() const { return name_; }
  // The class name, which keys the screen's `ui` texts.
  const std::string& className() const { return className_; }
  // The layout the screen loaded, as given to `createUILayer`; empty before it loads one.
  const std::string& layoutFile() const { return layoutFile_; }

  // ---- Hooks ----
  virtual void onCreate() {}
  // Fills the widgets; runs before `update` each time the screen is shown as a modal layer.
  virtual void onInitUI() {}
  virtual void update(const Value& /*data*/) {}
  virtual void onModalClose() {}
  // On a parent screen, when a dialog opened with it as parent opens or closes.
  virtual void onOpenModal(ViewBase& /*dialog*/) {}
  virtual void onCloseModal(ViewBase& /*dialog*/) {}

  // ---- Layout ----
  // Loads and installs the layout, fitted to the visible screen, with its `ui` texts.
  bool createUILayer(std::string_view layoutFile);
  // Applies the `ui` texts to the whole layout again (after a language switch).
  void updateUILanguage();
  // Applies the `ui` texts to the subtree of one widget.
  void setLabelText(Node& widget);
  Widget* activePanel() const { return activePanel_; }
  // A widget under "activePanel" by name. A missing one (or one of another kind) is an error
  // that names the layout and the widget; the caller then gets a detached stand-in.
  template <class W = Widget>
  W* widget(std::string_view name) {
    return panelOrStandIn().find<W>(name);
  }
  // The same without the error, for widgets a layout may leave out.
  template <class W = Widget>
  W* optionalWidget(std::string_view name) const {
    return activePanel_ ? activePanel_->findOptional<W>(name) : nullptr;
  }
  // Runs `fn` when a touch on the widget ends on it.
  void onTap(std::string_view widgetName, std::function<void()> fn);
  void onTap(Node& widget, std::function<void()> fn);

  // ---- Closing ----
  // Forgets the screen, tells its parent and the tutorial, and removes it on the next frame.
  void close();
  bool closing() const { return closing_; }
  // Runs `fn` once the screen has closed.
  void onClosed(std::function<void()> fn) { onClosed_.push_back(std::move(fn)); }
  void showLoadingView(std::string text = {});
  void closeLoadingView();

  // ---- Listening ----
  // Listens on a service, `Role`, `Config` or any owner of an EventHub, for the event type
  // the listener takes. A service passed by shared pointer is kept for as long as the screen.
  template <class Source, class F>
  requires requires(Source& s) { s.events(); }
  void listen(Source& source, F&& fn) {
    using E = typename detail::ListenerArg<std::decay_t<F>>::type;
    source.events().template on<E>(listeners_, std::forward<F>(fn));
  }
  template <class P, class F>
  void listen(const std::shared_ptr<P>& service, F&& fn) {
    held_.push_back(service);
    listen(*service, std::forward<F>(fn));
  }
  template <class Source, class F>
  requires requires(Source& s) { s.events(); }
  void listenNamed(Source& source, std::string_view event, F&& fn) {
    source.events().onNamed(listeners_, event, std::forward<F>(fn));
  }
  // Keeps a service alive while the screen is open.
  void hold(std::shared_ptr<ProxyBase> service) { held_.push_back(std::move(service)); }

  // The shared state, for brevity in screens.
  Role& role() const;
  Config& config() const;
  Account& account() const;
  TextTables& texts() const;

 protected:
  void initTopPanel();
  void refreshTopPanel();
  Scene* scene() const { return scene_.get(); }
  ViewBase* parentView() const { return parentView_.get(); }

 private:
  friend class AppBase;
  void attach(AppBase& app, std::string name, std::string className);
  // Shows the screen as a new scene that takes it over; `deliver` hands it its opening data.
  static ViewBase* showWithScene(std::unique_ptr<ViewBase> view, const SceneOptions& options,
                                 const std::function<void()>& deliver);
  // Shows the screen as a modal layer. `self` is this screen when nothing holds it yet: it
  // then joins the target scene (and is dropped when no scene runs).
  ViewBase* showWithModal(const ModalOptions& options, std::function<void()> deliver,
                          std::unique_ptr<ViewBase> self);
  Widget& panelOrStandIn();
  void fitToVisibleArea();

  AppBase* app_ = nullptr;
  std::string name_;
  std::string className_;
  std::string layoutFile_;
  Widget* uiLayer_ = nullptr;
  Widget* activePanel_ = nullptr;
  Widget* topPanel_ = nullptr;
  std::unique_ptr<Widget> standIn_;
  WeakNode<Scene> scene_;
  WeakNode<ViewBase> parentView_;
  WeakNode<ViewBase> loadingView_;
  DialogTitles titlesUnder_;  // of the dialogs this one shows over without darkening them
  bool closing_ = false;
  bool deferredArmed_ = false;
  bool marqueeArmed_ = false;
  std::vector<std::function<void()>> onClosed_;
  std::vector<std::shared_ptr<ProxyBase>> held_;
  Lifetime listeners_;
};

}  // namespace hm
