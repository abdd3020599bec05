#pragma once
// A developer scene that shows the engine's media working together: a hero figure on the
// shared biped rig (tap it to play its next clip), a tile map made in a map editor drifting
// under a clipping frame, and a looping movie with its events counted.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace hm {

class Label;
class SkeletonNode;

class MediaDemo : public Scene {
 public:
  static constexpr const char* kRig = "heroes/Paladin";
  static constexpr const char* kMap = "maps/dev/meadow.tmx";
  static constexpr const char* kMovie = "mov/logo.mp4";

  MediaDemo();

  SkeletonNode* figure() const { return figure_; }
  // The clip the figure is showing.
  const std::string& clip() const;

 private:
  void addFigure();
  void addMap();
  void addMovie();
  void playNextClip();

  SkeletonNode* figure_ = nullptr;
  Label* clipLabel_ = nullptr;
  Label* movieLabel_ = nullptr;
  size_t clipIndex_ = 0;
  int laps_ = 0;
};

}  // namespace hm
