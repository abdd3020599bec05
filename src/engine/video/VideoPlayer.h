#pragma once
// A movie drawn as a node: the start-up logo, the splash loop and the tutorial's story
// movies. It stretches the picture over its content size (or fits it, keeping its shape),
// takes no touches, and plays the movie's sound track on the music channel when it has one.
// Pictures are decoded on a thread of the decoder module, loaded only when a movie first
// plays; events reach the listeners on the frame thread. A missing file or module, or a
// broken movie, ends in the Failed event, never in a crash.
//
//   auto* player = panel->addChild(std::make_unique<VideoPlayer>(), 100);
//   player->setContentSize(Director::instance().visibleSize());
//   player->onEvent([this](VideoEvent event) {
//     if (event == VideoEvent::Completed) endMovie();
//   });
//   player->setFileName("mov/start_movie1.mp4");
//   player->play();
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace hm {

class MovieDecoder;
class PcmStream;

// The codes the screens test: playing 0, completed 3, failed 9.
enum class VideoEvent : int { Playing = 0, Paused = 1, Stopped = 2, Completed = 3, Failed = 9 };

class VideoPlayer : public Node {
 public:
  using Listener = std::function<void(VideoEvent)>;

  VideoPlayer();
  ~VideoPlayer() override;

  // Whether this platform can play movies at all (the decoder module can be loaded).
  static bool available();

  void setFileName(std::string_view resourceName);
  const std::string& fileName() const { return file_; }
  void setLooping(bool loop) { loop_ = loop; }
  bool looping() const { return loop_; }
  // False (the default) stretches the picture over the content size.
  void setKeepAspectRatio(bool keep);

  // Starts from the beginning; Playing follows once the file is open, or Failed.
  void play();
  void pause();
  void resume();
  // Ends playback and shows nothing; Stopped follows (never Completed).
  void stop();
  bool isPlaying() const;
  // Listeners live as long as the player.
  void onEvent(Listener listener) { listeners_.push_back(std::move(listener)); }

  // The movie's size in pixels once open; zero before.
  Size movieSize() const { return movieSize_; }
  int framesDecoded() const;
  int framesShown() const { return shown_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  void onExit() override;

 private:
  enum class Phase { Idle, Opening, Playing, Paused, Done };

  void update(double dt);
  void started();
  void showDue();
  void finish(VideoEvent event);
  void fail(const std::string& why, bool missingAsset);
  void release();
  void queue(VideoEvent event) { pending_.push_back(event); }
  void deliver();

  std::string file_;
  bool loop_ = false;
  bool keepAspect_ = false;
  Phase phase_ = Phase::Idle;
  std::unique_ptr<MovieDecoder> decoder_;
  std::shared_ptr<PcmStream> audio_;
  TexturePtr texture_;
  Size movieSize_;
  double clock_ = 0;
  int shown_ = 0;
  std::vector<VideoEvent> pending_;
  std::vector<Listener> listeners_;
};

}  // namespace hm
