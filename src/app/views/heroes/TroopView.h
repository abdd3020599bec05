#pragma once
// The troop editor: one of the two saved line-ups in six slots (three in front, three behind)
// with the heroes' figures, the owned heroes not in it in a list by formation row, and the
// line-up's power. A tap on the list adds a hero, a tap on a slot takes it out, and a drag
// from one slot onto another exchanges them unless both stand in front. The front line is
// always ordered by attack range. Closing or switching line-up saves what changed.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/heroes/TroopString.h"

namespace hm {

class Hero;
class TroopProxy;

class TroopView : public ViewBase {
 public:
  static constexpr const char* kClass = "TroopView";
  static constexpr int kSlots = TroopString::kSlots;
  static constexpr int kFront = 3;
  static constexpr int kAllHeroes = 4;
  // Below this the release of a touch that went nowhere is a tap.
  static constexpr double kTapSeconds = 0.15;

  struct Params {
    std::shared_ptr<TroopProxy> proxy;
    int troopIdx = 1;
    std::string openWindow;  // "herosView" when the hero screen's troop button opened it
  };

  using ViewBase::update;
  void onCreate() override;
  void onModalClose() override;
  void update(const Value& data) override;
  void update(const Params& params);

  int lineUp() const { return lineUp_; }
  const std::vector<Hero*>& list() const { return list_; }
  // The line-up as the slots hold it now.
  TroopString current() const;
  // Orders and numbers the line-up after a change, and redraws it.
  void arrange();

 protected:
  // The list, the slots and the cheering, which the castle picker shares.
  void wireLineUp();
  void startCheering();
  // Whether a hero standing in no slot is offered in the list.
  virtual bool listed(const Hero& hero) const;
  // The slots a hero may be added to, from 1.
  virtual int slotLimit() const { return kSlots; }
  // Whether a young role is pointed at the hero list until the line-up is full.
  virtual bool hintsNewcomers() const { return true; }
  Hero* heroInSlot(int slot) const;

 private:
  void showLineUp(int lineUp);
  void showSlots();
  void showList();
  void hintTheList();
  void addFromList(size_t index);
  void wireSlot(int slot);
  void slotTouch(int slot, TouchPhase phase);
  int dropTarget(int dragged, Vec2 at) const;
  // A save by the close button closes the editor; one by a tab switch shows the other line-up.
  bool save(bool closing, int nextLineUp = 0);
  void cheer();

  std::shared_ptr<TroopProxy> proxy_;
  std::string openWindow_;
  TroopString base_;
  std::vector<Hero*> list_;
  int lineUp_ = 1;
  int page_ = kAllHeroes;
  bool closing_ = false;
  bool closed_ = false;
  // The drag under way.
  int dragged_ = 0;
  Vec2 restingAt_;
  Vec2 dragAt_;  // where the finger was last, on the screen
  double touchBegan_ = 0;
  bool moved_ = false;
  double clock_ = 0;
  int lastCheer_ = 0;
  bool cheering_ = false;
};

}  // namespace hm
