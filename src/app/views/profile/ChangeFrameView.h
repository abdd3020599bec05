#pragma once
// The portrait frame picker: the frames open to the player first, then those a VIP level
// opens; holding a locked frame tells how to open it. Picking a plain frame or an open VIP
// frame saves it through the settings screen's role service; the picker closes when it is
// saved. Its screen name is "ChangeFrameView"; its fixed texts stand under "changeFrameView".
#include <vector>

#include "app/views/profile/ProfilePickerView.h"

namespace hm {

struct FrameRow;

class ChangeFrameView : public ProfilePickerView {
 public:
  static constexpr const char* kClass = "ChangeFrameView";
  static constexpr const char* kTextsKey = "changeFrameView";

  struct Choice {
    const FrameRow* row = nullptr;
    bool ok = false;  // `bOk`: open to the player now
  };

  void onCreate() override;
  const std::vector<std::vector<Choice>>& choices() const { return groups_; }

 protected:
  Grid grid() const override { return {.columns = 1, .x0 = 50, .y0 = 10, .dx = 230, .dy = 100}; }
  std::vector<Group> groups() const override;
  std::unique_ptr<Widget> makeMember(size_t group, size_t member) override;
  void listenForSuccess(RoleProxy& proxy) override;

 private:
  void gather();
  void applyTexts(Node& node);
  void picked(const Choice& choice);

  std::vector<std::vector<Choice>> groups_;
};

}  // namespace hm
