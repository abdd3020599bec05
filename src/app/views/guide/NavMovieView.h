#pragma once
// The story movie of a tutorial list: a whole scene that plays one movie full screen with
// subtitles timed in the scene's own frames and a skip button, then hands on to the runner's
// next entry, exactly once, whether the movie completed, was skipped or could not play.
#include <memory>
#include <optional>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class VideoPlayer;

class NavMovieView : public ViewBase {
 public:
  static constexpr const char* kClass = "NavMovieView";
  // Platforms from this system level on show no movie.
  static constexpr int64_t kLastMovieLevel = 26;

  void onCreate() override;
  void update(const Value& data) override;

  // The subtitle shown at a frame count: the one whose first frame is below it and whose
  // last frame is above it; nothing when none is.
  static std::optional<size_t> subtitleAt(const Value& subtitles, int64_t frame);

  int64_t frame() const { return frame_; }
  bool ended() const { return ended_; }

 private:
  bool setUpPlayer();
  void play(const std::string& movie);
  void tick();
  void endMovie();

  Value subtitles_ = Value::list();
  int64_t frame_ = 0;
  std::optional<size_t> shown_;
  VideoPlayer* player_ = nullptr;
  bool ticking_ = false;
  bool ended_ = false;
};

}  // namespace hm
