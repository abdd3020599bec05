#pragma once
// The shop service: the general shop (whose list carries every map shop's goods too), the
// arena, society and guild coin shops, the equipment exchange shop, the chest draw and the
// paid refresh of a shop's goods. What lasts goes into `Role` (the general list, the refresh
// counts, the draw counter, an opened map shop point); each reply announces one event on the
// instance that sent it. Every screen makes its own instance and hands it to its dialogs.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

// The shop numbers: 1 general, 2 arena, 3 society, 4 guild.
enum class ShopNumber { General = 1, Arena = 2, Association = 3, Guild = 4 };

#define HM_SHOP_EVENT(Type, Name)              \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_SHOP_EVENT(ShopGetInfoSuccess, "SHOP_GETINFO_SUCCESS")
HM_SHOP_EVENT(ShopItemBuySuccess, "SHOP_BUY_SUCCESS")
HM_SHOP_EVENT(ShopOtherSuccess, "SHOP_OTHER_SUCCESS")
HM_SHOP_EVENT(ShopOpenSuccess, "SHOP_OPEN_SUCCESS")
HM_SHOP_EVENT(TwistedSuccess, "TWISTED_SUCCESS")
HM_SHOP_EVENT(ShopListRefreshSuccess, "SHOP_REFRESH_SUCCESS")
HM_SHOP_EVENT(ShopEquipBuySuccess, "SHOP_EQUIP_BUY_SUCCESS")
#undef HM_SHOP_EVENT

// A list load failed (after the tip or alert of the server link); the screen puts its tab
// selection back on the list it still shows.
struct ShopLoadFailed {
  static constexpr const char* kName = "SHOP_LOAD_FAILED";
};

class ShopProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ShopProxy";

  void getInfo();
  void buy(int64_t shopId);
  void buy_other_shop(int64_t shopId, int shop, Node* sender = nullptr);
  void getOtherShop(int shop);
  void open_shop(int catalog, int64_t mapid);
  void twisted(int times, Node* sender = nullptr);
  void refresh_shop(int shop, Node* sender = nullptr);
  void buy_equip(int64_t id, Node* sender = nullptr);

 private:
  void loadFailed(const CallFailure& failure);
};

}  // namespace hm
