/*
 * Sends a typed or drawn name to the server as a new role and then leads into the game. When
 * RoleProxy reports a role made, a short dialogue runs through the shared NavHelpProxy, and its
 * closing event starts the state load. A sign-in to an existing role skips the dialogue. Both
 * paths meet in loadAndEnter(), which changes the scene only once InitProxy reports success.
 */
#include "app/views/login/CreateRoleView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/core/InitProxy.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "base/Clock.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(CreateRoleView);

namespace {

constexpr const char* kNameListsTable = "tables/basic_fullnames.json";

Value readNameLists() {
  const auto file = Director::instance().paths().resolve(kNameListsTable);
  const auto text = file ? readFile(*file) : std::nullopt;
  Result<Value> lists = text ? parseJson(*text) : Result<Value>(fail("missing"));
  // A table that is missing or does not parse is logged and becomes an empty Value; a name can
  // still be typed.
  if (!lists)
    logError("CreateRoleView",
             std::string("the name lists ") + kNameListsTable + " cannot be read");
  return lists ? *lists : Value();
}

}  // namespace

void CreateRoleView::onCreate() {
  createUILayer("login/createRoleView");
  logInfo("CreateRoleView", "the role creation screen is open");
  onTap("btnRandom", [this] {
    widget<TextField>("tfName")->setText(
        drawName(readNameLists(), app().context().clock().nowSeconds()));
  });
  onTap("btnCreate", [this] { create(); });
}

std::string CreateRoleView::drawName(const Value& nameLists, int64_t seconds) {
  const Value& given = nameLists[2];
  const Value& family = nameLists[0];
  // With an empty list the upper bound below would be -1, so the name comes back empty instead.
  if (given.empty() || family.empty()) return {};
  Random random(static_cast<uint64_t>(seconds));
  // Both draws share one generator, so their order is part of the result for a given second. With
  // 3 entries the index runs from 0 to 2.
  const auto first = random.between(0, static_cast<int64_t>(given.size()) - 1);
  const auto second = random.between(0, static_cast<int64_t>(family.size()) - 1);
  return given[static_cast<size_t>(first)].text() + family[static_cast<size_t>(second)].text();
}

void CreateRoleView::create() {
  const std::string name = widget<TextField>("tfName")->text();
  if (name.empty()) return app().showTips(texts().msg("ROLE_NAME_IS_NULL"));
  auto roles = app().createProxy<RoleProxy>();
  listen(roles, [this](const RoleCreateSuccess& made) {
    if (made.created) onCreated();
  });
  // The realm already held a role of this account and signed it in instead.
  listen(roles, [this](const RoleLoginSuccess& login) {
    if (login.signedIn) loadAndEnter();
  });
  roles->createRole(name);
}

// The two speakers' closing lines, then the loads.
void CreateRoleView::onCreated() {
  // Without a registered dialogue screen nothing could raise the resume event, so loading starts
  // at once.
  if (!ScreenRegistry::find("NavHelpView")) return loadAndEnter();
  auto& guide = app().sharedProxy<NavHelpProxy>();
  // The speaker's name has its own text key: "CREATE_ROLE_DIALOGUE_1" takes it from
  // "CREATE_ROLE_DIALOGUE_1_SPEAKER".
  auto line = [this](const char* key, const char* skin) {
    return Value{
        {"dialogue", Value{{"text", texts().msg(key)},
                           {"touch", true},
                           {"hero", Value{{"name", texts().msg(std::string(key) + "_SPEAKER")},
                                          {"skin", skin}}}}}};
  };
  Value steps = Value::list({line("CREATE_ROLE_DIALOGUE_1", "Arcane"),
                             line("CREATE_ROLE_DIALOGUE_2", "Simple"),
                             Value{{"close", true}, {"eventName", "CREATE_ROLE_VIEW_RESUME"}}});
  guide.setData(Value::list({Value{{"viewName", "NavHelpView"}, {"dialogue", std::move(steps)}}}));
  // The name must match the eventName of the closing step above, and the listener must be in place
  // before showNext() starts the dialogue.
  listenNamed(guide, "CREATE_ROLE_VIEW_RESUME", [this](const NamedEvent&) { loadAndEnter(); });
  guide.showNext();
}

void CreateRoleView::loadAndEnter() {
  auto init = app().createProxy<InitProxy>();
  listen(init, [this](const InitSuccess&) { app().enterScene("mainView"); });
  init->doInit();
}

}  // namespace hm
