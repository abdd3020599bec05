#pragma once
// The auction house tabs of the map shop screen: a level's listings five to a page, filtered
// by equipment type, with a buy button; the player's own listings with a withdraw button;
// and the sale of an orange piece that no hero wears, at an asking price, with the custody
// fee that price implies. Every call goes to the shared auction service, which keeps the
// list request.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm {

class AuctionProxy;
class Equip;
class MapShopView;
class TableCell;
class TableView;
class Widget;
struct MapCatalogRow;

class AuctionTabs {
 public:
  static constexpr int kTypes = 6;
  static constexpr int kSaleClass = 5;

  AuctionTabs(MapShopView& screen, std::shared_ptr<AuctionProxy> proxy);

  AuctionProxy& proxy() const { return *proxy_; }
  // Tab 2 asks for the stored page, tab 3 for the player's listings, tab 4 shows the sale.
  void enter(int tab);

  const Value& listings() const { return listings_; }
  bool ownListings() const { return own_; }
  const std::vector<std::shared_ptr<Equip>>& candidates() const { return candidates_; }
  const Equip* selected() const { return selected_.get(); }
  int64_t shownFee() const { return fee_; }

  // Which of the five time labels a level list shows for the seconds a listing has left.
  static int timeBucket(int64_t remaining);
  // A price as the player typed it, when the whole text is a finite number.
  static std::optional<double> parsePrice(const std::string& text);
  // The custody fee of `price` in a region: its fixed fee or its share, whichever is more.
  static int64_t fee(const MapCatalogRow& region, double price);

 private:
  bool showingLevelList() const;
  void listed(const Value& retval);
  void ownListed(const Value& retval);
  void drawListings();
  void fillListing(TableCell& cell, size_t index);
  void buy(size_t index);
  void pickType(int type);
  void turnPage(int step);

  void drawSale();
  void fillCandidate(TableCell& cell, size_t index);
  void select(size_t index);
  void showSelected();
  void priceChanged(const std::string& text);
  void showFee(int64_t fee);
  void sell();
  const MapCatalogRow* feeRegion() const;
  void refuse(const char* key);

  MapShopView& screen_;
  std::shared_ptr<AuctionProxy> proxy_;
  Widget* listPanel_ = nullptr;
  Widget* salePanel_ = nullptr;
  TableView* listTable_ = nullptr;
  TableView* saleTable_ = nullptr;
  Value listings_ = Value::list();
  Value mine_ = Value::list();
  bool own_ = false;
  int typeShown_ = 0;
  std::vector<std::shared_ptr<Equip>> candidates_;
  std::shared_ptr<Equip> selected_;
  std::optional<size_t> selectedCell_;
  int64_t fee_ = 0;
};

}  // namespace hm
