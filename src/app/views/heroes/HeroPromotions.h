#pragma once
// How the hero screen answers a hero's growth: a star-up or stage-up plays its effect with the
// screen locked, flies the attributes it changed and then opens the promotion popup; a summon
// shows the hero reveal; fed experience plays the level-up effect; a new skin redraws.
namespace hm {

class HerosView;

class HeroPromotions {
 public:
  explicit HeroPromotions(HerosView& screen);

 private:
  void promoted(int type, bool stage);
  void flyChanges();

  HerosView& screen_;
};

}  // namespace hm
