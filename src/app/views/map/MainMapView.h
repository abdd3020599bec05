#pragma once
// The world overview: a painting of the world on two scrolled pages of twelve regions each,
// with a flag for every region that says whether it is done, the next to explore or still
// closed. A tap on an open flag enters that region's map; the page buttons and arrows turn
// the pages. Shown over the hub, opened with {map_catalog} (the page) and {window_list} (the
// dialogs to reopen over it) or with nothing, which shows the furthest open page.
#include <array>
#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ChallengeProxy;
class MapProxy;
class Text;

class ScrollView;

class MainMapView : public ViewBase {
 public:
  static constexpr const char* kClass = "MainMapView";
  static constexpr int kPages = 2;
  static constexpr int kPerPage = 12;
  static constexpr float kPageWidth = 1600;
  static constexpr float kPageHeight = 640;

  enum class FlagState { Done, Next, Locked };
  struct Flag {
    int region;
    float x, y;  // on the page's picture, from its lower left
  };

  void onCreate() override;
  // A boss's skin names its picture: a plain name only, never a path.
  static bool plainName(std::string_view skin);
  void update(const Value& data) override;

  int page() const { return page_; }
  // Whether the realm lets the player into the region: its row's condition holds.
  bool regionOpen(int region) const;
  // The flags of a page and the state each shows: done while the next region is open, the
  // first not done is next, every later one locked.
  std::array<FlagState, kPerPage> states(int page) const;
  static const std::array<Flag, kPerPage>& flags(int page);
  // A world boss's label: the time to the end of its window while it lasts, the time to its
  // start before it, nothing after.
  struct BossWords {
    std::string ending;  // "BOSS_END_TIME"
    std::string coming;  // "BOSS_START_TIME"
  };
  static std::string bossCountdown(const BossWords& words, int64_t now, int64_t start, int64_t end);

 private:
  void showPage(int page);
  void enterRegion(int region);
  void replay(const Value& list);
  void wireServices();
  // The world bosses of the page and the holders of its castles, from the last castle reply.
  void drawHolders();
  void tickBosses();
  void keepLabelsClear();
  void openBoss(int64_t id);
  void openScreen(std::string_view name, Value data);

  std::shared_ptr<ChallengeProxy> challenge_;
  std::shared_ptr<MapProxy> map_;
  Value castles_;                                // the last "castle.castle_player" reply
  std::vector<std::pair<Text*, Value>> bosses_;  // countdown labels with their boss records
  ScrollView* scroll_ = nullptr;
  Node* holder_ = nullptr;
  int page_ = 0;
  bool sliding_ = false;  // a page is sliding in over the one before
};

}  // namespace hm
