/*
 * Plays a guide movie with subtitles, then hands control back to the guide. An update sets up the
 * player and starts it a frame later, while a per-frame tick picks the subtitle. Completion,
 * failure, the skip button and a refused set-up all meet in `endMovie`, which runs once, fades in
 * the backdrop and asks the guide for its next step.
 */
#include "app/views/guide/NavMovieView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace hm {

HM_REGISTER_SCREEN(NavMovieView);

namespace {

constexpr int kSkipOrder = 10000;
constexpr int kPlayerOrder = 100;
constexpr int kBackdropOrder = kPlayerOrder + 1;  // over the movie's last frame
constexpr double kBackdropFade = 0.4;

}  // namespace

void NavMovieView::onCreate() {
  createUILayer("guide/navMovieView");
  // The button and the subtitles stay above the picture.
  widget("btnSkip")->setLocalZ(kSkipOrder);
  widget("lblSubtitles")->setLocalZ(kSkipOrder);
  widget("pnlBackdrop")->setLocalZ(kBackdropOrder);
  onTap("btnSkip", [this] {
    // There is no player when set-up was refused or never reached.
    if (player_) player_->stop();
    endMovie();
  });
}

void NavMovieView::update(const Value& data) {
  if (AudioEngine::exists()) AudioEngine::instance().stopMusic();
  // Anything but a list becomes an empty one, so no subtitle is ever due.
  subtitles_ = data["subtitles"].isList() ? data["subtitles"] : Value::list();
  if (data["type"].text() != "movie") return;
  if (!setUpPlayer()) return endMovie();
  play(data["movie"].text());
}

bool NavMovieView::setUpPlayer() {
  const int64_t level = app().getAppConfig()["SDK_INT"].integer(0);
  if (level >= kLastMovieLevel || !VideoPlayer::available()) return false;
  auto player = std::make_unique<VideoPlayer>();
  player->setKeepAspectRatio(false);
  player->setAnchor({0.5f, 0.5f});
  const Size screen = activePanel()->contentSize();
  player->setContentSize(screen);
  player->setPosition(screen.width / 2, screen.height / 2);
  // The panel owns the player from here on; `player_` only refers to it.
  player_ = activePanel()->addChild(std::move(player), kPlayerOrder);
  ticking_ = true;
  onUpdate([this](double) {
    if (ticking_) tick();
  });
  return true;
}

void NavMovieView::play(const std::string& movie) {
  player_->onEvent([this](VideoEvent event) {
    if (event == VideoEvent::Completed || event == VideoEvent::Failed) endMovie();
  });
  nextFrame([this, movie] {
    // The skip button can end the movie before this frame comes; it must not start then.
    if (ended_ || !player_) return;
    player_->setFileName(movie);
    player_->setLooping(false);
    player_->play();
  });
}

std::optional<size_t> NavMovieView::subtitleAt(const Value& subtitles, int64_t frame) {
  for (size_t i = 0; i < subtitles.size(); ++i) {
    const Value& line = subtitles[i];
    // Both bounds are exclusive: a line with 10 and 20 shows on frames 11 to 19. Where lines
    // overlap, the earlier in the list wins.
    if (line[0].integer() < frame && frame < line[1].integer()) return i;
  }
  return std::nullopt;
}

void NavMovieView::tick() {
  // Counts updates, not seconds, so subtitle bounds are in updates too.
  ++frame_;
  const auto due = subtitleAt(subtitles_, frame_);
  // The text is set only when the due line changes, including to none.
  if (due == shown_) return;
  shown_ = due;
  widget<Text>("lblSubtitles")->setText(due ? subtitles_[*due][2].text() : std::string());
}

// The movie ends once: its completion, the skip button or a player that cannot start.
void NavMovieView::endMovie() {
  if (ended_) return;
  ended_ = true;
  widget("btnSkip")->setVisible(false);
  widget<Text>("lblSubtitles")->setText("");
  ticking_ = false;
  Widget* backdrop = widget("pnlBackdrop");
  // Made clear before it is shown, so the fade starts from nothing.
  backdrop->setOpacity(0);
  backdrop->setVisible(true);
  backdrop->runAction(fadeIn(kBackdropFade));
  // Put off a frame so the tap or player event that led here returns before the guide moves on.
  nextFrame([this] { app().sharedProxy<NavHelpProxy>().showNext(); });
}

}  // namespace hm
