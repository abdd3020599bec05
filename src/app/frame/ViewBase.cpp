/*
 * Builds a screen from its layout file, fits it to the visible area, and shows it either as a
 * scene of its own or as a modal over one. attach() has to come first, since role(), texts() and
 * the like read the application it stores; createUILayer() then fills the panel pointers that the
 * top bar and the backdrop use. Work put off to the next frame is guarded by flags. close() tells
 * the parent, drops the listeners and restores the titles below at once, while the node itself
 * goes a frame later.
 */
#include "app/frame/ViewBase.h"

#include "app/frame/AppBase.h"
#include "app/frame/Widgets.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

constexpr const char* kActivePanel = "activePanel";
constexpr const char* kBackground = "background";
constexpr const char* kTopPanel = "pnlTop";

// A layout may lack the panel or the label; then nothing is set.
void setLabel(Widget* panel, std::string_view name, const std::string& text) {
  if (auto* label = panel ? panel->findOptional<Text>(name) : nullptr) label->setText(text);
}

}  // namespace

ViewBase::ViewBase() = default;
ViewBase::~ViewBase() = default;

void ViewBase::attach(AppBase& app, std::string name, std::string className) {
  app_ = &app;
  name_ = std::move(name);
  className_ = std::move(className);
}

Role& ViewBase::role() const {
  return app_->role();
}
Config& ViewBase::config() const {
  return app_->config();
}
Account& ViewBase::account() const {
  return app_->account();
}
TextTables& ViewBase::texts() const {
  return app_->texts();
}

// ---- Layout ----

bool ViewBase::createUILayer(std::string_view layoutFile) {
  if (uiLayer_) uiLayer_->removeFromParent();
  // Cleared before loading, so that a failed load leaves no pointer to the removed layer.
  uiLayer_ = activePanel_ = topPanel_ = nullptr;
  layoutFile_ = layoutFile;
  Result<std::unique_ptr<Widget>> loaded = LayoutLoader::shared().load(layoutFile);
  if (!loaded) {
    logError("ViewBase", "createUILayer() - load resouce node from file \"" + layoutFile_ +
                             "\" failed: " + loaded.error());
    return false;
  }
  uiLayer_ = addChild(std::move(*loaded));
  activePanel_ = uiLayer_->find<Widget>(kActivePanel);
  setLabelText(*uiLayer_);
  fitToVisibleArea();
  Director::instance().events().on<VisibleAreaChanged>(
      lifetime(), [this](const VisibleAreaChanged&) { fitToVisibleArea(); });
  return true;
}

// The layout fills the visible screen; a full-screen background keeps its shape and
// covers the height.
void ViewBase::fitToVisibleArea() {
  const Size visible = Director::instance().visibleSize();
  setContentSize(visible);
  uiLayer_->setContentSize(visible);
  uiLayer_->applyLayout();
  activePanel_->setContentSize(visible);
  if (Node* background = activePanel_->child(kBackground);
      background && background->contentSize().height > 0) {
    // A background 640 high on a screen 960 high is scaled by 1.5; the height test above avoids a
    // division by zero.
    background->setScale(visible.height / background->contentSize().height);
  }
  // The panel's size was set after applyLayout(), so its children have to be placed again.
  activePanel_->layoutChildren();
}

void ViewBase::updateUILanguage() {
  if (uiLayer_) setLabelText(*uiLayer_);
}

void ViewBase::setLabelText(Node& widget) {
  // Nested widgets are looked up by screen class and own name alone, so two of the same name in
  // different panels get the same text.
  for (const auto& child : widget.children()) {
    if (child->childCount() > 0) setLabelText(*child);
    if (const std::string* text = texts().uiText(className_, child->name())) {
      widgets::setFixedText(*child, *text);
    }
  }
}

// Without a layout, callers get an empty widget that is in no scene; it is made once and kept, so
// repeated calls return the same one.
Widget& ViewBase::panelOrStandIn() {
  if (activePanel_) return *activePanel_;
  if (!standIn_) standIn_ = std::make_unique<Widget>();
  return *standIn_;
}

void ViewBase::onTap(std::string_view widgetName, std::function<void()> fn) {
  onTap(*widget(widgetName), std::move(fn));
}

void ViewBase::onTap(Node& widget, std::function<void()> fn) {
  widgets::onTap(widget, std::move(fn));
}

// ---- Top bar ----

void ViewBase::initTopPanel() {
  topPanel_ = activePanel_ ? activePanel_->findOptional<Widget>(kTopPanel) : nullptr;
  if (!topPanel_) return;
  struct Currency {
    const char* label;
    const char* button;
    const char* screen;
  };
  const Currency currencies[] = {{"lblGold", "btn_add_gold", "buyGoldView"},
                                 {"lblStone", "btn_add_diamond", "ChargeView"},
                                 {"lblStamina", "btn_add_stamina", "buyStaminaView"}};
  for (const Currency& currency : currencies) {
    if (!topPanel_->findOptional(currency.label)) continue;  // a buy button needs its label
    if (Widget* button = topPanel_->findOptional(currency.button)) {
      // A copy, because the handler outlives the local table.
      std::string screen = currency.screen;
      onTap(*button, [this, screen] { app().showModal(screen); });
    }
  }
  listen(role(), [this](const RoleGoldChanged&) { refreshTopPanel(); });
  listen(role(), [this](const RoleStoneChanged&) { refreshTopPanel(); });
  listen(role(), [this](const RoleActionPointChanged&) { refreshTopPanel(); });
  if (Widget* close = topPanel_->findOptional("btnClose")) {
    onTap(*close, [this] { this->close(); });
  }
  if (Widget* chat = topPanel_->findOptional("btn_chatroom")) {
    onTap(*chat, [this] { app().showModal("ChatroomView"); });
  }
  // The events tell only of later changes, so the first values are set here.
  refreshTopPanel();
}

void ViewBase::refreshTopPanel() {
  setLabel(topPanel_, "lblGold", std::to_string(role().getGold()));
  setLabel(topPanel_, "lblStone", std::to_string(role().getStone()));
  // The cap grows by one per level: a base of 100 at level 20 with 35 points left shows "35/120".
  const int64_t cap = config().maxActionPoint() + role().getLevel();
  setLabel(topPanel_, "lblStamina", std::to_string(role().getAP()) + "/" + std::to_string(cap));
}

// ---- Showing ----

ViewBase* ViewBase::showWithScene(std::unique_ptr<ViewBase> view, const SceneOptions& options,
                                  const std::function<void()>& deliver) {
  // Taken before the move; from addChild() on the scene owns the view.
  ViewBase* self = view.get();
  self->setVisible(true);
  auto scene = std::make_unique<Scene>();
  scene->setName(self->name_);
  scene->addChild(std::move(view));
  self->scene_ = scene.get();
  Director::instance().replaceScene(std::move(scene), options.transition, options.seconds);
  if (deliver) deliver();
  self->app().announceGuideEvent("VIEW_OPEN", {{"viewName", self->name_}});
  if (self->app().isLogin() && !self->marqueeArmed_) {
    self->marqueeArmed_ = true;
    self->nextFrame([self] {
      self->marqueeArmed_ = false;
      self->app().showMarquee();
    });
  }
  return self;
}

ViewBase* ViewBase::showWithModal(const ModalOptions& options, std::function<void()> deliver,
                                  std::unique_ptr<ViewBase> self) {
  Node* target = Director::instance().scene();
  if (ViewBase* parent = options.parent) {
    parentView_ = parent;
    if (Scene* parentScene = parent->scene()) target = parentScene;
    parent->onOpenModal(*this);
  }
  if (activePanel_) widgets::setBackdrop(*activePanel_, options.opacity);
  if (options.zorder) setLocalZ(*options.zorder);
  app().announceGuideEvent("VIEW_OPEN", {{"viewName", name_}});
  // When self is passed, both steps run before the view joins the scene, so onInitUI() cannot
  // count on a parent node here. Deferred, they run a frame later, once the view is in place.
  if (!options.deferred) {
    onInitUI();
    if (deliver) deliver();
  } else if (!deferredArmed_) {
    // Keeps a second deferred show in the same frame from running onInitUI() twice.
    deferredArmed_ = true;
    nextFrame([this, deliver = std::move(deliver)] {
      deferredArmed_ = false;
      onInitUI();
      if (deliver) deliver();
      closeLoadingView();
    });
  }
  if (self) {
    if (!target) return nullptr;  // no scene runs: the screen goes with `self`
    target->addChild(std::move(self));
  }
  // Over a see-through background the dialogs below would read as clearly as this one's
  // title: only the top title reads.
  constexpr uint8_t kSeeThrough = 128;
  // An alpha of 127 counts as see-through, 128 does not.
  const bool seeThrough = !options.opacity.solid || options.opacity.alpha < kSeeThrough;
  if (seeThrough && target && !DialogTitles::of(*this).empty()) {
    titlesUnder_.fadeUnder(*this, *target);
  }
  if (options.deferred) {
    // Hides the screen while onInitUI() is still to run; the deferred step closes it.
    loadingView_ = app().showModal("LoadingView", {}, {.opacity = kOpaqueBackdrop, .parent = this});
  }
  return this;
}

void ViewBase::close() {
  titlesUnder_.restore();
  app().removeView(*this);
  onModalClose();
  if (ViewBase* parent = parentView_.get()) parent->onCloseModal(*this);
  // A second close() must not queue another removal. The node waits a frame because close() may be
  // running inside the tap handler of its own btnClose, which removal could destroy.
  if (!closing_) {
    closing_ = true;
    nextFrame([this] { removeFromParent(); });
  }
  app().announceGuideEvent("VIEW_CLOSE", {{"viewName", name_}});
  // A closed screen hears nothing more.
  listeners_.reset();
  held_.clear();
  // Moved out first, so a callback that closes the screen again or adds another cannot disturb
  // this loop. The clear() is needed because a moved-from container's content is unspecified.
  auto closed = std::move(onClosed_);
  onClosed_.clear();
  for (auto& fn : closed) fn();
}

void ViewBase::showLoadingView(std::string text) {
  // A layer already open stays, with the text it has.
  if (loadingView_) return;
  loadingView_ = app().showModal("LoadingView", {{"text", std::move(text)}},
                                 {.opacity = kTransparentBackdrop, .parent = this});
}

void ViewBase::closeLoadingView() {
  if (ViewBase* loading = loadingView_.get()) loading->close();
  loadingView_.reset();
}

}  // namespace hm
