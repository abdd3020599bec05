#pragma once
// The Director owns the window (or an offscreen surface), runs fixed 1/30 s frames, routes
// touches, shows one scene at a time and draws only frames that changed.
//
// The design area is 960 × 640 points. The design height fills the window and the visible
// width follows its shape, except on screens of aspect 1.34 or less (4:3), where the design
// width fills the window and the visible height follows.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/Events.h"
#include "base/Scheduler.h"
#include "base/SearchPaths.h"
#include "engine/Geometry.h"
#include "engine/input/Touch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace hm {

class FontCache;
class RenderedTexts;
class Node;
class Renderer;
class Scene;
class TextureCache;

struct DirectorOptions {
  std::string title = "Hearthmarch";
  int width = 960;  // window pixels
  int height = 640;
  // Draws into memory with the software renderer: no display needed (tests, shots, bench).
  bool offscreen = false;
  // The software renderer even with a window.
  bool software = false;
};

// Announced when the visible design area changes (the window was resized).
struct VisibleAreaChanged {
  static constexpr const char* kName = "VISIBLE_AREA_CHANGED";
  Size visible;
};

// Keys and text that reach the focused text field.
class TextInputClient {
 public:
  virtual ~TextInputClient() = default;
  virtual void insertText(const std::string& utf8) = 0;
  // Text being composed by an input method, shown but not yet committed.
  virtual void setComposition(const std::string& utf8, int cursor) = 0;
  virtual void deleteBackward() = 0;
  virtual void submit() = 0;
  // The area to keep clear of the input method's window, in world points.
  virtual Rect inputArea() const = 0;
};

enum class SceneTransition { None, Fade };

// Told as each frame begins and as it ends, and whether it was drawn: for tools that account
// for where the time of a stretch of frames went, as the bench does for a screen's opening.
struct FrameWatcher {
  std::function<void()> began;
  std::function<void(bool drawn)> ended;
};

class Director {
 public:
  static constexpr double kFrameSeconds = 1.0 / 30;
  static constexpr Size kDesignSize{960, 640};

  // There is one Director at a time; create() replaces any earlier one.
  static Director& create(const DirectorOptions& options);
  static Director& instance();
  static bool exists();
  static void destroy();
  ~Director();

  // ---- Scenes ----
  // The scene takes over at the end of the frame; the old one exits then.
  void replaceScene(std::unique_ptr<Scene> scene,
                    SceneTransition transition = SceneTransition::None, double seconds = 0.3);
  Scene* scene() const { return scene_.get(); }

  // ---- Frames ----
  // One frame: input, timers, actions, removals, scene change, and drawing when changed.
  void step();
  // Runs frames at 30 a second, sleeping between them, until quit() or the window closes.
  void run();
  // Whether run() paces the frames to the clock; frames stepped one by one (tests, shots)
  // come as fast as the machine allows.
  bool paced() const { return paced_; }
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }
  uint64_t frameCount() const { return frames_; }
  // Frames drawn (not skipped because nothing changed).
  uint64_t drawnFrames() const { return drawn_; }
  void forceRedraw();
  // Draws a changed frame only on every n-th frame (0: never), for long unattended runs that
  // need the game's state and not its pictures; 1, the default, draws every changed frame.
  void setDrawEvery(uint64_t frames) { drawEvery_ = frames; }
  // One watcher at a time, replacing any earlier one; it is told nothing once its owner ends.
  void watchFrames(const Lifetime& owner, FrameWatcher watcher);

  // ---- Space ----
  Size visibleSize() const { return visible_; }
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  Size windowPixels() const {
    return {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
  }
  Vec2 windowToWorld(Vec2 pixels) const;
  Vec2 worldToWindow(Vec2 world) const;
  // A new window size in pixels; offscreen, the scene and every picture it holds are kept.
  void resizeOffscreen(int width, int height);

  // ---- Input ----
  // Feeds a touch in window pixels through the same routing as the mouse.
  void injectTouch(TouchPhase phase, Vec2 windowPixels, int finger = 0);
  void injectWheel(Vec2 windowPixels, float lines);
  // The node that would receive a touch beginning at this world point, or nullptr.
  Node* touchTargetAt(Vec2 world) const;
  void setTextInput(TextInputClient* client);
  TextInputClient* textInput() const { return textInput_; }
  void injectText(const std::string& utf8);
  // Nodes under `world` from top to bottom, limited to those with touch handlers.
  std::vector<Node*> nodesAt(Vec2 world) const;

  // ---- Services ----
  Scheduler& scheduler() { return scheduler_; }
  EventHub& events() { return events_; }
  SearchPaths& paths() { return paths_; }
  TextureCache& textures() { return *textures_; }
  FontCache& fonts() { return *fonts_; }
  RenderedTexts& renderedTexts() { return *renderedTexts_; }
  Renderer& renderer() { return *renderer_; }
  SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
  SDL_Window* window() const { return window_; }
  const Lifetime& lifetime() const { return lifetime_; }

  // Draws the current scene now and saves it as PNG.
  bool screenshot(const std::filesystem::path& file);

 private:
  explicit Director(const DirectorOptions& options);
  bool open();
  void updateFit();
  void pollEvents();
  void handleEvent(const SDL_Event& event);
  void routeTouch(TouchPhase phase, Vec2 world, int finger);
  void advanceFrame();
  void render();
  void swapScenes();
  // Lets go of the pictures, drawn texts and rigs nobody shows beyond the caches' bounds.
  void trimCaches();

  DirectorOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* target_ = nullptr;  // offscreen, once resized: what the frames are drawn into
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<RenderedTexts> renderedTexts_;  // textures of the renderer: reset with them
  SearchPaths paths_;
  Scheduler scheduler_;
  EventHub events_;
  Lifetime lifetime_;

  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> nextScene_;
  SceneTransition transition_ = SceneTransition::None;
  double transitionSeconds_ = 0;
  double transitionLeft_ = 0;

  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  float pixelsPerPoint_ = 1;
  Size visible_ = kDesignSize;
  Affine designToPixels_;

  struct ActiveTouch {
    int finger;
    Vec2 start;
    Vec2 previous;
    std::vector<std::pair<Node*, LifetimeWatch>> claimed;
  };
  std::vector<ActiveTouch> touches_;
  bool mouseDown_ = false;
  TextInputClient* textInput_ = nullptr;

  bool quitting_ = false;
  bool paced_ = false;
  bool forceRedraw_ = true;
  uint64_t frames_ = 0;
  uint64_t drawn_ = 0;
  uint64_t drawEvery_ = 1;
  FrameWatcher frameWatcher_;
  LifetimeWatch frameWatcherOwner_;
};

}  // namespace hm
