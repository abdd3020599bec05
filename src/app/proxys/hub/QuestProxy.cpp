/*
 * Keeps the quest record on the role in step with the server and relights the quest badges after
 * each change. Reports and claims are first checked against the content tables and the local
 * counts, so pointless requests are not sent. Replies then write single fields into `quest_data`,
 * and only afterwards are events dispatched and badges computed, because both read the role. A
 * renewal time stored beside the record tells when its daily counts have expired.
 */
#include "app/proxys/hub/QuestProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SERVICE(QuestProxy);

namespace {

constexpr int kMonthCardCatalog = 8;
constexpr int kMealCatalog = 9;
constexpr int64_t kRenewalSeconds = int64_t{5} * 3600;
constexpr int64_t kDaySeconds = int64_t{24} * 3600;
constexpr const char* kRenewalField = "quest_renewal";

// The first 05:00 renewal after now.
int64_t nextRenewal(const ServerClock& clock) {
  int64_t renewal = clock.dayStart() + kRenewalSeconds;
  if (clock.now() >= renewal) renewal += kDaySeconds;
  return renewal;
}

}  // namespace

// The renewal time is stored with the record it belongs to; whoever replaces the whole record must
// replace both, or stale() judges the new one by the old time.
void QuestProxy::init() {
  call("quest.getInfo", Value::record(),
       [this](const Reply& reply) {
         role().attach("quest_data", reply.retval()["info"]);
         role().attach(kRenewalField, nextRenewal(config().clock()));
         // The role raises the main-quest badge after equipment changes by this rule; it
         // reads the player state only, which outlives this application.
         role().setQuestBadgeRule([&role = role(), &config = config(), &settings = settings()] {
           return ShowTips(role, config, settings).Quest();
         });
         dispatch(QuestInfoSuccess{});
       },
       {.loading = false});
}

void QuestProxy::clearData() {
  role().attach("quest_data", {});
  role().attach(kRenewalField, {});
}

// With no renewal time stored, as before the first load or after clearData(), the record does not
// count as stale.
bool QuestProxy::stale() const {
  const Value& renewal = role().attached(kRenewalField);
  return renewal.present() && config().clock().now() >= renewal.integer();
}

// Ids start at 1 and pick a word by position: with "3 0 1", id 3 gives 1 and id 4 gives 0.
int64_t QuestProxy::dailyCount(int id) const {
  const auto counts = splitWords(role().attached("quest_data")["daily_quest"].text());
  if (id < 1 || id > static_cast<int>(counts.size())) return 0;
  return toInteger(counts[static_cast<size_t>(id - 1)], 0);
}

void QuestProxy::updateDaily(DailyQuest id, int64_t amount) {
  updateDaily(static_cast<int>(id), amount);
}

// Checks run in a fixed order: level, staleness, then whether the quest is already done. The done
// check must come after the staleness check, as it would otherwise use expired counts. For a quest
// requiring 3, a count of 2 is reported and a count of 3 is not.
void QuestProxy::updateDaily(int id, int64_t amount) {
  const DailyQuestRow* row = role().data().content->quests().dailyQuest(id);
  if (!row || role().getLevel() < row->level) return;
  if (stale()) {
    // Yesterday's counts would hide today's progress: read the renewed record, then report.
    call("quest.getInfo", Value::record(),
         [this, id, amount](const Reply& reply) {
           role().attach("quest_data", reply.retval()["info"]);
           role().attach(kRenewalField, nextRenewal(config().clock()));
           // This second pass gets beyond the stale check because the renewal time just stored
           // lies in the future, so the original report is sent once with its amount unchanged.
           updateDaily(id, amount);
         },
         {.loading = false});
    return;
  }
  if (dailyCount(id) >= toInteger(row->require, 0)) return;
  call("quest.update_daily", {{"id", id}, {"amount", amount}},
       [this](const Reply& reply) {
         if (reply.retval().has("daily_quest")) {
           setRecordField("daily_quest", reply.retval()["daily_quest"]);
         }
         dispatch(QuestDailyUpdateSuccess{});
         raiseDailyBadge();
       },
       {.loading = false});
}

// An id missing from the table sends nothing. Month card and meal quests skip the count check, so
// for them the server's answer decides.
void QuestProxy::complete_daily(int id, Node* button) {
  const DailyQuestRow* row = role().data().content->quests().dailyQuest(id);
  if (!row) return;
  const bool countless = row->catalog == kMonthCardCatalog || row->catalog == kMealCatalog;
  if (!countless && toInteger(row->require, 0) > dailyCount(id)) return;
  call("quest.complete_daily", {{"id", id}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         if (!retval["item_list"].empty()) app().showModal("GetItemsListView", retval);
         if (retval.has("daily_complete"))
           setRecordField("daily_complete", retval["daily_complete"]);
         // The month card's claims belong to the role's main record, not to `quest_data`;
         // ShowTips::QuestDaily() reads them from there.
         if (retval.has("month_get")) role().mutableRecord().set("month_get", retval["month_get"]);
         dispatch(QuestDailyCompleteSuccess{});
         raiseDailyBadge();
       },
       {.sender = button});
}

// Nothing is checked locally here. `main_quest` is stored before the badge is computed, since
// tips.Quest() uses it to find each chain's next step.
void QuestProxy::main_get(int catalog, int sort, Node* button) {
  call("quest.main_get", {{"catalog", catalog}, {"index", sort}},
       [this](const Reply& reply) {
         app().showModal("GetItemsListView", reply.retval());
         if (reply.retval().has("main_quest")) {
           setRecordField("main_quest", reply.retval()["main_quest"]);
         }
         dispatch(QuestCompleteSuccess{});
         ShowTips tips(app());
         tips.raise(Badge::Quest, tips.Quest());
       },
       {.sender = button});
}

void QuestProxy::raiseDailyBadge() {
  ShowTips tips(app());
  tips.raise(Badge::QuestDaily, tips.QuestDaily());
}

// Works on a copy and attaches the result, because the attached record is handed out read-only.
// The other fields are carried over untouched.
void QuestProxy::setRecordField(std::string_view field, const Value& value) {
  Value record = role().attached("quest_data");
  record.set(field, value);
  role().attach("quest_data", std::move(record));
}

}  // namespace hm
