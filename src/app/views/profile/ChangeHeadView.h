#pragma once
// The portrait picker: plain portraits, then heroes' portraits, which open once the role owns
// the hero at the stage the portrait asks; locked ones are grey. Picking an open portrait
// saves it through the settings screen's role service; the picker closes when it is saved.
#include <vector>

#include "app/views/profile/ProfilePickerView.h"

namespace hm {

struct HeadRow;

class ChangeHeadView : public ProfilePickerView {
 public:
  static constexpr const char* kClass = "ChangeHeadView";
  // The frame drawn around every portrait of the picker.
  static constexpr int kPickerFrame = 3;

  void onCreate() override;
  // Whether the role may wear a portrait now (`bOpen`).
  bool isOpen(const HeadRow& head) const;
  const std::vector<std::vector<const HeadRow*>>& heads() const { return groups_; }

 protected:
  Grid grid() const override { return {.columns = 5, .x0 = 50, .y0 = 0, .dx = 105, .dy = 110}; }
  std::vector<Group> groups() const override;
  std::unique_ptr<Widget> makeMember(size_t group, size_t member) override;
  void listenForSuccess(RoleProxy& proxy) override;

 private:
  void picked(const HeadRow& head);

  std::vector<std::vector<const HeadRow*>> groups_;
};

}  // namespace hm
