/*
 * Draws what the fight reports: sprites for units, Shots for projectiles, and nodes for buffs and
 * coins, found again by unit address or serial. The fight's calls create, change and remove these,
 * while sync brings units and projectiles up to their current state. The scene tree owns the nodes
 * and the stage holds them weakly, so they are tested before use. Where baked art is missing,
 * sparks, glows or rings tinted from the effect's name take its place. Positions are road
 * coordinates and pass through world space on their way to another layer.
 */
#include "app/views/battle/BattleStage.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/frame/TextTables.h"
#include "app/views/battle/BattleAngrySprite.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleFx.h"
#include "app/views/battle/VictoryWalk.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "battle/BattleFlySprite.h"
#include "battle/BattleUnitBase.h"
#include "battle/BoomSprite.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"

namespace hm {

namespace {

// These depths order the children of a unit's sprite: a buff's front layer at 950 covers a hit at
// 900, and its back layer at -10 lies behind whatever is drawn at 0.
constexpr int kHitOnUnitZ = 900;
constexpr int kBuffOverZ = 950;
constexpr int kBuffBackZ = -10;
constexpr uint8_t kDarkOpacity = 180;
constexpr int kReachSamples = 6;
constexpr int kLiftedLineZ = 10000;  // over everything the result window draws

// Both boxes in one; an empty one adds nothing.
Rect unite(const Rect& a, const Rect& b) {
  const auto empty = [](const Rect& r) { return r.width <= 0 || r.height <= 0; };
  if (empty(a) || empty(b)) return empty(a) ? b : a;
  const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
  // The lowest corner plus the span to the farthest edges: {0, 0, 10, 10} with {5, -5, 10, 10}
  // gives {0, -5, 15, 15}.
  return {low.x, low.y, std::max(a.right(), b.right()) - low.x, std::max(a.top(), b.top()) - low.y};
}  // poses of each
   // clip looked at for a figure's reach
constexpr double kDarkFade = 0.1;
constexpr float kDarkMargin = 250;
constexpr double kCoinFlight = 0.5;

// The colour of a hit's light, read from its animation's name.
Color hitColour(std::string_view skin) {
  struct Tone {
    std::string_view word;
    Color colour;
  };
  static constexpr Tone kTones[] = {
      {"fire", {255, 150, 60, 255}},    {"magma", {255, 120, 50, 255}},
      {"ice", {150, 220, 255, 255}},    {"frost", {150, 220, 255, 255}},
      {"water", {90, 170, 255, 255}},   {"poison", {150, 230, 80, 255}},
      {"venom", {150, 230, 80, 255}},   {"holy", {255, 236, 140, 255}},
      {"heal", {140, 255, 150, 255}},   {"thunder", {210, 200, 255, 255}},
      {"arcane", {200, 130, 255, 255}}, {"shadow", {170, 110, 220, 255}},
      {"dark", {170, 110, 220, 255}},   {"vine", {140, 210, 90, 255}},
      {"thorn", {140, 210, 90, 255}},   {"wind", {200, 255, 220, 255}},
      {"earth", {220, 180, 120, 255}},  {"blood", {255, 90, 90, 255}},
  };
  // The first word in table order found anywhere in the name decides, so "ice_fire" comes out in
  // the fire colour. The place of a new word in the table therefore matters when names combine
  // several.
  for (const Tone& tone : kTones) {
    if (skin.find(tone.word) != std::string_view::npos) return tone.colour;
  }
  return {255, 240, 200, 255};
}

// Where a projectile's animation is found: the battle names "effects/<skin>", baked under
// "effects/bullets/"; a bare skin is a unit's own figure running (a phantom).
std::string projectileRig(const std::string& animation) {
  // A name that is already a rig is used unchanged; otherwise "effects/arrow" is tried as
  // "effects/bullets/arrow". When neither exists the input comes back as it was, so the caller
  // must cope with a rig that cannot be found.
  if (BattleArt::hasRig(animation)) return animation;
  constexpr std::string_view kEffects = "effects/";
  if (animation.starts_with(kEffects)) {
    std::string bullet = "effects/bullets/" + animation.substr(kEffects.size());
    if (BattleArt::hasRig(bullet)) return bullet;
  }
  if (animation.find('/') == std::string::npos) return BattleArt::figureRig(animation);
  return animation;
}

// Gives a height above the unit's origin. With a head height of 160, Top yields 160, Center 80 and
// the remaining alignments 0. Without a sprite, the unit's own height times its scale is used.
float alignHeight(HitAlign align, const BattleUnitBase& unit, const SoldierSprite* sprite) {
  const float h = sprite ? sprite->headHeight()
                         : static_cast<float>(unit.getSize().height * unit.getData().scale);
  switch (align) {
    case HitAlign::Top:
      return h;
    case HitAlign::Center:
      return h / 2;
    default:
      return 0;
  }
}

}  // namespace

// A projectile's picture and the fight's projectile it follows.
struct BattleStage::Shot {
  int serial = 0;
  // A launch sets one of fly and boom and leaves the other null. Both are borrowed from the fight
  // and read at every sync, so projectileRemoved must drop the Shot before the fight frees the
  // projectile.
  const BattleFlySprite* fly = nullptr;
  const BoomSprite* boom = nullptr;
  WeakNode<Node> node;
  WeakNode<TrailNode> trail;
  WeakNode<SoldierSprite> lockedOn;
  double scale = 1;
};

// The seed feeds looks_, which the stage uses for sparks, explosions, coin hops and shakes. An
// extra draw anywhere shifts the values that later effects receive.
BattleStage::BattleStage(Node& road, Node& roadParent, BattleStageHost& host,
                         const TextTables& texts, uint64_t seed, Size screen)
    : road_(&road),
      roadParent_(&roadParent),
      host_(&host),
      texts_(&texts),
      looks_(seed),
      screen_(screen),
      motion_(roadParent) {}

BattleStage::~BattleStage() = default;

std::string BattleStage::soundFile(const std::string& file) {
  return "music/battle/" + file;
}

// Null covers both a unit that was never added and one whose sprite node has already gone, so
// callers need a single test.
SoldierSprite* BattleStage::spriteOf(const BattleUnitBase& unit) const {
  auto found = sprites_.find(&unit);
  return found == sprites_.end() ? nullptr : found->second.get();
}

FigureReach BattleStage::figureReach(SkeletonNode& figure, const std::string& rig) {
  // Measuring samples six poses of every clip, so the result is kept per rig. A known rig returns
  // here without touching the figure; its stand clip is started below just on the first
  // measurement.
  if (auto known = reaches_.find(rig); known != reaches_.end()) return known->second;
  Rect box;
  Rect stand;
  if (Skeleton* skeleton = figure.skeleton()) {
    std::vector<std::string> clips;
    for (const Clip& clip : skeleton->data().clips) clips.push_back(clip.name);
    for (const std::string& clip : clips) {
      const Rect now = figure.reach(clip, kReachSamples);
      if (clip == "stand") stand = now;
      box = unite(box, now);
    }
  }
  if (figure.hasClip("stand")) figure.play("stand", true);
  // A rig with no usable stand clip reports its full reach for both boxes.
  const FigureReach reach{box, stand.width > 0 ? stand : box};
  reaches_[rig] = reach;
  return reach;
}

std::vector<Node*> BattleStage::experienceLines() const {
  std::vector<Node*> lines;
  for (const auto& [unit, sprite] : sprites_) {
    // Units that have not begun the victory walk, or whose walk has no experience panel,
    // contribute nothing.
    if (!sprite || !sprite->victory()) continue;
    if (Node* line = sprite->victory()->expPanel()) lines.push_back(line);
  }
  return lines;
}

void BattleStage::liftExperienceLines(Node& window) {
  for (Node* line : experienceLines()) {
    Node* from = line->parent();
    if (!from || from == &window) continue;
    // Place and scale are measured while the line still hangs on its old parent, because detaching
    // it loses the transforms above it. The scale is the length that one unit along x has in the
    // window: a line drawn at double size measures 2 and keeps that size after the move.
    const Vec2 at = window.toLocal(line->toWorld({}));
    const float scale =
        window.toLocal(line->toWorld({1, 0})).x - window.toLocal(line->toWorld({})).x;
    // Ownership passes from the old parent through this pointer to the window, so the line lives
    // and dies with the window from here on.
    std::unique_ptr<Node> lifted = from->detachChild(line);
    if (!lifted) continue;
    lifted->setPosition(at);
    lifted->setScale(scale);
    window.addChild(std::move(lifted), kLiftedLineZ);
  }
}

// The fight reports units as const, while a sprite needs a mutable one. Searching the fight's own
// list yields that without a cast, and gives null for a unit the fight does not own or when no
// fight is set.
BattleUnitBase* BattleStage::mutableUnit(const BattleUnitBase& unit) const {
  if (!fight_) return nullptr;
  for (const auto& owned : fight_->units()) {
    if (owned.get() == &unit) return owned.get();
  }
  return nullptr;
}

void BattleStage::sync() {
  // Entries whose node has gone are erased first, because the next loop dereferences the sprites
  // without a test.
  std::erase_if(sprites_, [](const auto& entry) { return !entry.second; });
  for (auto& [unit, sprite] : sprites_) sprite->sync();
  for (auto& shot : shots_) syncShot(*shot);
}

// ---- Units ----

void BattleStage::unitAdded(const BattleUnitBase& unit) {
  BattleUnitBase* owned = mutableUnit(unit);
  if (!owned || spriteOf(unit)) return;
  auto sprite = std::make_unique<SoldierSprite>(*owned, *this);
  // A non-zero order of the unit's own wins. Otherwise a unit at position 0 goes to the summon
  // depth, and one at position 3, say, goes to 0.
  const int z = unit.getZOrder() != 0 ? unit.getZOrder() : (unit.getPos() == 0 ? kSummonZ : 0);
  SoldierSprite* placed = road_->addChild(std::move(sprite), z);
  placed->addToRoad(*road_);
  sprites_[&unit] = placed;
  // The number pictures are warmed while the cache is still empty, which is the case for the first
  // unit; later units add just their own files.
  if (pictures_.files() == 0) pictures_.warmNumbers();
  pictures_.warmUnit(unit);
}

void BattleStage::loadingProgress(int loaded, int total) {
  host_->loadingProgress(loaded, total);
}

void BattleStage::loadingDone() {
  host_->loadingDone();
}

void BattleStage::unitPose(const BattleUnitBase& unit, UnitPose pose, const PoseArgs& args) {
  SoldierSprite* sprite = spriteOf(unit);
  if (!sprite) return;
  // Poses other than Win go straight to the sprite. Win also needs the experience row, which is
  // matched by hero id for side 1 alone; a unit without a row walks with an empty exp.
  if (pose != UnitPose::Win) return sprite->pose(pose, args);
  std::optional<HeroExpRow> exp;
  if (unit.getSide() == 1) {
    for (const HeroExpRow& row : heroExp_) {
      if (row.heroId == unit.getId()) exp = row;
    }
  }
  sprite->test_win(args.count, exp);
}

void BattleStage::unitVisible(const BattleUnitBase& unit, bool visible) {
  if (SoldierSprite* sprite = spriteOf(unit)) visible ? sprite->show() : sprite->hide();
}

void BattleStage::unitZOrder(const BattleUnitBase& unit, int order) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->setLocalZ(order);
}

void BattleStage::unitScale(const BattleUnitBase& unit, double scale) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->setDrawScale(scale);
}

void BattleStage::unitFacing(const BattleUnitBase& unit, double facing) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->setFacing(facing);
}

void BattleStage::unitHitTint(const BattleUnitBase& unit, bool on) {
  SoldierSprite* sprite = spriteOf(unit);
  if (!sprite) return;
  on ? sprite->setHitColor() : sprite->clearRed();
}

void BattleStage::unitRatio(const BattleUnitBase& unit, double ratio) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->setRatio(ratio);
}

void BattleStage::unitPaused(const BattleUnitBase& unit, bool paused) {
  SoldierSprite* sprite = spriteOf(unit);
  if (!sprite) return;
  paused ? sprite->doPause() : sprite->doResume();
}

void BattleStage::unitLooping(const BattleUnitBase& unit, bool on) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->setLoop(on);
}

void BattleStage::unitSkinReplaced(const BattleUnitBase& unit, const BuffSkinSpec& skin,
                                   double delay) {
  if (SoldierSprite* sprite = spriteOf(unit)) {
    sprite->setSkin(BattleArt::figureRig(skin.replace), skin.set, skin.add, delay);
  }
}

void BattleStage::unitSkinRestored(const BattleUnitBase& unit, const std::string& remove) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->resetSkin(remove);
}

void BattleStage::unitSkeleton(const BattleUnitBase& unit, const std::string& rig,
                               const std::string& animation) {
  if (SoldierSprite* sprite = spriteOf(unit)) {
    sprite->setSkin(BattleArt::figureRig(rig), animation, true, 0);
  }
}

void BattleStage::unitRemoved(const BattleUnitBase& unit) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->remove();
  // The key is the unit's address, so the entry must go even when the sprite is already dead. Left
  // behind, it could be taken for a later unit allocated at the same address.
  sprites_.erase(&unit);
}

void BattleStage::hpNumber(const BattleUnitBase& unit, double amount, HpNumber kind) {
  SoldierSprite* sprite = spriteOf(unit);
  if (!sprite || !sprite->visible()) return;
  sprite->showNumber(amount, kind);
  // Every kind of number except a heal also makes the figure flinch; a hidden sprite shows
  // neither.
  if (kind != HpNumber::Heal) sprite->pose(UnitPose::Hit, {});
}

void BattleStage::floatWords(const BattleUnitBase& unit, const std::vector<std::string>& images) {
  if (SoldierSprite* sprite = spriteOf(unit)) sprite->showFloatText(images);
}

void BattleStage::angerOrb(const BattleUnitBase& victim, const BattleUnitBase& killer) {
  Node* layer = host_->overlayLayer();
  const std::optional<Vec2> to = host_->heroPanelPoint(killer);
  if (!layer || !to) return;
  // The orb starts 200 points above the victim's position. Start and goal both pass through world
  // space because the road and the overlay have different origins.
  const Vec2 start = road_->toWorld(
      {static_cast<float>(victim.getPositionX()), static_cast<float>(victim.getPositionY() + 200)});
  BattleAngrySprite::create(*layer, layer->toLocal(start), layer->toLocal(*to));
}

// ---- Hits, effects, buffs and sounds ----

std::unique_ptr<SkeletonNode> BattleStage::hitAnimation(const std::string& skin,
                                                        const BattleUnitBase* maker) {
  if (skin.empty()) return nullptr;
  // A maker wearing a skin gets its own hit when one is baked: "slash" with skin id 3 looks for
  // "effects/hits/slash_3" and falls back to "effects/hits/slash".
  if (maker && maker->getSkinId() != 0) {
    const std::string variant = "effects/hits/" + skin + "_" + std::to_string(maker->getSkinId());
    if (BattleArt::hasRig(variant)) return std::make_unique<SkeletonNode>(variant, 1);
  }
  return BattleArt::effect("effects/hits/" + skin, 1);
}

void BattleStage::hitShown(const HitView& hit) {
  if (!hit.target) return;
  SoldierSprite* target = spriteOf(*hit.target);
  if (!target) return;
  const Color light = hitColour(hit.spec.skin);
  auto container = std::make_unique<Node>();
  container->setTag(800);
  // The sign is the reverse of the target's horizontal scale, so a target at -1 gives the
  // container 1 and a target at 1 gives it -1.
  container->setScale(static_cast<float>(-hit.target->getScaleX()), 1);
  Vec2 place{0, alignHeight(hit.spec.valign == HitAlign::None ? HitAlign::Center : hit.spec.valign,
                            *hit.target, target)};
  // The hit's height is a road coordinate and becomes relative to the target here: a hit at 300 on
  // a target standing at 100 gives 200. The onRoad branch below adds the target's position again
  // and so returns to 300.
  if (hit.hasPosition) place = {0, static_cast<float>(hit.y) - target->position().y};
  std::unique_ptr<SkeletonNode> animation = hitAnimation(hit.spec.skin, hit.maker);
  Node* parent = target;
  int z = kHitOnUnitZ;
  if (hit.spec.onRoad) {
    place = place + target->position();
    parent = road_;
    z = kRoadHitZ;
  }
  container->setPosition(place);
  Node* placed = parent->addChild(std::move(container), z);
  // Every blow flashes where it lands; a baked animation plays over the flash.
  fx::sparks(*placed, {0, 0}, light, looks_, animation ? 4 : 7);
  if (animation) {
    SkeletonNode* node = placed->addChild(std::move(animation), 1);
    node->removeOnAnimationEnd("animation");
    // The end of the clip removes the skeleton alone, so the container with its sparks needs a
    // timer of its own. Three seconds is also the upper limit for a clip, since a longer one goes
    // with its container.
    placed->after(3, [placed] { placed->removeFromParent(); });
  } else {
    placed->after(0.5, [placed] { placed->removeFromParent(); });
  }
}

void BattleStage::effectShown(const std::string& name, double x, double y) {
  const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
  // A rig directly under "effects/" is preferred, then one among the hits; with neither, a tinted
  // explosion marks the spot.
  std::unique_ptr<SkeletonNode> animation =
      BattleArt::hasRig("effects/" + name) ? std::make_unique<SkeletonNode>("effects/" + name, 1)
                                           : BattleArt::effect("effects/hits/" + name, 1);
  if (!animation) {
    fx::explosion(*road_, at, hitColour(name), looks_, kRoadHitZ);
    return;
  }
  animation->setPosition(at);
  road_->addChild(std::move(animation), kRoadHitZ)->removeOnAnimationEnd("animation");
}

void BattleStage::groundMark(const std::string& image, double x, double y, double scale) {
  const std::string picture = "images/effects/ground/" + image + ".png";
  std::unique_ptr<Node> mark;
  if (BattleArt::hasPicture(picture)) {
    mark = std::make_unique<Sprite>(picture);
    mark->setAnchor({0.5f, 0.5f});
  } else {
    // A scorch on the ground: a dark, flattened glow.
    auto scorch = std::make_unique<GlowNode>(Color{30, 18, 12, 150}, 46, 0.4f);
    scorch->setScale(1, 0.3f);
    mark = std::move(scorch);
  }
  mark->setPosition({static_cast<float>(x), static_cast<float>(y)});
  Node* placed = road_->addChild(std::move(mark), kGroundMarkZ);
  // The scale is multiplied in, not set, so the flattening of the scorch survives: a scale of 2
  // turns its 1 by 0.3 into 2 by 0.6.
  placed->setScale(placed->scaleX() * static_cast<float>(scale),
                   placed->scaleY() * static_cast<float>(scale));
  placed->runAction(sequence(fadeOut(2), removeSelf()));
}

void BattleStage::buffShown(const BattleUnitBase& unit, int serial, const BuffSkinSpec& skin) {
  SoldierSprite* sprite = spriteOf(unit);
  // An empty front skin ends the call, so a back skin is shown just together with a front one.
  if (!sprite || skin.over.empty()) return;
  const float y = alignHeight(skin.valign, unit, sprite);
  // Nodes are collected under the buff's serial, which is the handle buffHidden gets. Anything
  // added to the sprite for this buff must be pushed here, or it stays on the unit after the buff
  // ends.
  std::vector<WeakNode<Node>>& nodes = buffs_[serial];
  if (auto over = BattleArt::effect("effects/buff/" + skin.over, 1)) {
    over->setPosition({0, y});
    // Mind the sense of the flag: a true skin.loop plays the opening clip once, while false or
    // unset repeats it. After a single pass, loopName takes over as the repeating clip if it is
    // given.
    const bool once = skin.loop.value_or(false);
    over->play("animation", !once);
    if (once && !skin.loopName.empty()) over->queue(skin.loopName, {.loop = true});
    if (once && skin.loopName.empty()) {
      SkeletonNode* raw = over.get();
      // With no follow-up clip, an event carrying the value 2 restarts the animation from the
      // setup pose. The listener is tied to the node's own lifetime, so the raw pointer cannot
      // outlast the node.
      raw->onEvent(raw->lifetime(), [raw](const SkeletonEvent& event) {
        if (event.intValue != 2) return;
        raw->setToSetupPose();
        raw->play("animation", false);
      });
    }
    nodes.push_back(sprite->addChild(std::move(over), kBuffOverZ));
  } else {
    // A ring of light turning slowly about the feet.
    auto aura = std::make_unique<Node>();
    aura->setScale(1, 0.35f);
    auto* ring = aura->add<RingNode>(hitColour(skin.over), 30, 44);
    // The movement is in the opacity alone, which swings between 120 and 255 and takes 0.6 seconds
    // each way.
    ring->runAction(repeatForever(sequence(fadeTo(0.6, 120), fadeTo(0.6, 255))));
    nodes.push_back(sprite->addChild(std::move(aura), kBuffBackZ));
  }
  if (!skin.back.empty()) {
    if (auto back = BattleArt::effect("effects/buff/" + skin.back, 1)) {
      back->setPosition({0, y});
      back->play("animation", true);
      nodes.push_back(sprite->addChild(std::move(back), kBuffBackZ));
    }
  }
}

void BattleStage::buffHidden(const BattleUnitBase& /*unit*/, int serial) {
  auto found = buffs_.find(serial);
  if (found == buffs_.end()) return;
  for (WeakNode<Node>& node : found->second) {
    // A node may have gone earlier together with its unit's sprite, hence the test before the
    // removal.
    if (node) node->removeFromParent();
  }
  buffs_.erase(found);
}

void BattleStage::playSound(const std::string& file) {
  if (!host_->effectsOn() || !AudioEngine::exists() || !Director::exists()) return;
  if (!Director::instance().paths().exists(file)) {
    // The set is static and thus shared by all stages, so a missing file is logged once per run
    // however often it is asked for.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(file).second) logWarning("BattleStage", "sound not baked yet: " + file);
    return;
  }
  AudioEngine::instance().playEffect(file);
}

void BattleStage::sound(const std::string& file) {
  if (!file.empty()) playSound(soundFile(file));
}

void BattleStage::voice(const std::string& skin, int line) {
  const std::string file = "music/voice/" + skin + "_" + std::to_string(line) + ".mp3";
  // The existence test comes before playSound so that a missing voice line passes silently;
  // playSound would log it as a missing sound.
  if (Director::exists() && Director::instance().paths().exists(file)) playSound(file);
}

// ---- Projectiles ----

std::unique_ptr<Node> BattleStage::projectilePicture(const ProjectilePicture& picture,
                                                     bool& animated) {
  // Tries the animation, then the still image, then a glow, so the result is not null. The flag
  // means that baked art was found: a still image sets it too, and the glow leaves it false.
  animated = false;
  if (!picture.animation.empty()) {
    std::string rig = projectileRig(picture.animation);
    if (picture.skinVariant != 0) {
      const std::string variant = rig + "_" + std::to_string(picture.skinVariant);
      if (BattleArt::hasRig(variant)) rig = variant;
    }
    if (auto node = BattleArt::effect(rig, 1)) {
      node->play(picture.play.empty() ? "animation" : picture.play, picture.loop);
      animated = true;
      return node;
    }
  }
  if (!picture.image.empty()) {
    const std::string file = "images/effects/bullets/" + picture.image + ".png";
    if (BattleArt::hasPicture(file)) {
      auto sprite = std::make_unique<Sprite>(file);
      // With tipAnchor the right edge of the picture sits on the projectile's position; otherwise
      // its middle does.
      sprite->setAnchor({picture.tipAnchor ? 1.f : 0.5f, 0.5f});
      animated = true;
      return sprite;
    }
  }
  // A bolt of light, coloured by its name.
  const std::string& name = picture.animation.empty() ? picture.image : picture.animation;
  return std::make_unique<GlowNode>(hitColour(name), 16, 0.35f);
}

void BattleStage::projectileLaunched(const BattleFlySprite& fly) {
  auto shot = std::make_unique<Shot>();
  shot->serial = fly.serial();
  shot->fly = &fly;
  const ProjectilePicture& picture = fly.picture();
  bool animated = false;
  std::unique_ptr<Node> node = projectilePicture(picture, animated);
  shot->scale = picture.scale;
  // Zero or less keeps the node's own opacity, and values above 255 are capped before the cast,
  // which would otherwise wrap 300 to 44.
  if (picture.opacity > 0) node->setOpacity(static_cast<uint8_t>(std::min(picture.opacity, 255)));
  const Color light = hitColour(picture.animation.empty() ? picture.image : picture.animation);
  if (const BattleUnitBase* locked = fly.lockedOn()) {
    SoldierSprite* target = spriteOf(*locked);
    // With no sprite to hang on, the picture is discarded and no Shot is recorded;
    // projectileRemoved then finds no match for this serial and does nothing.
    if (!target) return;
    shot->lockedOn = target;
    // The picture becomes a child of the target, so the position that syncShot copies counts from
    // the target and not from the road. Such a shot leaves no trail.
    shot->node = target->addChild(std::move(node), kProjectileZ);
  } else {
    auto trail = std::make_unique<TrailNode>(Color{light.r, light.g, light.b, 150}, 12, 8);
    shot->trail = road_->addChild(std::move(trail), kProjectileZ - 1);
    shot->node = road_->addChild(std::move(node), kProjectileZ);
  }
  // Placing the picture at once keeps it from showing at the road's origin until the next sync.
  syncShot(*shot);
  shots_.push_back(std::move(shot));
}

void BattleStage::boomLaunched(const BoomSprite& boom) {
  auto shot = std::make_unique<Shot>();
  shot->serial = boom.serial();
  shot->boom = &boom;
  std::unique_ptr<Node> node;
  if (boom.picture()) {
    bool animated = false;
    node = projectilePicture(*boom.picture(), animated);
    shot->scale = boom.picture()->scale;
    const std::string& name = boom.picture()->animation;
    const Color light = hitColour(name.empty() ? boom.picture()->image : name);
    shot->trail =
        road_->addChild(std::make_unique<TrailNode>(Color{light.r, light.g, light.b, 140}, 14, 10),
                        kProjectileZ - 1);
  } else {
    node = std::make_unique<Node>();  // placed at once: nothing flies
  }
  // The empty node is recorded like a real one, so explosion and removal can treat both kinds of
  // boom alike.
  shot->node = road_->addChild(std::move(node), kProjectileZ);
  syncShot(*shot);
  shots_.push_back(std::move(shot));
}

void BattleStage::boomExploded(const BoomSprite& boom) {
  const MotionNode& at = boom.node();
  const Vec2 place{static_cast<float>(at.x), static_cast<float>(at.y)};
  for (auto& shot : shots_) {
    // The picture is hidden, not removed, because the Shot stays listed until projectileRemoved.
    // Hiding also stops the trail, as syncShot adds points for visible nodes only.
    if (shot->serial == boom.serial() && shot->node) shot->node->setVisible(false);
  }
  const std::string& name = boom.spec().explode;
  if (name.empty()) return;
  if (auto animation = BattleArt::effect("effects/hits/" + name, 0.9f)) {
    // The blast follows the fight's speed setting, so it keeps pace with a fight that runs faster
    // or slower.
    if (fight_) animation->setTimeScale(static_cast<float>(fight_->config().timeScale));
    animation->setPosition(place);
    road_->addChild(std::move(animation), kProjectileZ)->removeOnAnimationEnd("animation");
    fx::shockwave(*road_, place, hitColour(name), 110, 0.4, kProjectileZ - 1);
    return;
  }
  fx::explosion(*road_, place, hitColour(name), looks_, kProjectileZ);
}

void BattleStage::syncShot(Shot& shot) {
  Node* node = shot.node.get();
  if (!node) return;
  const MotionNode* at = nullptr;
  double facing = 1;
  if (shot.fly) {
    at = &shot.fly->node();
    facing = shot.fly->facing();
  } else if (shot.boom) {
    at = &shot.boom->node();
    facing = shot.boom->facing();
  }
  if (!at) return;
  node->setPosition({static_cast<float>(at->x), static_cast<float>(at->y)});
  // Angle and horizontal scale both carry the facing, so a mirrored shot also tilts the mirrored
  // way. With facing -1, a picture scale of 0.5 and a node scale of 2, the x scale is -1 and the y
  // scale stays positive.
  node->setRotation(static_cast<float>(at->angle * facing));
  const float s = static_cast<float>(shot.scale);
  node->setScale(static_cast<float>(facing) * s * static_cast<float>(at->scaleX),
                 s * static_cast<float>(at->scaleY));
  if (TrailNode* trail = shot.trail.get(); trail && node->visible()) {
    trail->addPoint(node->position());
  }
}

void BattleStage::projectileRemoved(int serial) {
  for (auto it = shots_.begin(); it != shots_.end(); ++it) {
    Shot& shot = **it;
    if (shot.serial != serial) continue;
    if (shot.node) shot.node->removeFromParent();
    if (TrailNode* trail = shot.trail.get()) {
      // The trail outlives its Shot: it fades for 0.12 seconds and removes itself, so the streak
      // does not vanish with the projectile.
      trail->runAction(sequence(fadeOut(0.12), removeSelf()));
    }
    shots_.erase(it);
    // Erasing invalidates both the iterator and the reference to the Shot, so the loop must end
    // here.
    return;
  }
}

// ---- Around the road ----

void BattleStage::wavesChanged(int wave, int total) {
  host_->setWaves(wave, total);
}

void BattleStage::goldDropped(int serial, double x, double y, double amount) {
  std::unique_ptr<Node> coin = BattleArt::picture("images/ui/icon_gold.png", {30, 30});
  coin->setAnchor({0.5f, 0.2f});
  coin->setScale(0.7f);
  // The coin starts 40 points above the given spot and its first hop descends by 40, so it comes
  // to rest at the reported height.
  coin->setPosition({static_cast<float>(x), static_cast<float>(y + 40)});
  Node* placed = road_->addChild(std::move(coin), kGoldZ);
  // The random part spreads coins dropped at the same point, with a first hop of at least 130
  // points and up to 180; the second adds 14 more.
  const float hop = 120 + static_cast<float>(looks_.between(10, 60));
  placed->runAction(sequence(jumpBy(0.45, {hop, -40}, 90, 1), jumpBy(0.2, {14, 0}, 18, 1)));
  coins_[serial] = Coin{placed, amount};
}

void BattleStage::goldCollected(int serial, double delaySeconds) {
  auto found = coins_.find(serial);
  if (found == coins_.end()) return;
  Coin coin = found->second;
  // Forgetting the coin before it flies makes a second collect for the same serial a no-op, so its
  // gold is counted once.
  coins_.erase(found);
  Node* node = coin.node.get();
  const std::optional<Vec2> counter = host_->lootCounterPoint();
  if (!node || !counter) {
    if (node) node->removeFromParent();
    // With no coin or no counter to fly to, the gold is credited at once, so the total does not
    // depend on the picture.
    host_->addGold(coin.gold);
    return;
  }
  const double gold = coin.gold;
  // A coin collected in mid-hop must drop its hop first, or both movements would pull at its
  // position.
  node->stopAllActions();
  node->runAction(sequence(delay(delaySeconds), call([this, node, counter, gold] {
                             // The counter's place on the road is worked out after the delay,
                             // because the road may have moved since the coin was collected. The
                             // gold is credited on arrival, in step with its sound.
                             const Vec2 to = road_->toLocal(*counter);
                             node->runAction(sequence(spawn(easeIn(moveTo(kCoinFlight, to), 2),
                                                            scaleTo(kCoinFlight, 0.45f)),
                                                      call([this, gold] {
                                                        host_->addGold(gold);
                                                        cue("gold.wav");
                                                      }),
                                                      removeSelf()));
                           })));
}

void BattleStage::switchShown(int slot) {
  cue("switch.wav");
  host_->doSwitchHero(slot);
}

void BattleStage::zoom(const BattleUnitBase& unit, const ZoomSpec& zoom) {
  doScaleScreen(unit, zoom);
}

void BattleStage::shake(const ShakeSpec& shake) {
  doShakeScreen(shake);
}

void BattleStage::waveDialogue(const BattleUnitBase& /*unit*/, const Value& entries) {
  host_->waveDialogue(entries);
}

// ---- Screen effects ----

void BattleStage::setScreen(Size screen) {
  screen_ = screen;
  for (auto& [unit, sprite] : sprites_) {
    // This may run between two syncs, when entries of dead sprites have not been erased yet.
    if (sprite) sprite->fitToField();
  }
  if (Node* layer = dark_.get()) spanDark(*layer);
}

// Across the window and 250 points beyond either edge, from where the road now stands.
void BattleStage::spanDark(Node& layer) const {
  layer.setContentSize({screen_.width + 2 * kDarkMargin, screen_.height});
  // Subtracting the road's position cancels its scroll. With a screen 1000 wide and the road at
  // -300, the layer is 1500 wide and sits at 50, which is -250 in the window.
  layer.setPosition({-road_->position().x - kDarkMargin, -road_->position().y});
}

void BattleStage::doDark() {
  if (Node* layer = dark_.get()) {
    // A layer that is still here may be fading out. Stopping its actions cancels that fade
    // together with the step that would remove the layer.
    layer->stopAllActions();
  } else {
    auto black = std::make_unique<ColorLayer>(Color{0, 0, 0, 255}, Size{});
    black->setOpacity(0);
    spanDark(*black);
    Node* placed = road_->addChild(std::move(black), kDarkZ);
    placed->runAction(fadeTo(kDarkFade, kDarkOpacity));
    dark_ = placed;
  }
  // Requests are counted, so overlapping effects share one layer: two calls to doDark need two
  // calls to hideDark before the fade starts.
  ++darkCount_;
}

void BattleStage::hideDark() {
  // A surplus call is ignored; letting the count fall below zero would swallow the next doDark.
  if (darkCount_ <= 0) return;
  if (--darkCount_ > 0) return;
  Node* layer = dark_.get();
  if (!layer) return;
  layer->runAction(sequence(fadeOut(kDarkFade), call([this, layer] {
                              // The count is checked again when the fade ends, since darkness may
                              // have been asked for in the meantime, and the layer must then stay.
                              if (darkCount_ > 0) return;
                              layer->removeFromParent();
                              dark_.reset();
                            })));
}

void BattleStage::doShakeScreen(const ShakeSpec& shake) {
  // A shake that comes during another is dropped before any random number is drawn.
  if (motion_.shaking()) return;
  const float k = static_cast<float>(shake.strength);
  const auto draw = [this] {
    return static_cast<float>(looks_.between(1, 32767)) / 32767.f * 10 - 5;
  };
  // Moves a draw between -5 and 5 away from zero by five times the strength. At strength 1, a 2
  // becomes 7 and a -3 becomes -8, while an exact 0 stays 0; small draws thus still give a visible
  // jolt.
  const auto push = [k](float v) { return v + (v > 0 ? 1.f : v < 0 ? -1.f : 0.f) * k * 5; };
  std::vector<Vec2> offsets;
  for (int i = 0; i < 8; ++i) {
    const float rx = draw();
    const float ry = draw();
    offsets.push_back({push(rx), push(ry)});
  }
  motion_.shake(offsets);
}

void BattleStage::doScaleScreen(const BattleUnitBase& unit, const ZoomSpec& zoom) {
  if (motion_.zooming()) return;
  const Vec2 p = road_->toWorld(
      {static_cast<float>(unit.getPositionX()), static_cast<float>(unit.getPositionY())});
  // The focus is wanted in the space in which roadParent_ itself is placed, that is, its parent's;
  // without a parent, world coordinates serve.
  const Vec2 focus = roadParent_->parent() ? roadParent_->parent()->toLocal(p) : p;
  motion_.zoom(focus, zoom);
  // Reached just when a zoom really starts, so the host hears nothing of one that was dropped
  // above.
  host_->zoomStarted(zoom);
}

}  // namespace hm
