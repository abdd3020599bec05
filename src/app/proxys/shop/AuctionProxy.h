#pragma once
// The equipment auction house: a level's listings page by page, the player's own listings,
// buying, listing a piece for sale and withdrawing it. The map shop screen works on the
// shared instance and keeps its list request here, so that a refused purchase can reload the
// page it was made from.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

#define HM_AUCTION_EVENT(Type, Name)           \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_AUCTION_EVENT(AuctionGetInfoSuccess, "AUCTION_GETINFO_SUCCESS")
HM_AUCTION_EVENT(AuctionGetListSuccess, "AUCTION_GETLIST_SUCCESS")
HM_AUCTION_EVENT(AuctionBuySuccess, "AUCTION_BUY_SUCCESS")
HM_AUCTION_EVENT(AuctionSellSuccess, "AUCTION_SELL_SUCCESS")
HM_AUCTION_EVENT(AuctionCancelSuccess, "AUCTION_CANCEL_SUCCESS")
// The stored page looked at again, quietly, while it is shown: others list and buy meanwhile.
HM_AUCTION_EVENT(AuctionListRefreshed, "AUCTION_LIST_REFRESHED")
#undef HM_AUCTION_EVENT

// A list did not load (after the tip or alert of the server link): the screen keeps what it
// shows and puts its tab selection back on it.
struct AuctionLoadFailed {
  static constexpr const char* kName = "AUCTION_LOAD_FAILED";
};

class AuctionProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "AuctionProxy";
  static constexpr int kPageSize = 5;

  void getInfo();
  void getList(int64_t reqLevel, int64_t page, int type);
  // The stored request again.
  void reload() { getList(equip_level_, page, select_type_); }
  // The stored request without the loading layer or an alert; one at a time.
  void refresh();
  void buy(int64_t id);
  void sell(int64_t equipGuid, double price);
  void cancel(int64_t id);

  // The list request the screen keeps: the region's equipment level (0 none), the page from
  // 1, and the equipment type (0 every type).
  int64_t equip_level_ = 0;
  int64_t page = 1;
  int select_type_ = 0;

 private:
  void loadFailed(const CallFailure& failure);

  bool refreshing_ = false;
};

}  // namespace hm
