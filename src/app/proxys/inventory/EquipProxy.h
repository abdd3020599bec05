#pragma once
// The equipment service: loads the role's pieces at sign-in (before the heroes, who find
// their worn pieces among them) and sends the melting exchange's commands: its offers, their
// refresh, buying one, melting bag pieces and swapping two class-5 pieces. The pieces gained
// and lost arrive as the replies' resource changes; the service keeps nothing of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/ProxyBase.h"
#include "app/proxys/inventory/MeltingInfo.h"

namespace hm {

class Node;

struct EquipGetListSuccess {
  static constexpr const char* kName = "EQUIP_GET_LIST_SUCCESS";
};
struct MeltingGetInfoSuccess {
  static constexpr const char* kName = "MELTING_GET_INFO_SUCCESS";
  MeltingInfo info;
};
struct MeltingRefreshSuccess {
  static constexpr const char* kName = "MELTING_REFRESH_SUCCESS";
  std::vector<MeltingOffer> list;
  int64_t times = 0;
};
struct MeltingExchangeSuccess {
  static constexpr const char* kName = "MELTING_EXCHANGE_SUCCESS";
  int idx = 0;        // the offer taken, from 1
  int isBuy = 0;      // its new state
  int equipType = 0;  // `equip_type`: the slot of the gained piece
};
struct MeltingSuccess {
  static constexpr const char* kName = "MELTING_SUCCESS";
  Value retval;
};
struct EquipChange {
  static constexpr const char* kName = "EQUIP_CHANGE";
  Value retval;
};

class EquipProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "EquipProxy";

  void init() override;
  void clearData() override;
  void meltingInfo(Node* sender = nullptr);
  void melting_refresh(Node* sender = nullptr);
  // `idx`: the offer's position in the current list, from 1.
  void melting_exchange(int idx, Node* sender = nullptr);
  // The pieces to melt, by piece id.
  void melting(const std::vector<int>& pieces, Node* sender = nullptr);
  // Two class-5 pieces, by piece id.
  void change(const std::vector<int>& pieces, Node* sender = nullptr);
};

}  // namespace hm
