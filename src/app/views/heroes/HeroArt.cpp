/*
 * Builds picture paths and draws hero cells, star rows, one-shot effects and fitted figures for
 * other screens. The functions are static and keep no state between calls: they work on the
 * widgets passed in and look up children by name, so a template must carry the names used here.
 * fillHeroCell() combines the path helpers with showStars(), while playEffect() and fitFigure()
 * stand apart and deal with skeleton nodes.
 */
#include "app/views/heroes/HeroArt.h"

#include <algorithm>

#include "app/models/Hero.h"
#include "app/views/common/ItemIcon.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/RigLibrary.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {
// The highest frame number stageFrame() will name: stage 0 shows frame 1, and stage 25 shows frame
// 18.
constexpr int kStages = 18;
constexpr double kEffectSeconds = 0.8;
constexpr float kEffectScale = 1.6f;
constexpr int kEffectZ = 5;
constexpr const char* kEffectPicture = "images/popup/beams.png";
}  // namespace

std::string HeroArt::portrait(const Hero& hero) {
  return "images/heros/" + hero.getSkin() + ".png";
}

std::string HeroArt::stageFrame(int stage) {
  return "images/battle/hero_frame/" + std::to_string(std::clamp(stage, 1, kStages)) + ".png";
}

std::string HeroArt::itemFrame(int quality) {
  return ItemIcon::framePicture(quality);
}

void HeroArt::showStars(Widget& row, int stars) {
  const int shown = std::clamp(stars, 0, kStarImages);
  // Stars beyond five turn the leading ones into raised stars: 7 stars show five images with the
  // first two raised, and from 10 on all five are raised.
  const int raised = std::max(stars - kStarImages, 0);
  const float middle = row.contentSize().width / 2;
  const float step = row.contentSize().width / kStarImages;
  for (int i = 1; i <= kStarImages; ++i) {
    auto* star = row.find<ImageView>("star" + std::to_string(i));
    star->setVisible(i <= shown);
    if (i > shown) continue;
    star->setPicture(i <= raised ? kRaisedStar : kStar);
    // Centres the visible stars as a group. With a row 100 wide and 3 stars, the step is 20 and
    // the positions are 30, 50 and 70; y stays as the layout set it.
    star->setPosition(middle + (static_cast<float>(i) - (static_cast<float>(shown) + 1) / 2) * step,
                      star->position().y);
  }
}

void HeroArt::fillHeroCell(Widget& cell, const Hero& hero, const CellMarks& marks) {
  cell.find<ImageView>("imgFrame")->setPicture(stageFrame(hero.getStage()));
  auto* head = cell.find<ImageView>("imgHead");
  head->setPicture(portrait(hero));
  head->setGrey(!marks.owned);
  cell.find<Text>("lblLevel")->setText(std::to_string(hero.getLevel()));
  cell.find("levelBack")->setVisible(marks.owned);
  cell.find("lblLevel")->setVisible(marks.owned);
  showStars(*cell.find("starRow"), hero.getStar());
  cell.find("imgSelect")->setVisible(marks.selected);
  auto* tag = cell.find<ImageView>("imgTag");
  tag->setVisible(marks.inTroop || marks.canHire);
  // The hire tag wins when both marks are set, since the cell has a single tag image.
  if (marks.canHire) {
    tag->setPicture(kCanHireTag);
  } else if (marks.inTroop) {
    tag->setPicture(kInTroopTag);
  }
  cell.find("imgBadge")->setVisible(marks.owned && marks.badge);
}

}  // namespace hm

namespace hm {

void HeroArt::playEffect(Widget& holder, const Effect& effect, std::function<void()> ended) {
  const Vec2 middle{holder.contentSize().width / 2, holder.contentSize().height / 2};
  // The rig file is checked before the node is built, and the clip after. Failing either falls
  // through to the picture, with `ended` still intact because it is moved only once the clip is
  // known to exist.
  if (Director::instance().paths().exists(RigLibrary::fileOf(effect.rig))) {
    auto figure = std::make_unique<SkeletonNode>(effect.rig, kEffectScale);
    if (figure->hasClip(effect.clip)) {
      figure->setName(effect.name);
      figure->setPosition(middle.x, middle.y);
      figure->setLocalZ(kEffectZ);
      // The raw pointer stays usable after addChild() takes over the unique_ptr.
      SkeletonNode* shown = figure.get();
      shown->onEnd(shown->lifetime(),
                   [clip = effect.clip, ended = std::move(ended)](const ClipNotice& notice) {
                     // Notices for other clips or tracks are ignored, so `ended` answers to the
                     // effect's own clip.
                     if (notice.clip == clip && notice.track == 0 && ended) ended();
                   });
      holder.addChild(std::move(figure));
      shown->removeOnAnimationEnd(effect.clip);
      return;
    }
  }
  auto burst = std::make_unique<ImageView>(kEffectPicture);
  burst->setName(effect.name);
  burst->setPosition(middle.x, middle.y);
  burst->setScale(0.2f);
  burst->setLocalZ(kEffectZ);
  // Grows and fades together for 0.8 seconds, then calls `ended`, then removes itself; the
  // callback therefore runs while the burst is still in the tree.
  burst->runAction(sequence(spawn(scaleTo(kEffectSeconds, 1.4f), fadeOut(kEffectSeconds)),
                            call([ended = std::move(ended)] {
                              if (ended) ended();
                            }),
                            removeSelf()));
  holder.addChild(std::move(burst));
}

// Compares the "stand" clip's reach, mapped into the parent's coordinates, with a room starting at
// 0, so the figure's parent is expected to share the room's coordinates. An empty reach changes
// nothing, which also avoids dividing by zero.
void HeroArt::fitFigure(const Widget& room, SkeletonNode& figure) {
  const Rect reach = figure.reach("stand");
  const Rect drawn = figure.parentTransform().applyToRect(reach);
  if (drawn.width <= 0 || drawn.height <= 0) return;
  const Size size = room.contentSize();
  // The 1 prevents enlarging. A reach of 250 by 300 in a room of 200 by 300 gives a factor of 0.8
  // for both axes.
  const float fit = std::min({1.f, size.width / drawn.width, size.height / drawn.height});
  figure.setScale(figure.scaleX() * fit, figure.scaleY() * fit);
  // Measured again because scaling moved the edges; a left edge at -10 then shifts the figure 10
  // to the right.
  const Rect fitted = figure.parentTransform().applyToRect(reach);
  Vec2 at = figure.position();
  if (fitted.left() < 0) at.x -= fitted.left();
  if (fitted.right() > size.width) at.x -= fitted.right() - size.width;
  if (fitted.bottom() < 0) at.y -= fitted.bottom();
  if (fitted.top() > size.height) at.y -= fitted.top() - size.height;
  figure.setPosition(at.x, at.y);
}

}  // namespace hm
