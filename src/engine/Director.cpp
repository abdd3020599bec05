/*
 * Owns the window or offscreen surface, the SDL renderer, the caches and the running scene, and
 * drives them frame by frame. run calls step, and step calls advanceFrame, which takes input,
 * ticks the scheduler and the scene, swaps in a queued scene and draws if something changed.
 * updateFit derives the one transform between world points and pixels that drawing and input both
 * use. Touches go to the nodes under them, topmost first, and those that claim a touch at its
 * start receive the rest of it.
 */
#include "engine/Director.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFrame.h"
#include "engine/skeleton/RigLibrary.h"
#include "engine/text/FontCache.h"
#include "engine/text/RenderedTexts.h"

namespace hm {
namespace {

constexpr float kWidthRuleAspect = 1.34f;  // at or below this aspect the width fills the screen
constexpr Color kClearColor{24, 18, 14, 255};
// Drawn texts kept for reuse: a few screens' worth of words, at most 4 MiB of pixels.
constexpr size_t kRememberedTexts = 768;
constexpr size_t kRememberedTextPixels = size_t{1024} * 1024;
// Pictures no node draws any more, kept for the screens opened again (the hub's panorama alone
// is six million pixels): at most 32 MiB, looked over at every scene change and every five
// seconds.
constexpr size_t kKeptUnusedPixels = size_t{8} * 1024 * 1024;
constexpr uint64_t kTrimEveryFrames = 150;
// Pictures, drawn texts and rigs nobody shows are kept this long after they were last asked
// for: a screen opened again within the time opens warm, while what the player met once (a
// loading screen's hero, a clock's past seconds) goes, so that a long session's level follows
// what it shows now.
constexpr double kKeptUnusedSeconds = 90;

std::unique_ptr<Director>& current() {
  static std::unique_ptr<Director> director;
  return director;
}

}  // namespace

Director& Director::create(const DirectorOptions& options) {
  // The old Director is torn down, with its SDL libraries shut, before the new one opens them
  // again.
  destroy();
  current().reset(new Director(options));  // the constructor is private to keep one Director
  if (!current()->open())
    logError("director", std::string("cannot open the screen: ") + SDL_GetError());
  return *current();
}

// Needs a live Director: before create and after destroy there is nothing to refer to, which
// exists tells.
Director& Director::instance() {
  return *current();
}

bool Director::exists() {
  return current() != nullptr;
}

void Director::destroy() {
  current().reset();
}

Director::Director(const DirectorOptions& options) : options_(options) {}

Director::~Director() {
  // Scenes hold textures and fonts: let them go first.
  if (scene_) scene_->exitTree();
  scene_.reset();
  nextScene_.reset();
  // Carries out queued node removals while the caches and the renderer still exist.
  SceneFrame::settle();
  // Textures belong to the SDL renderer, so the caches go before it, and the renderer goes before
  // the surface or window it draws into. Fonts must be closed before TTF_Quit.
  renderedTexts_.reset();
  textures_.reset();
  fonts_.reset();
  renderer_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Stops at the first failure that leaves nothing to draw with; what was made until then stays in
// the members for the destructor to release.
bool Director::open() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Stops SDL from making finger events out of mouse events, which would deliver one click twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // Offscreen there is no window and no video subsystem: a software renderer draws into a plain
  // surface.
  if (options_.offscreen) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, 480, 320);
    if (!options_.software)
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Reached with no renderer either because software was asked for or because the accelerated
    // one could not be made.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdlRenderer_) return false;
  SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Missing fonts are logged but do not stop the opening.
  if (TTF_Init() != 0) logError("director", std::string("fonts unavailable: ") + TTF_GetError());
  renderer_ = std::make_unique<Renderer>(sdlRenderer_);
  textures_ = std::make_unique<TextureCache>(sdlRenderer_, paths_);
  fonts_ = std::make_unique<FontCache>();
  renderedTexts_ = std::make_unique<RenderedTexts>(kRememberedTexts, kRememberedTextPixels);
  // Comes last, so that the renderer and the texture cache receive the first scale.
  updateFit();
  return true;
}

void Director::updateFit() {
  // Offscreen, the surface's size, or the target's since the last resize.
  int w = options_.width;
  int h = options_.height;
  if (!surface_ && sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  // At least one pixel each way, since both sizes are divided by below.
  w = std::max(w, 1);
  h = std::max(h, 1);
  pixelWidth_ = w;
  pixelHeight_ = h;
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  Size visible;
  // A 1200 by 1000 screen (1.2) fits the design width and shows more or less height; a 1600 by
  // 1000 one (1.6) fits the design height and varies the width.
  if (aspect <= kWidthRuleAspect) {
    pixelsPerPoint_ = w / kDesignSize.width;
    visible = {kDesignSize.width, h / pixelsPerPoint_};
  } else {
    pixelsPerPoint_ = h / kDesignSize.height;
    visible = {w / pixelsPerPoint_, kDesignSize.height};
  }
  // World y grows upwards from the bottom edge, pixel y downwards from the top. At 2 pixels per
  // point and a height of 640, world (10, 20) lands on pixel (20, 600).
  designToPixels_ = Affine::translation(0, static_cast<float>(h)) *
                    Affine::scaling(pixelsPerPoint_, -pixelsPerPoint_);
  if (renderer_) renderer_->setView(designToPixels_, pixelsPerPoint_);
  if (textures_) textures_->setPixelsPerPoint(pixelsPerPoint_);
  forceRedraw_ = true;
  // Enlarging the screen at the same aspect changes the scale but not the visible area, so no one
  // is told. visible_ is stored first, so listeners already read the new size.
  if (!(visible == visible_)) {
    visible_ = visible;
    if (scene_) scene_->setContentSize(visible_);
    events_.dispatch(VisibleAreaChanged{visible_});
  }
}

void Director::resizeOffscreen(int width, int height) {
  if (!surface_) {
    if (window_) SDL_SetWindowSize(window_, width, height);
    updateFit();
    return;
  }
  // The software renderer draws into the surface it was made with, and its textures die with
  // it. A new size is therefore a target texture of that size on the same renderer: every
  // picture, drawn text and font the scene and the caches hold stays valid.
  SDL_Texture* target = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  // On failure the earlier target, size and fit stay as they were.
  if (!target || SDL_SetRenderTarget(sdlRenderer_, target) != 0) {
    logError("director", std::string("cannot resize the offscreen surface: ") + SDL_GetError());
    if (target) SDL_DestroyTexture(target);
    return;
  }
  // The new target is already bound here, so the old one is no longer being drawn into.
  if (target_) SDL_DestroyTexture(target_);
  target_ = target;
  // updateFit reads the offscreen size from options_, so these are set before the call.
  options_.width = width;
  options_.height = height;
  updateFit();
}

// Expects pixels of the renderer's output, not window coordinates; handleEvent converts those
// first.
Vec2 Director::windowToWorld(Vec2 pixels) const {
  return designToPixels_.inverse().apply(pixels);
}

Vec2 Director::worldToWindow(Vec2 world) const {
  return designToPixels_.apply(world);
}

// ---- Scenes ----

void Director::replaceScene(std::unique_ptr<Scene> scene, SceneTransition transition,
                            double seconds) {
  // Only queues the scene. The swap comes later in advanceFrame, after the tick, so a scene can
  // ask for its own replacement while it runs. A second call before the swap drops the first
  // scene.
  nextScene_ = std::move(scene);
  transition_ = transition;
  // At least 0.01 seconds for a real transition, so that zero keeps meaning none.
  transitionSeconds_ = transition == SceneTransition::None ? 0 : std::max(0.01, seconds);
}

void Director::swapScenes() {
  if (!nextScene_) return;
  if (scene_) {
    // The old scene hears both exit hooks while it is still whole; the move below then destroys
    // it.
    scene_->onExitTransitionStart();
    scene_->exitTree();
  }
  scene_ = std::move(nextScene_);
  SceneFrame::settle();  // removals queued by the old scene's exit hooks
  // Runs after the old scene is gone, so that what it alone was using can count as unused.
  trimCaches();
  // Sized before it enters the tree, so its enter hooks can already lay out against the visible
  // area.
  scene_->setContentSize(visible_);
  scene_->enterTree();
  transitionLeft_ = transitionSeconds_;
  // Without a transition the finish hook runs at once; otherwise advanceFrame calls it when the
  // countdown ends.
  if (transitionLeft_ <= 0) scene_->onEnterTransitionFinish();
  forceRedraw_ = true;
}

void Director::trimCaches() {
  textures_->trimUnused(kKeptUnusedPixels, kKeptUnusedSeconds);
  renderedTexts_->forgetUnseen(kKeptUnusedSeconds);
  RigLibrary::shared().forgetUnseen(kKeptUnusedSeconds);
}

// ---- Frames ----

void Director::step() {
  if (!frameWatcherOwner_.alive()) {
    advanceFrame();
    return;
  }
  // A copy, so that a watcher may replace itself from inside its own call.
  const FrameWatcher watcher = frameWatcher_;
  // The owner is copied along with the watcher, so the end of the frame goes to the one that heard
  // its beginning, and to nobody if that owner died meanwhile.
  const LifetimeWatch owner = frameWatcherOwner_;
  if (watcher.began) watcher.began();
  const uint64_t drawnBefore = drawn_;
  advanceFrame();
  // Tells the watcher whether this frame was really drawn, by comparing the draw count.
  if (owner.alive() && watcher.ended) watcher.ended(drawn_ > drawnBefore);
}

// There is one watcher at a time: a new one replaces the last, and it falls silent when its
// owner's lifetime ends.
void Director::watchFrames(const Lifetime& owner, FrameWatcher watcher) {
  frameWatcher_ = std::move(watcher);
  frameWatcherOwner_ = LifetimeWatch(owner);
}

void Director::advanceFrame() {
  ++frames_;
  // Time is counted in frames, not read from a clock, so a slow frame still advances the game and
  // the age of cached items by one fixed step.
  const double now = static_cast<double>(frames_) * kFrameSeconds;
  textures_->setNow(now);
  renderedTexts_->setNow(now);
  RigLibrary::shared().setNow(now);
  // Offscreen no SDL events are read; input comes through the inject calls.
  if (!surface_) pollEvents();
  scheduler_.advance(kFrameSeconds);
  if (scene_) scene_->tick(kFrameSeconds);
  // Removals queued during the tick are carried out before a scene swap or a draw can meet those
  // nodes.
  SceneFrame::settle();
  swapScenes();
  if (frames_ % kTrimEveryFrames == 0) trimCaches();
  if (transitionLeft_ > 0) {
    transitionLeft_ -= kFrameSeconds;
    // The fade changes on every frame even when no node does, so it has to force the drawing.
    forceRedraw_ = true;
    if (transitionLeft_ <= 0 && scene_) scene_->onEnterTransitionFinish();
  }
  // With drawEvery_ at 3, frames 3, 6 and 9 may draw; 0 turns drawing off here. Leaving before
  // takeDirty keeps the change pending.
  if (drawEvery_ == 0 || frames_ % drawEvery_ != 0) return;  // a change waits for its turn
  // Taken before the test rather than inside it, where a forced redraw would skip the call and
  // leave the mark for a second draw.
  const bool changed = SceneFrame::takeDirty();
  if (changed || forceRedraw_) render();
}

void Director::forceRedraw() {
  forceRedraw_ = true;
}

void Director::run() {
  const Uint64 frameMs = static_cast<Uint64>(kFrameSeconds * 1000);
  Uint64 next = SDL_GetTicks64();
  paced_ = true;
  while (!quitting_) {
    step();
    // The deadline moves on from the last deadline, not from now, so a frame that ran late
    // shortens the next waits and the pace evens out.
    next += frameMs;
    const Uint64 now = SDL_GetTicks64();
    if (next > now) {
      SDL_Delay(static_cast<Uint32>(next - now));
    } else if (now - next > 10 * frameMs) {
      next = now;  // fell far behind (a stall): do not race to catch up
    }
  }
  paced_ = false;
}

void Director::render() {
  // Cleared before drawing, so a request made while the scene is being visited holds for the next
  // frame.
  forceRedraw_ = false;
  ++drawn_;
  renderer_->setView(designToPixels_, pixelsPerPoint_);
  renderer_->clear(kClearColor);
  if (scene_) scene_->visit(*renderer_, DrawState{Affine(), Color::white()});
  if (transitionLeft_ > 0 && transitionSeconds_ > 0) {
    // A black cover over the new scene that thins as time runs out: opaque at the start, 127 with
    // half the time left.
    const auto alpha =
        static_cast<uint8_t>(255 * std::clamp(transitionLeft_ / transitionSeconds_, 0.0, 1.0));
    renderer_->fillRect({0, 0, visible_.width, visible_.height}, Affine(), {0, 0, 0, alpha});
  }
  renderer_->present();
}

bool Director::screenshot(const std::filesystem::path& file) {
  // Draws afresh, so the picture shows the present state even if no frame was due. It also raises
  // the drawn count.
  render();
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  std::error_code ec;
  // The error code keeps a failed directory from throwing; the save then fails and the result is
  // false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Nothing is written if reading the pixels failed; the surface is freed either way.
  ok = ok && IMG_SavePNG(shot, file.c_str()) == 0;
  SDL_FreeSurface(shot);
  return ok;
}

// ---- Input ----

void Director::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

void Director::handleEvent(const SDL_Event& event) {
  // Mouse positions come in window coordinates, which on a high-density screen are coarser than
  // pixels: in a window 800 wide with 1600 pixels, x 100 becomes 200.
  auto toPixels = [this](int x, int y) {
    int ww = pixelWidth_;
    int wh = pixelHeight_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return Vec2{x * static_cast<float>(pixelWidth_) / std::max(1, ww),
                y * static_cast<float>(pixelHeight_) / std::max(1, wh)};
  };
  switch (event.type) {
    case SDL_QUIT:
      quitting_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESIZED) {
        updateFit();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        forceRedraw_ = true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes out of touches are ignored, because the finger events below
      // already deliver them.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        injectTouch(TouchPhase::Began, toPixels(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // Movement counts only while the button is held; hovering sends no touch.
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        injectTouch(TouchPhase::Moved, toPixels(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        injectTouch(TouchPhase::Ended, toPixels(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0;
      int y = 0;
      // The cursor position is asked for separately and scaled like a click.
      SDL_GetMouseState(&x, &y);
      injectWheel(toPixels(x, y), event.wheel.preciseY);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      // SDL gives finger positions as fractions of the window, so they are scaled by the pixel
      // size directly, without toPixels. A finger id of 2005 becomes 6.
      injectTouch(phase, {event.tfinger.x * pixelWidth_, event.tfinger.y * pixelHeight_},
                  static_cast<int>(event.tfinger.fingerId % 1000) + 1);
      break;
    }
    case SDL_TEXTINPUT:
      if (textInput_) textInput_->insertText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      if (textInput_) textInput_->setComposition(event.edit.text, event.edit.start);
      break;
    case SDL_KEYDOWN:
      // While a text client is set, keys serve the editing and KEY_BACK is not sent.
      if (!textInput_) {
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
          events_.dispatchNamed("KEY_BACK");
        }
        break;
      }
      if (event.key.keysym.sym == SDLK_BACKSPACE) {
        textInput_->deleteBackward();
      } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        textInput_->submit();
      } else if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
        if (char* clip = SDL_GetClipboardText()) {
          textInput_->insertText(clip);
          // The clipboard text is SDL's allocation and must be returned through SDL_free.
          SDL_free(clip);
        }
      }
      break;
    default:
      break;
  }
}

// The client is not owned, so it has to be cleared with null before it goes away. Offscreen it is
// only remembered, and text reaches it through injectText.
void Director::setTextInput(TextInputClient* client) {
  textInput_ = client;
  if (!window_) return;
  if (client) {
    const Rect area = client->inputArea();
    // World y points up, so the area's top left and bottom right corners are converted, which
    // makes the pixel width and height come out positive.
    const Vec2 a = worldToWindow({area.x, area.top()});
    const Vec2 b = worldToWindow({area.right(), area.y});
    SDL_Rect rect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                  static_cast<int>(b.y - a.y)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void Director::injectText(const std::string& utf8) {
  if (textInput_) textInput_->insertText(utf8);
}

// Lists the touchable nodes under the point in reverse drawing order, topmost first: children at z
// 0 and above from last to first, then the node itself, then children below 0. Children listed as
// -1, 0, 2 are visited as 2, 0, the node, -1. An invisible node hides its whole subtree.
std::vector<Node*> Director::nodesAt(Vec2 world) const {
  std::vector<Node*> out;
  if (!scene_) return out;
  // Clipping containers hide what lies outside them from touches as well as from sight.
  std::function<void(Node*, bool)> walk = [&](Node* node, bool clipped) {
    if (!node->visible()) return;
    // Clipping applies to what is inside the container, not to the container itself, and once set
    // it holds for all deeper levels.
    const bool clipsHere = node->clipsChildren() && !node->hitTest(world);
    const bool childClipped = clipped || clipsHere;
    const auto& children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if ((*it)->localZ() >= 0) walk(it->get(), childClipped);
    }
    if (!clipped) {
      TouchHandler* handler = node->touchHandler();
      if (handler && handler->enabled && node->hitTest(world)) out.push_back(node);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if ((*it)->localZ() < 0) walk(it->get(), childClipped);
    }
  };
  walk(scene_.get(), false);
  return out;
}

// A handler with neither wouldClaim nor began counts as claiming, the same default routeTouch
// uses. Where only began exists it is really run, with whatever effects it has.
Node* Director::touchTargetAt(Vec2 world) const {
  for (Node* node : nodesAt(world)) {
    TouchHandler* handler = node->touchHandler();
    Touch probe;
    probe.world = probe.startWorld = probe.previousWorld = world;
    // The first node that would claim it; a began handler decides for itself.
    if (handler->wouldClaim) {
      if (handler->wouldClaim(probe)) return node;
    } else if (!handler->began || handler->began(probe)) {
      return node;
    }
  }
  return nullptr;
}

void Director::injectTouch(TouchPhase phase, Vec2 windowPixels, int finger) {
  routeTouch(phase, windowToWorld(windowPixels), finger);
}

void Director::injectWheel(Vec2 windowPixels, float lines) {
  const Vec2 world = windowToWorld(windowPixels);
  std::vector<Node*> nodes;
  if (!scene_) return;
  std::function<void(Node*)> walk = [&](Node* node) {
    if (!node->visible()) return;
    const auto& children = node->children();
    // Children are listed before their parent, so an inner scroller is offered the wheel before
    // the one around it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) walk(it->get());
    TouchHandler* handler = node->touchHandler();
    if (handler && handler->enabled && handler->wheel && node->hitTest(world))
      nodes.push_back(node);
  };
  walk(scene_.get());
  for (Node* node : nodes) {
    // The first handler that returns true keeps the wheel; the rest do not hear it.
    if (node->touchHandler()->wheel(lines)) break;
  }
}

void Director::routeTouch(TouchPhase phase, Vec2 world, int finger) {
  if (phase == TouchPhase::Began) {
    // Drops what is left of an earlier touch by the same finger, so a finger has at most one
    // active touch.
    std::erase_if(touches_, [finger](const ActiveTouch& t) { return t.finger == finger; });
    ActiveTouch active{finger, world, world, {}};
    Touch touch{finger, phase, world, world, world};
    for (Node* node : nodesAt(world)) {
      TouchHandler* handler = node->touchHandler();
      if (!handler || !handler->enabled) continue;
      const LifetimeWatch watch(node->lifetime());
      const bool claims = !handler->began || handler->began(touch);
      // The began handler may have destroyed its own node. The handler pointer is then dead and
      // the rest of the list may be too, so the search ends here.
      if (!watch.alive()) break;
      if (!claims) continue;
      active.claimed.emplace_back(node, watch);
      // Without swallow the nodes beneath are asked as well, so several can claim one touch.
      if (handler->swallow) break;
    }
    // A touch nobody claimed is not kept, and its later moves and end return early below.
    if (!active.claimed.empty()) touches_.push_back(std::move(active));
    forceRedraw_ = true;
    return;
  }
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [finger](const ActiveTouch& t) { return t.finger == finger; });
  if (it == touches_.end()) return;
  Touch touch{finger, phase, world, it->start, it->previous};
  it->previous = world;
  // The claims are copied and a finished touch erased before a handler runs, because a handler may
  // start or end touches and so invalidate the iterator.
  const auto claimed = it->claimed;
  if (phase != TouchPhase::Moved) touches_.erase(it);
  for (const auto& [node, watch] : claimed) {
    // A node destroyed since the touch began is passed over; the other claimers still hear it.
    if (!watch.alive()) continue;
    TouchHandler* handler = node->touchHandler();
    if (!handler) continue;
    // A node hidden or disabled in mid-touch hears the touch as cancelled.
    const bool usable = handler->enabled && node->visibleInTree() && !node->removalPending();
    // For an unusable node an end turns into a cancel, while a move stays a move and is dropped at
    // the call below. The claim lasts until the finger lifts, so a node that becomes usable again
    // hears later moves.
    const TouchPhase effective =
        (!usable && phase != TouchPhase::Moved) ? TouchPhase::Cancelled : phase;
    touch.phase = effective;
    const auto& fn = effective == TouchPhase::Moved   ? handler->moved
                     : effective == TouchPhase::Ended ? handler->ended
                                                      : handler->cancelled;
    if (fn && (usable || effective == TouchPhase::Cancelled)) fn(touch);
  }
  forceRedraw_ = true;
}

}  // namespace hm
