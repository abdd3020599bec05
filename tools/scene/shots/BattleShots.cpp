// The battle screens, each opened on a fight of the first region fought by the veteran's
// heroes, or on the logs and results it would show in play.
#include "app/frame/AppBase.h"
#include "app/models/GainList.h"
#include "app/models/Role.h"
#include "app/proxys/battle/BattleProxy.h"
#include "app/views/battle/BattleLogView.h"
#include "app/views/battle/BattlePauseView.h"
#include "app/views/battle/BattleResultParams.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/BattleTables.h"
#include "app/views/battle/JoystickTestView.h"
#include "app/views/battle/SandboxTest.h"
#include "app/views/battle/battleView.h"
#include "battle/BattleRecord.h"
#include "battle/StandardUnit.h"
#include "scene/ShotRegistry.h"
#include "tables/HeroCatalog.h"

namespace hm {

namespace {

// Builds fights and results from the hero tables and opens battle screens on them. The fight shots
// pass through aFight, which turns the record from aStage into start data and starts a battleView
// with it. aWindowOver adds a pause or result window a frame later, so the scene must be entered
// and started first. The log and test shots need no fight: one opens a modal on made-up rows, the
// others enter a scene directly.
BattleLineRecord line(const HeroCatalog& heroes, const std::vector<int>& ids, int level,
                      int& index) {
  BattleLineRecord out;
  for (int id : ids) {
    if (const HeroRow* row = heroes.hero(id)) {
      // The index is the caller's own counter, so numbering runs on from one call to the next. An
      // id with no row in the tables is skipped and uses up no number.
      out.list.push_back(StandardUnit::record(*row, level, index++, 3));
    }
  }
  return out;
}

// A stage of the first region: the veteran's heroes against three waves of its monsters.
Value aStage(AppBase& app) {
  const auto heroes = BattleTables::heroes(app.role().data());
  // Without hero tables the stage is an empty Value, and aFight still passes that to start.
  if (!heroes) return {};
  BattleRecord record;
  int a = 1;
  int d = 1;
  record.attacks.push_back(line(*heroes, {1, 2, 3}, 30, a));
  // The reserve hero takes the next number after the front line: with heroes 1, 2 and 3 numbered 1
  // to 3, this one gets 4.
  record.attacks[0].backup.push_back(StandardUnit::record(*heroes->hero(5), 30, a++, 3));
  record.attacks[0].list[0].x = 300;
  record.waves = true;
  // One counter serves all three waves, so no two monsters share a number. If every id has a row,
  // the waves are numbered 1 to 3, 4 to 5 and 6 to 7.
  for (const auto& wave : {std::vector<int>{400, 401, 403}, {406, 404}, {409, 300}}) {
    record.defences.push_back(line(*heroes, wave, 8, d));
  }
  record.loots = "3 1 300";
  Value retval = record.toValue();
  retval.set("background", 1);
  return BattleStartData::make(BattleType::NPC, retval).with("catalog", 1).with("mapid", 4).value();
}

battleView* aFight(AppBase& app) {
  auto* battle = static_cast<battleView*>(app.enterScene("battleView"));
  battle->start("mainView", BattleStartData(aStage(app)));
  return battle;
}

// A window over a fight that has just begun: it opens once the battle is the running scene.
battleView* aWindowOver(AppBase& app, const std::string& window, const BattleResultParams& params) {
  battleView* battle = aFight(app);
  // The callback runs after this function has returned, so it holds its own copies of the window
  // name and params. The caller gets the battle back, not the window.
  battle->nextFrame([&app, window, params, battle] {
    if (window == "BattlePauseView") {
      // The fight is paused before its window opens. The window is opened by name alone, so it
      // receives its battle afterwards through setBattle; params go unused on this path.
      battle->doPause();
      if (auto* pause = dynamic_cast<BattlePauseView*>(app.showModal(window))) {
        pause->setBattle(*battle);
      }
      return;
    }
    // Both result and log windows are filled through their common base. If the modal is not of
    // that type, nothing is filled.
    if (auto* view = dynamic_cast<BattleResultView*>(app.showModal(window))) view->fill(params);
  });
  return battle;
}

Value aWin(AppBase& app) {
  GainList gains(app.role().data());
  gains.currency(GainCurrency::Gold, 900);
  gains.currency(GainCurrency::Exp, 120);
  gains.item(2001, 3, 0);
  Value reply{{"ceng", 3}, {"star", 2}, {"bOne3", 3}};
  // The gains are added to a reply that already holds the stage's own fields, so the window reads
  // both from one record.
  gains.writeInto(reply);
  return reply;
}

Value someLogs() {
  ValueList rows;
  const char* names[] = {"铁壁", "晨星", "无名客"};
  for (int i = 0; i < 3; ++i) {
    // The middle row differs from its neighbours: type 2 with data -12, where the others have type
    // 1 and 15. Levels run 20, 21, 22, and only the last row carries a reward.
    Value row{{"id", i + 1},         {"type", i == 1 ? 2 : 1},
              {"d_name", names[i]},  {"level", 20 + i},
              {"head", i + 2},       {"frame", 1},
              {"stamp", "10分钟前"}, {"data", i == 1 ? -12 : 15}};
    if (i == 2) row.set("reward", "3 4 30");
    rows.push_back(std::move(row));
  }
  return Value{{"list", Value::list(std::move(rows))}};
}

ViewBase* aTestScene(AppBase& app, const std::string& name) {
  auto* view = dynamic_cast<BattleTestScene*>(app.enterScene(name));
  // A scene that isn't a BattleTestScene is not started, and the shot returns null.
  if (view) view->start(1, std::nullopt);
  return view;
}

}  // namespace

HM_REGISTER_SHOT(battleView, [](AppBase& app) -> ViewBase* { return aFight(app); });

HM_REGISTER_SHOT(BattlePauseView,
                 [](AppBase& app) -> ViewBase* { return aWindowOver(app, "BattlePauseView", {}); });

HM_REGISTER_SHOT(BattleResultWinView, [](AppBase& app) -> ViewBase* {
  return aWindowOver(app, "BattleResultWinView",
                     {.data = aWin(app), .callback = [](const Value&) {}, .showGoonBtn = true});
});

HM_REGISTER_SHOT(BattleResultLoseView, [](AppBase& app) -> ViewBase* {
  return aWindowOver(app, "BattleResultLoseView",
                     {.data = Value::record(), .callback = [](const Value&) {}});
});

HM_REGISTER_SHOT(BattleResultLogView, [](AppBase& app) -> ViewBase* {
  return aWindowOver(
      app, "BattleResultLogView",
      {.data = Value{{"result", Value{{"win", 1}}}, {"log_reward", "3 4 30,3 1 500"}},
       .callback = [](const Value&) {},
       .goon = aStage(app),
       .parent = "mainView"});
});

HM_REGISTER_SHOT(BattleLogView, [](AppBase& app) -> ViewBase* {
  auto source = app.createProxy<BattleProxy>();
  source->setLogFeature("arena");
  return app.showModal<BattleLogView>(
      {.proxy = source, .data = someLogs(), .type = BattleType::Arena});
});

HM_REGISTER_SHOT(SandboxTest,
                 [](AppBase& app) -> ViewBase* { return aTestScene(app, "SandboxTest"); });

HM_REGISTER_SHOT(JoystickTestView,
                 [](AppBase& app) -> ViewBase* { return aTestScene(app, "JoystickTestView"); });

HM_REGISTER_SHOT(BillBoardView,
                 [](AppBase& app) -> ViewBase* { return app.enterScene("BillBoardView"); });

}  // namespace hm
