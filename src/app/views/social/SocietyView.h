#pragma once
// The society: one row a captain with its picture, class and talent, the running mission's
// reward and countdown and the button its state calls for (start, claim, revive), fire or
// bury, and a hire slot while the player has room for another captain. Every second the rows
// are redrawn from the role, so a mission's end shows without asking the server.
#include <cstdint>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class AssociationProxy;
class TableView;
class TextTables;

class SocietyView : public ViewBase {
 public:
  static constexpr const char* kClass = "SocietyView";
  static constexpr int64_t kMostCaptains = 3;
  // The mission whose reward is a new captain.
  static constexpr int kHireMission = 1;
  static constexpr int64_t kGoldPerLevel = 10000;

  void onCreate() override;
  void update(const Value& data) override;

  // The rows: the captains, and the hire slot when there is room for one more.
  size_t rowCount() const;
  // Seats below the rows that no captain holds and the hire slot does not offer yet, so that
  // the list always shows the society's three seats.
  size_t emptySeats() const;
  bool hasHireSlot() const;
  // The hire price and whether it is paid in gold (the first captain) or diamonds.
  int64_t hirePrice(bool& inGold) const;
  static std::string clockText(int64_t seconds);
  // The line under a fallen captain: one of the laments, drawn once per death so the row
  // keeps it while it redraws.
  static std::string fallenLine(const TextTables& texts, const Value& captain);

 private:
  void fillRow(Widget& row, size_t index);
  void fillCaptain(Widget& row, const Value& captain);
  void fillHire(Widget& row);
  void press(size_t index);
  void dismiss(size_t index);
  const Value& captains() const;

  AssociationProxy* society_ = nullptr;
  TableView* table_ = nullptr;
  bool ticking_ = false;
};

}  // namespace hm
