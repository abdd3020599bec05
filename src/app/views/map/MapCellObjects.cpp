/*
 * Turns the region's points into markers on the RegionMap, picking pictures and rigs from the
 * point's type, the player's progress and the content tables. draw also notes castle and arena
 * cells in holders_, and addNovice notes hint cells in novice_; drawHolders and updateNovice later
 * work through those lists, so they affect just the cells noted before. Animals and talking
 * villagers then run on by themselves through clip-end and timer callbacks that hold pointers to
 * their nodes. Before a speech bubble shows, it is fitted to its words, slid onto the screen and
 * tested against the car and the tutorial hint.
 */
#include "app/views/map/MapCellObjects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/frame/AppBase.h"
#include "app/frame/WeakNode.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/common/Portraits.h"
#include "app/views/map/MainMapView.h"
#include "app/views/map/MapEventKind.h"
#include "app/views/map/MapView.h"
#include "app/views/map/RegionMap.h"
#include "base/Random.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr const char* kMarkers = "map/markers/";
constexpr const char* kLoop = "animation";
constexpr int kBeginnerLevel = 10;  // beginners see rings on the first regions' points
constexpr int kBeginnerExitLevel = 15;
constexpr int kLastBeginnerRegion = 2;
constexpr int kNoviceHintLevel = 5;
constexpr float kRingScale = 0.99f;
constexpr float kStarScale = 0.5f;
constexpr float kAttackUp = 70;
constexpr float kEventAttackUp = 50;
constexpr float kRecruitUp = 80;
constexpr float kDialogueShare = 0.7f;
constexpr float kHolderUp = 92;
constexpr int kStarShowZ = 1001;
constexpr int kBubbleZ = 13;
constexpr float kBubbleUp = 96;
constexpr float kBubbleWidth = 200;
constexpr float kBubbleMargin = 10;
constexpr float kBubbleTailRoom = 30;  // the tail stands 12 left of the middle, 12 wide
constexpr int kShortestRest = 2, kLongestRest = 5;
constexpr int kShortestTalk = 3, kLongestTalk = 5;

// The animals of the map, by kind: their rig, the clip they rest in, the fidgets drawn at
// random, and whether they rest between fidgets.
struct EggKind {
  const char* rig;
  const char* stand;
  std::array<const char*, 4> fidgets;
  int count;
  bool rests;
};
// PlacedObject::egg picks a row counting from 1, so 3 is the sheep that does not rest. `count` is
// the number of fidgets that may be drawn; the empty strings only fill the array and lie past it.
// A row with `rests` false has no stand clip because drawEgg returns before using one.
constexpr EggKind kEggs[] = {
    {"map/eggs/sheep", "stand1", {"stand2", "stand3", "animation", ""}, 3, true},
    {"map/eggs/fish", "stand", {"stand1", "stand2", "stand3", ""}, 3, true},
    {"map/eggs/sheep", "", {"stand1", "stand2", "stand3", "animation"}, 4, false},
    {"map/eggs/fish", "", {"stand1", "stand2", "stand3", ""}, 3, false},
};

bool rigExists(const std::string& rig) {
  return Director::instance().paths().exists("rigs/" + rig + ".json");
}

}  // namespace

MapCellObjects::MapCellObjects(MapView& scene, RegionMap& map) : scene_(scene), map_(map) {}
MapCellObjects::~MapCellObjects() = default;

// With "9 4,7 2" the columns run from 4 to 9 and the rows from 2 to 7, ends included: cell (5,7)
// is inside, (5,8) is not. The larger number comes first in each pair. A text with fewer than two
// pairs, or a pair with fewer than two words, holds no cell, so its hint stays hidden.
bool MapCellObjects::inNoviceRange(const std::string& pos, GridPos cell) {
  const std::vector<std::string> corners = split(pos, ',');
  if (corners.size() < 2) return false;
  const std::vector<std::string> high = splitWords(corners[0]);
  const std::vector<std::string> low = splitWords(corners[1]);
  if (high.size() < 2 || low.size() < 2) return false;
  const auto number = [](const std::string& text) { return toInteger(text, 0); };
  return number(high[1]) <= cell.x && cell.x <= number(high[0]) && number(low[1]) <= cell.y &&
         cell.y <= number(low[0]);
}

Node* MapCellObjects::marker(GridPos cell, const std::string& rig, const std::string& clip,
                             float up, float scale) {
  // `rig` is a name below kMarkers. starMarker finds the dungeon's stars by comparing the full rig
  // name with kStarMarker, so the prefix and that constant have to change together.
  auto node = std::make_unique<SkeletonNode>(kMarkers + rig, scale);
  node->play(clip, true);
  return map_.addMarker(cell, std::move(node), {0, up});
}

void MapCellObjects::pictureOf(const MapPoint& point, const char* picture) {
  map_.addMarker(point.cell, picture);
}

// What a random point holds stands there as its figure: a creature in the way, a chest, a
// mine, a patch to dig; an event the tables cannot draw shows the plain mark.
void MapCellObjects::eventFigure(const MapPoint& point, const MapRandomRow* event) {
  // A missing event leaves the name empty, and the early return below then covers it; the code
  // after that return reads *event without another check.
  const std::string rig = event != nullptr && MainMapView::plainName(event->skeleton)
                              ? "map/" + event->skeleton
                              : std::string();
  if (rig.empty() || !rigExists(rig)) {
    pictureOf(point, "images/map/marker_event.png");
    return;
  }
  const bool creature = eventKind(*event) == MapEventKind::Battle;
  auto figure = std::make_unique<SkeletonNode>(rig, creature ? kFigureScale : 1.0f);
  figure->play(event->action.empty() ? "stand" : event->action, true);
  if (creature) figure->setScale(-1, 1);
  map_.addMarker(point.cell, std::move(figure), {0, 4});
}

// A character of the map stands as its hero's figure on a shadow; one the tables cannot draw
// stands as the plain villager.
void MapCellObjects::figure(const MapPoint& point, int heroId, bool bubbles) {
  // A hero id of 0, which draw passes when a table row is missing, ends in the same villager
  // picture as a hero without a rig file.
  const HeroRow* hero = heroId > 0 ? scene_.role().data().heroes->hero(heroId) : nullptr;
  const std::string rig = hero != nullptr ? "heroes/" + hero->getSkin() : std::string();
  if (rig.empty() || !rigExists(rig)) {
    pictureOf(point, "images/map/marker_npc.png");
    return;
  }
  auto shadow = std::make_unique<Sprite>("images/battle/shadow.png");
  shadow->setScale(kFigureScale * 1.5f);
  map_.addMarker(point.cell, std::move(shadow), {0, 6});
  auto body = std::make_unique<SkeletonNode>(rig, kFigureScale);
  body->play("stand", true);
  // Villagers face the road into the region.
  body->setScale(-1, 1);
  map_.addMarker(point.cell, std::move(body), {0, 4});
  // The villager's row is looked up again from the point's effect, the same field draw read to
  // find the figure.
  if (bubbles && point.row != nullptr) {
    startBubbles(point.cell, static_cast<int>(toInteger(point.row->effect, 0)));
  }
}

// Markers are added here and none are taken away, and castle and arena cells are appended to
// holders_ on each call, so this is meant for a point not drawn yet.
void MapCellObjects::draw(const MapPoint& point, const MapItemData& entry) {
  if (!point.type || point.row == nullptr) return;
  const GameData& data = scene_.role().data();
  const MapTables& maps = data.content->maps();
  const int64_t level = scene_.role().getLevel();
  const int catalog = scene_.catalog();
  const bool beginner = level < kBeginnerLevel && catalog <= kLastBeginnerRegion;
  const int star = entry.getStar().toInt();
  // The first comma-separated field of the effect is a recruit chain, and the hero comes from that
  // chain's step 1: "7,2" looks up step 1 of chain 7. An empty effect or an unknown chain gives 0,
  // which figure draws as the villager.
  const auto recruitHero = [&] {
    const std::vector<std::string> fields = split(point.row->effect, ',');
    const int chain = fields.empty() ? 0 : static_cast<int>(toInteger(fields.front(), 0));
    const RecruitStepRow* first = maps.recruitStep(chain, 1);
    return first ? first->hero : 0;
  };
  switch (static_cast<MapObjectType>(*point.type)) {
    case MapObjectType::RandomEvent:
    case MapObjectType::TreasureBox: {
      // Only a random event disappears once opened; a treasure box goes on to be drawn whatever
      // its open state.
      if (*point.type == static_cast<int>(MapObjectType::RandomEvent) && entry.getOpen() == 1) {
        return;  // used up: nothing stands there any more
      }
      const MapRandomRow* event = maps.randomEvent(catalog, entry.getData().toInt());
      eventFigure(point, event);
      // An event without a row has got the plain mark above and takes no fight marker, as its kind
      // cannot be read.
      if (event != nullptr && eventKind(*event) == MapEventKind::Battle) {
        marker(point.cell, "gongji", kLoop, kEventAttackUp);
      }
      if (beginner && *point.type == static_cast<int>(MapObjectType::RandomEvent)) {
        marker(point.cell, "novice_quan", kLoop, 0, kRingScale);
      }
      return;
    }
    case MapObjectType::Dungeon:
      pictureOf(point, star > 0 ? "images/map/marker_done.png" : "images/map/marker_dungeon.png");
      if (star > 0) {
        // The clip is named by the count, capped at 3: two stars play "2star", five would play
        // "3star". This marker has to exist for playStarGain to do anything on the cell.
        marker(point.cell, "star", std::to_string(std::min(star, 3)) + "star", kAttackUp,
               kStarScale);
      } else {
        marker(point.cell, "gongji", kLoop, kAttackUp);
      }
      if (beginner && star < 1) marker(point.cell, "novice_quan", kLoop, 0, kRingScale);
      return;
    case MapObjectType::Arena:
    case MapObjectType::Castle: {
      const bool castle = *point.type == static_cast<int>(MapObjectType::Castle);
      marker(point.cell, castle ? "castle" : "arean", kLoop, 0, 1);
      // Only the cell is kept; the banner is left to drawHolders, which can run again without
      // redrawing the ground itself.
      holders_.push_back(point.cell);
      return;
    }
    case MapObjectType::Shop:
      marker(point.cell, "shop", kLoop, 0, 1);
      return;
    case MapObjectType::Exit:
      marker(point.cell, "chuansong", kLoop, 0, 1);
      pictureOf(point, "images/map/marker_exit.png");
      // The exit keeps its ring longer than the other points: at level 12 in region 2 a dungeon
      // has lost its ring while the exit still shows one.
      if (level < kBeginnerExitLevel && catalog <= kLastBeginnerRegion) {
        marker(point.cell, "novice_quan", kLoop, 0, kRingScale);
      }
      return;
    case MapObjectType::StoryNpc:
    case MapObjectType::BubbleNpc: {
      const MapNpcRow* npc = maps.npc(static_cast<int>(toInteger(point.row->effect, 0)));
      const bool talks = *point.type == static_cast<int>(MapObjectType::BubbleNpc);
      figure(point, npc ? static_cast<int>(toInteger(npc->figure, 0)) : 0, talks);
      if (!talks) {
        // The mark hangs at 0.7 of the villager's height. A missing row counts as 120 high, which
        // puts it 84 points up.
        const float height = npc ? static_cast<float>(toInteger(npc->height, 120)) : 120;
        Node* dialogue = marker(point.cell, "npc_dialogue", kLoop, height * kDialogueShare);
        // Sharing the bubble's name lets a dialog that looks for kBubbleName find this mark as
        // well.
        if (dialogue) dialogue->setName(kBubbleName);
      }
      return;
    }
    case MapObjectType::PrestigeNpc:
      figure(point, recruitHero(), false);
      marker(point.cell, "npc_recruit", kLoop, kRecruitUp);
      return;
    case MapObjectType::Recruit:
      figure(point, recruitHero(), false);
      // While the entry's open state is 0 the hero carries the fight marker, and afterwards the
      // recruit marker.
      marker(point.cell, entry.getOpen() == 0 ? "gongji" : "npc_recruit", kLoop, kAttackUp);
      return;
    default:
      return;
  }
}

// ---- Holders ----

void MapCellObjects::drawHolders() {
  const MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  // holder looks the region up again and uses it without a check of its own, so this return has to
  // stay ahead of every call to it.
  if (region == nullptr) return;
  for (const GridPos cell : holders_) {
    const MapPoint* point = scene_.pointAt(cell);
    if (point == nullptr || !point->type) continue;
    holder(cell, *point->type == static_cast<int>(MapObjectType::Castle));
  }
}

void MapCellObjects::holder(GridPos cell, bool castle) {
  const std::string name = castle ? "holder_castle" : "holder_arena";
  // The list is copied so that removing a marker inside the loop cannot disturb the iteration.
  const std::vector<Node*> looks = map_.markersOn(cell);
  for (const Node* node : looks) {
    if (node->name() == "holder") map_.removeMarker(cell, node);
  }
  const MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  const Value& record = castle ? region->castle : region->arena;
  // Tested after the old banner is gone, so a ground that has lost its holder ends up with none. A
  // guid of 0 or less means nobody holds it.
  if (record["playerguid"].integer() <= 0) return;
  const GameData& data = scene_.role().data();
  auto plate = std::make_unique<ImageView>();
  plate->setPicture("images/map/holder_plate.png");
  // The next call finds and removes the banner by this name; without it a second banner would be
  // laid over the first.
  plate->setName("holder");
  const Size size = plate->contentSize();
  auto* frame = plate->add<ImageView>(Portraits::frame(data, record["frame"].toInt()));
  frame->setScale(0.32f);
  frame->setPosition({18, size.height / 2});
  auto* head = plate->add<ImageView>(Portraits::head(data, record["head"].toInt()));
  head->setScale(0.3f);
  head->setPosition({18, size.height / 2});
  auto* mark = plate->add<ImageView>("images/map/" + name + ".png");
  mark->setPosition({size.width - 6, size.height - 4});
  auto* label = plate->add<Text>();
  // The two records keep the holder's name under different keys, so the choice has to follow
  // `castle` just as the record did.
  label->setText(record[castle ? "name" : "player_name"].text());
  label->setFontSize(16);
  label->setTextColor(Color::white());
  label->setPosition({size.width / 2 + 12, size.height / 2});
  plate->setScale(0.7f);
  map_.addMarker(cell, std::move(plate), {0, kHolderUp}, RegionMap::kFlagZ);
}

// ---- Stars ----

SkeletonNode* MapCellObjects::starMarker(GridPos cell) const {
  for (Node* node : map_.markersOn(cell)) {
    auto* skeleton = dynamic_cast<SkeletonNode*>(node);
    if (skeleton != nullptr && skeleton->rigName() == kStarMarker) return skeleton;
  }
  return nullptr;
}

// The marker is hidden while a one-shot clip plays in its place, and comes back when that clip
// ends. It does nothing for fewer than one star or on a cell without a stars marker, so draw must
// already have placed one.
void MapCellObjects::playStarGain(GridPos cell, int stars) {
  SkeletonNode* shown = starMarker(cell);
  if (shown == nullptr || stars < 1) return;
  shown->setVisible(false);
  auto gain = std::make_unique<SkeletonNode>("map/star_show", kStarScale);
  gain->setPosition(shown->position());
  auto* playing = map_.addOnMap(std::move(gain), kStarShowZ);
  // The marker may be removed while the clip plays, for instance when the cell is redrawn; the
  // weak handle then yields null and only the clip is cleaned up.
  WeakNode<SkeletonNode> star(shown);
  playing->onEnd(playing->lifetime(), [playing, star](const ClipNotice&) {
    // The clip node is still delivering its own end notice here, so its removal waits for the next
    // frame instead of destroying it in the middle of the call.
    playing->nextFrame([playing, star] {
      if (SkeletonNode* marker = star.get()) marker->setVisible(true);
      playing->removeFromParent();
    });
  });
  playing->play("star" + std::to_string(std::min(stars, 3)), false);
}

// ---- Beginner's hints ----

void MapCellObjects::addNovice(const PlacedObject& object) {
  marker(object.cell, "novice_quan", kLoop, 0, kRingScale);
  // The range text is kept unparsed and read again by inNoviceRange on each update.
  novice_.emplace_back(object.cell, object.pos);
}

void MapCellObjects::updateNovice(GridPos car) {
  const bool beginner = scene_.catalog() == 1 && scene_.role().getLevel() < kNoviceHintLevel;
  for (const auto& [cell, pos] : novice_) {
    const auto& looks = map_.markersOn(cell);
    if (looks.empty()) continue;
    // Only the first marker in the cell's list is switched, so the ring has to be that one.
    // Reaching level 5 hides the rings at the next call, not at once.
    looks.front()->setVisible(beginner && inNoviceRange(pos, car));
  }
}

// ---- Animals ----

void MapCellObjects::drawEgg(const PlacedObject& object) {
  // Numbers outside 1 to 4 draw nothing, which also keeps the table index below within bounds.
  if (object.egg < 1 || object.egg > static_cast<int>(std::size(kEggs))) return;
  // The callbacks below outlive this call; they can keep `kind` by reference because kEggs lasts
  // as long as the program.
  const EggKind& kind = kEggs[object.egg - 1];
  auto* egg = static_cast<SkeletonNode*>(
      map_.addMarker(object.cell, std::make_unique<SkeletonNode>(kind.rig), {0, 0}));
  Random& random = scene_.app().random();
  const auto fidget = [egg, &kind, &random] {
    egg->play(kind.fidgets[static_cast<size_t>(random.between(0, kind.count - 1))], false);
  };
  if (!kind.rests) {
    // Restless animals go from one fidget to the next.
    egg->onEnd(egg->lifetime(), [egg, fidget](const ClipNotice&) { egg->nextFrame(fidget); });
    // Started by hand once, after the listener is in place; from then on each end brings the next
    // fidget.
    fidget();
    return;
  }
  // The others stand a few seconds between fidgets: the stand's end is the fidget starting,
  // the fidget's end sends them back to standing.
  auto standing = std::make_shared<bool>(true);
  // Held by shared pointers, since the end listener goes on using both the flag and the function
  // after drawEgg has returned.
  auto rest = std::make_shared<std::function<void()>>();
  *rest = [egg, &kind, &random, fidget, standing] {
    *standing = true;
    egg->play(kind.stand, true);
    // One delay per stand, drawn anew from 2 to 5 seconds; the fidget it starts replaces the
    // looping stand clip.
    egg->after(static_cast<double>(random.between(kShortestRest, kLongestRest)), fidget);
  };
  egg->onEnd(egg->lifetime(), [egg, standing, rest](const ClipNotice&) {
    egg->nextFrame([standing, rest] {
      // The flag tells the two kinds of end apart. When a fidget replaces the stand it is true and
      // turns false; when the fidget ends it is false, so rest runs, sets it to true and starts
      // the next stand.
      if (*standing) {
        *standing = false;
      } else {
        (*rest)();
      }
    });
  });
  (*rest)();
}

// ---- Speech bubbles ----

// A villager says one of its two lines, or nothing, every few seconds (fixed per villager).
void MapCellObjects::startBubbles(GridPos cell, int npcId) {
  const MapNpcRow* npc = scene_.role().data().content->maps().npc(npcId);
  if (npc == nullptr) return;
  auto bubble = std::make_unique<Node>();
  bubble->setName(kBubbleName);
  auto* frame = bubble->add<ImageView>("images/map/bubble.png");
  frame->setInsets({12, 12, 12, 12});
  // Anchored at the bottom middle, the bubble grows upwards and to both sides as its text gets
  // longer, while the tail hangs from its lower edge over the villager.
  frame->setAnchor({0.5f, 0});
  auto* tail = bubble->add<ImageView>("images/map/bubble_tail.png");
  tail->setAnchor({0.5f, 1});
  tail->setPosition({-12, 2});
  auto* words = bubble->add<Text>();
  words->setFontSize(16);
  words->setTextColor(Color::black());
  words->setLineSpacing(5);
  words->setWrapWidth(kBubbleWidth);
  words->setAnchor({0.5f, 0});
  bubble->setVisible(false);
  Node* shown = map_.addMarker(cell, std::move(bubble), {0, kBubbleUp}, kBubbleZ);
  Random& random = scene_.app().random();
  const auto seconds = static_cast<double>(random.between(kShortestTalk, kLongestTalk));
  shown->every(seconds, [this, shown, frame, words, npc, &random] {
    const int64_t line = random.between(0, 2);
    // Draws of 1 and 2 pick entries 0 and 1. A draw of 0 means silence, yet it is raised to 1 here
    // so that the index stays in range before the test below hides the bubble.
    const std::string& text = npc->dialogue[static_cast<size_t>(std::max<int64_t>(line, 1) - 1)];
    if (line == 0 || text.empty()) {
      shown->setVisible(false);
      return;
    }
    words->setText(text);
    balanceLines(*words, kBubbleWidth);
    const Size size = words->contentSize();
    // Both parts go back to the middle first: keepOnScreen slid them for the previous line and
    // works out its new shift from the centred place.
    words->setPosition({0, kBubbleMargin});
    frame->setPosition({0, 0});
    frame->setContentSize({size.width + 2 * kBubbleMargin, size.height + 2 * kBubbleMargin});
    // The order matters: keepOnScreen moves the frame, and inTheWay has to test the bounds after
    // that slide.
    shown->setVisible(keepOnScreen(*frame, *words) && !inTheWay(frame->worldBounds()));
  });
}

// A villager keeps quiet rather than speak over the player's car and its name, or under a
// tutorial hint's words.
bool MapCellObjects::inTheWay(const Rect& bubble) const {
  if (bubble.intersects(map_.carOnScreen())) return true;
  const ViewBase* hint = scene_.app().sharedProxy<NavHelpProxy>().getView();
  if (hint == nullptr || !hint->visibleInTree()) return false;
  // The guide's hint, its line and the speaker standing by the line, whose figure reaches
  // above the line's panel: a villager does not talk from under them.
  for (const char* name : {"pnlNpc", "pnlDialgoue"}) {
    const Widget* part = hint->optionalWidget(name);
    if (part != nullptr && part->visibleInTree() && bubble.intersects(part->worldBounds())) {
      return true;
    }
  }
  for (const char* name : {"pnlHeroLeft", "pnlHeroRight"}) {
    const Widget* slot = hint->optionalWidget(name);
    if (slot == nullptr || !slot->visibleInTree()) continue;
    for (const auto& child : slot->children()) {
      const auto* speaker = dynamic_cast<const SkeletonNode*>(child.get());
      // The slot's own bounds would miss the part of the figure that rises above it, so the bounds
      // of the current pose are taken into world space, where the bubble's are.
      if (speaker &&
          bubble.intersects(speaker->worldTransform().applyToRect(speaker->poseBounds()))) {
        return true;
      }
    }
  }
  return false;
}

// Halves the range between a width known to be enough and one that may be too narrow. For 200
// points and two lines it starts at 100 to 200 and tries 150: three lines there raise the low end,
// two lower the high end. Six such steps bring the gap under 2.
void MapCellObjects::balanceLines(Text& words, float widest) {
  constexpr float kPrecision = 2;  // points; a text's width needs no finer search
  words.setWrapWidth(widest);
  const int lines = words.lineCount();
  // Also catches a text with no lines, which would otherwise be a division by zero below.
  if (lines <= 1) {
    // One line: the bubble as wide as the words, not as the widest bubble.
    words.setWrapWidth(std::min(widest, std::ceil(words.measure().width) + 1));
    // The rounded-up width plus one point normally holds the line, 83.4 becoming 85; should it
    // wrap all the same, the full width is restored.
    if (words.lineCount() > 1) words.setWrapWidth(widest);
    return;
  }
  // Each line holds at least a share of the whole, so the least width lies above that.
  float low = widest / static_cast<float>(lines);
  float high = widest;
  while (high - low > kPrecision) {
    const float mid = (low + high) / 2;
    words.setWrapWidth(mid);
    (words.lineCount() > lines ? low : high) = mid;
  }
  // The high end has kept the line count at every step, so it is the one to use, not the last
  // width tried.
  words.setWrapWidth(std::ceil(high));
}

// A villager by the edge of the screen speaks into it: the bubble slides sideways by what
// would stand past the edge, its tail staying over the villager.
bool MapCellObjects::keepOnScreen(Node& frame, Node& words) {
  const Rect bounds = frame.worldBounds();
  // A frame without width has nothing to show, and it would make the scale below zero, by which
  // the shift is divided.
  if (bounds.width <= 0) return false;
  const float screen = Director::instance().visibleSize().width;
  float shift = 0;
  if (bounds.left() < kBubbleMargin) {
    // A left edge at -20 needs a shift of 30 to stand 10 inside. On the right, an edge at 850 on a
    // screen 800 wide gives -60.
    shift = kBubbleMargin - bounds.left();
  } else if (bounds.right() > screen - kBubbleMargin) {
    shift = screen - kBubbleMargin - bounds.right();
  }
  // Never so far that the tail leaves the bubble: a villager off the screen stays unheard.
  const float scale = bounds.width / frame.contentSize().width;
  // A 220 wide bubble may slide 80 either way. One 40 wide would come to -10, and the floor of 0
  // keeps the limits given to clamp in order, so it simply stays put.
  const float most = std::max(0.f, frame.contentSize().width / 2 - kBubbleTailRoom);
  // The shift is in screen points while positions are in the frame's own units, hence the division
  // by the scale.
  const float slide = std::clamp(shift / scale, -most, most);
  frame.setPosition({slide, 0});
  words.setPosition({slide, kBubbleMargin});
  // Worked out from the bounds taken before the slide. With a left edge at -120 the wanted 130 is
  // cut to 80, leaving it at -40, and the bubble is refused.
  const float left = bounds.left() + slide * scale;
  constexpr float kRounding = 0.5f;
  const float height = Director::instance().visibleSize().height;
  // Sideways the slide may have helped, but nothing moves the bubble up or down, so a vertical
  // overhang beyond half a point is refused outright.
  return left >= -kRounding && left + bounds.width <= screen + kRounding &&
         bounds.bottom() >= -kRounding && bounds.top() <= height + kRounding;
}

}  // namespace hm
