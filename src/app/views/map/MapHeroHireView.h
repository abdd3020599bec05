#pragma once
// A hero waiting at a map point to be recruited: the hero and a line of speech, the prestige
// level of the point with its progress, the goods the level asks for with the amounts owned,
// and the hand-in that raises the prestige. The dialog stays open across hand-ins and follows
// the point's stored prestige; past the last level the hand-in disappears.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class MapProxy;
struct RecruitStepRow;

class MapHeroHireView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapHeroHireView";
  struct Params {
    std::shared_ptr<MapProxy> proxy;  // the dialog keeps the first one it is given
    int mapId = 0;
    int catalog = 0;
  };

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);

  // The prestige level that `prestige` stands at: the first level whose threshold lies above
  // it, 0 when no threshold is set. `threshold` receives that level's threshold.
  static int prestigeLevel(const std::vector<int>& thresholds, int64_t prestige, int* threshold);
  // The bar's percent, floored; a threshold of 0 shows a full bar.
  static int percentOf(int64_t prestige, int threshold);

 private:
  int64_t prestige() const;
  const std::vector<RecruitStepRow>* chain() const;
  void drawLevel();
  void drawNeeds(const RecruitStepRow& step);
  void drawHero();
  void say(size_t first);

  std::shared_ptr<MapProxy> proxy_;
  int mapId_ = 0;
  int catalog_ = 0;
};

}  // namespace hm
