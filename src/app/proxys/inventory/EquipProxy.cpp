/*
 * Sends the equipment commands and turns each reply into an event for the screens. The first load
 * replaces the role's whole set of pieces, while the melting and swap replies are only passed on
 * as event data. Taking an offer and swapping pieces also open the popup of gained items, each
 * before its event goes out.
 */
#include "app/proxys/inventory/EquipProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Equip.h"
#include "app/models/Role.h"
#include "base/Strings.h"

namespace hm {

HM_REGISTER_SERVICE(EquipProxy);

namespace {

// Joins the ids with bare commas, since the server takes the pieces as one string: 12, 7 and 30
// become "12,7,30". Order and duplicates are kept as given.
std::string idList(const std::vector<int>& ids) {
  std::vector<std::string> parts;
  parts.reserve(ids.size());
  for (int id : ids) parts.push_back(std::to_string(id));
  return join(parts, ",");
}

}  // namespace

void EquipProxy::init() {
  call("equip.getList", {{"guid", role().getGUID()}},
       [this](const Reply& reply) {
         // Clearing first makes a repeated load replace the pieces instead of adding to them.
         role().clearEquip();
         for (const Value& record : reply.retval().items()) {
           role().addEquip(Equip::create(record, role().sharedData()));
         }
         dispatch(EquipGetListSuccess{});
       },
       {.loading = false});
}

void EquipProxy::clearData() {
  role().clearEquip();
}

void EquipProxy::meltingInfo(Node* sender) {
  call("equip.melting_info", Value::record(),
       [this](const Reply& reply) {
         // The count of refreshes sits under `info` in this reply, but at the top level in the
         // reply to a refresh.
         dispatch(MeltingGetInfoSuccess{{MeltingOffer::listOf(reply.retval()["list"]),
                                         reply.retval()["info"]["times"].integer()}});
       },
       {.sender = sender});
}

void EquipProxy::melting_refresh(Node* sender) {
  call("equip.refresh_melting", Value::record(),
       [this](const Reply& reply) {
         dispatch(MeltingRefreshSuccess{MeltingOffer::listOf(reply.retval()["list"]),
                                        reply.retval()["times"].integer()});
       },
       {.sender = sender});
}

// The gained piece is shown first, so that the screens redraw under the popup.
void EquipProxy::melting_exchange(int idx, Node* sender) {
  call("equip.melting_exchange", {{"idx", idx}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         app().showModal("GetItemsListView", retval);
         // The event carries the position from the reply, not the `idx` that was sent.
         dispatch(MeltingExchangeSuccess{retval["idx"].toInt(), retval["isBuy"].toInt(),
                                         retval["equip_type"].toInt()});
       },
       {.sender = sender});
}

void EquipProxy::melting(const std::vector<int>& pieces, Node* sender) {
  call("equip.melting", {{"equip", idList(pieces)}},
       [this](const Reply& reply) { dispatch(MeltingSuccess{reply.retval()}); },
       {.sender = sender});
}

void EquipProxy::change(const std::vector<int>& pieces, Node* sender) {
  call("equip.change", {{"equip", idList(pieces)}},
       [this](const Reply& reply) {
         app().showModal("GetItemsListView", reply.retval());
         dispatch(EquipChange{reply.retval()});
       },
       {.sender = sender});
}

}  // namespace hm
