/*
 * Takes a decided fight from its outcome to the closing of the battle scene. settle fixes win,
 * stars and window name first, because the submission and the reply handlers read them later. A
 * fight the client decides goes to its service and continues in onReply; the other types wait and
 * continue in serverDecided with the result already held in the start data. Both paths end in
 * openWindow, which opens one window per settlement, and that window's callback closes the scene.
 */
#include "app/views/battle/BattleSettlement.h"

#include "app/frame/AppBase.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/proxys/challenge/DoorProxy.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/battleView.h"
#include "battle/FightCore.h"

namespace hm {

namespace {

constexpr const char* kWinView = "BattleResultWinView";
constexpr const char* kLoseView = "BattleResultLoseView";
constexpr const char* kLogView = "BattleResultLogView";

std::vector<HeroExpRow> heroExpRows(const Value& reply) {
  std::vector<HeroExpRow> rows;
  for (const Value& row : reply["hero_exp_ret"]["list"].items()) {
    rows.push_back({row["hero_id"].toInt(), row["level"].toInt(1), row["exp"].number(),
                    row["addExp"].number()});
  }
  return rows;
}

}  // namespace

BattleSettlement::BattleSettlement(battleView& scene) : scene_(&scene) {}

BattleSettlement::~BattleSettlement() = default;

void BattleSettlement::later(std::function<void()> fn) {
  scene_->after(kWindowDelay, std::move(fn));
}

void BattleSettlement::settle(BattleOutcome outcome) {
  FightCore& fight = *scene_->fight();
  if (fight.config().TYPE == BattleType::Nav) {
    // The opening fight: cheers where they stand, then the tutorial's next entry.
    fight.showWin(1);
    later([this] { scene_->app().sharedProxy<NavHelpProxy>().showNext(scene_); });
    return;
  }
  // An outcome other than Win counts as a loss and carries zero stars, without asking the fight
  // for them.
  win_ = outcome == BattleOutcome::Win ? 1 : 0;
  star_ = win_ ? fight.getStar() : 0;
  windowName_ = win_ ? kWinView : kLoseView;
  // A replayed log overrides either choice. This has to precede submit, since walkThenWindow and
  // openChosen open whatever name is stored here.
  if (scene_->startData().isLog()) windowName_ = kLogView;
  submit();
}

template <class Service, class Reply>
std::shared_ptr<Service> BattleSettlement::submitter() {
  auto service = scene_->app().createProxy<Service>();
  // The listener is attached before the service is handed back, so it is in place when the caller
  // sends the command. The caller drops its pointer after that one expression; proxy_ is what
  // keeps the instance alive.
  service->events().template on<Reply>(lifetime_,
                                       [this](const Reply& event) { onReply(event.retval); });
  proxy_ = service;
  submitted_ = true;
  return service;
}

// Each fight the client decides is submitted by a fresh instance of the service that owns its
// command, which also writes what the reply changed (points, counters, daily quests).
void BattleSettlement::submit() {
  const BattleStartData& data = scene_->startData();
  switch (scene_->fight()->config().TYPE) {
    case BattleType::NPC:
      return submitter<MapProxy, MapNpcSubmit>()->npc_submit(data.catalog(), data.mapid(), win_,
                                                             star_);
    case BattleType::RandomNPC:
      return submitter<MapProxy, MapRandomBattleSubmit>()->random_battle(data.catalog(),
                                                                         data.sort(), win_, star_);
    case BattleType::Dungeons:
    case BattleType::StrongHold:
      return submitter<MapProxy, MapDungeonsSubmit>()->dungeons_submit(data.catalog(), data.mapid(),
                                                                       win_, star_);
    case BattleType::Recruit:
      return submitter<MapProxy, MapRecruitSubmit>()->recruit_end(data.catalog(), data.mapid(),
                                                                  win_, star_);
    case BattleType::TimeDoor:
      return submitter<DoorProxy, DoorSubmitSuccess>()->door_submit(data.doorId(), data.sort(),
                                                                    win_, star_);
    case BattleType::GladiatorChallengeNPC:
      return submitter<ChallengeProxy, ChallengeSubmitSuccess>()->fight_end(
          data.catalog(), data.mapid(), data.sort(), win_, star_);
    default:
      return later([this] { serverDecided(); });
  }
}

BattleResultParams BattleSettlement::closing(Value data) {
  BattleResultParams params;
  params.data = std::move(data);
  params.callback = [this](const Value&) { scene_->onClose(); };
  return params;
}

void BattleSettlement::onReply(const Value& reply) {
  const BattleType type = scene_->fight()->config().TYPE;
  switch (type) {
    case BattleType::NPC:
    case BattleType::Recruit:
      if (win_) return walkThenWindow(reply, closing(reply));
      return openWindow(kLoseView, closing(reply));
    case BattleType::Dungeons:
    case BattleType::StrongHold: {
      BattleResultParams params;
      params.data = reply;
      params.callback = [this](const Value& answer) {
        // Both answers go into the start data before onClose, so they are already there for
        // whatever the closing sets off.
        if (answer["goon"].truthy()) scene_->startData().setGoon(true);
        if (answer["bOne3"].present()) scene_->startData().setBOne3(answer["bOne3"]);
        scene_->onClose();
      };
      if (!win_) return openWindow(kLoseView, std::move(params));
      // A lost fight has returned above, so the scene's dungeon result is written for a victory
      // alone.
      scene_->setDungeonResult(reply["win"].toInt());
      params.showGoonBtn = true;
      return walkThenWindow(reply, std::move(params));
    }
    case BattleType::RandomNPC:
      scene_->playEndAnimation();
      // The reply is captured by value, because the window opens two seconds later, after this
      // handler's reference has ended.
      return later([this, reply] { openChosen(reply); });
    default:
      return later([this, reply] { openChosen(reply); });
  }
}

void BattleSettlement::openChosen(const Value& reply) {
  openWindow(windowName_, closing(reply));
}

void BattleSettlement::serverDecided() {
  const BattleStartData& data = scene_->startData();
  const Value combat = data.retval();
  if (data.isLog()) {
    BattleResultParams params = closing(combat);
    params.goon = scene_->replayCopy().value();
    params.parent = scene_->returnScene();
    return openWindow(kLogView, std::move(params));
  }
  // Nothing was submitted for these types, so the stored result serves both as the source of the
  // hero experience and as the window's data.
  if (win_) return walkThenWindow(combat, closing(combat));
  openWindow(kLoseView, closing(combat));
}

void BattleSettlement::walkThenWindow(const Value& reply, BattleResultParams params) {
  FightCore& fight = *scene_->fight();
  // The stage looks up a hero's row when its win pose arrives, so the rows are handed over before
  // showWin.
  if (BattleStage* stage = scene_->stage()) stage->setHeroExp(heroExpRows(reply));
  fight.showWin(1);
  scene_->playEndAnimation();
  walking_ = true;
  scene_->onUpdate([this, params = std::move(params)](double) {
    // Nothing here unregisters the hook, so the flags turn later updates into no-ops. The window
    // waits for the fight to report the end of the walk, not for a fixed delay.
    if (!walking_ || windowOpened_ || !scene_->fight()->isShowWinEnd()) return;
    walking_ = false;
    openWindow(windowName_, params);
  });
}

void BattleSettlement::openWindow(const std::string& name, BattleResultParams params) {
  if (windowOpened_) return;
  // Set before showModal, so a second call made while the window is being built returns early and
  // cannot stack another one.
  windowOpened_ = true;
  if (auto* window = dynamic_cast<BattleResultView*>(scene_->app().showModal(name))) {
    window->fill(std::move(params));
    // The winners' levels and bars stay readable over the window's rays.
    if (BattleStage* stage = scene_->stage()) stage->liftExperienceLines(*window);
  }
}

}  // namespace hm
