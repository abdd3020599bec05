/*
 * Settles the role's regeneration first and works out each change from the settled total: `spend`
 * and `add` both call `current`, which writes the points or the stamp to the store, then read that
 * stamp back and hand it with the new total to the ResourceDelta.
 */
#include "realm/commands/ActionPoints.h"

#include <algorithm>

#include "realm/CommandContext.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"

namespace hm::realm {

ActionPoints::ActionPoints(CommandContext& context) : context_(context) {}

int64_t ActionPoints::current() {
  Roles roles(context_.store);
  const int64_t guid = context_.guid;
  const int64_t points = roles.number(guid, "action_point");
  const int64_t stamp = roles.number(guid, "ap_stamp");
  const int64_t interval = context_.config()["action_point_refresh_interval"].integer(360);
  const int64_t cap = context_.config()["max_action_point"].integer() + roles.number(guid, "level");
  const int64_t now = context_.now();
  // Moving the stamp while the points are at or above the cap keeps that time from turning into
  // points after the next spend.
  if (points >= cap || interval <= 0) {
    roles.setNumber(guid, "ap_stamp", now);
    return points;
  }
  const int64_t grown = std::max<int64_t>(0, (now - stamp) / interval);
  if (points + grown >= cap) {
    roles.setNumber(guid, "action_point", cap);
    roles.setNumber(guid, "ap_stamp", now);
    return cap;
  }
  roles.setNumber(guid, "action_point", points + grown);
  // Uses up whole intervals only: with interval 360, stamp 1000 and now 1800, two points grow and
  // the stamp becomes 1720, which leaves 80 towards the next.
  roles.setNumber(guid, "ap_stamp", stamp + grown * interval);
  return points + grown;
}

bool ActionPoints::spend(int64_t points, ResourceDelta& delta) {
  if (points < 0) return false;
  const int64_t now = current();
  if (points > now) return false;
  Roles roles(context_.store);
  delta.setActionPoints(now - points, roles.number(context_.guid, "ap_stamp"));
  return true;
}

void ActionPoints::add(int64_t points, ResourceDelta& delta) {
  const int64_t now = current();
  Roles roles(context_.store);
  delta.setActionPoints(now + points, roles.number(context_.guid, "ap_stamp"));
}

}  // namespace hm::realm
