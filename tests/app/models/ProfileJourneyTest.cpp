// The profile as a player changes it from the settings screen, against the real local realm:
// a portrait, a frame a VIP level opens, and a new name paid in diamonds, all kept across a
// restart; a name the realm refuses changes nothing.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/views/common/Portraits.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

class ProfileJourney : public Journey {
 protected:
  void openSettings() {
    stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
    settle();
    tap("userInfoPanel");
    stepUntil([this] { return screen("SystemSetupView") != nullptr; }, 30, "the settings");
    settle();
  }
  // The member of a picker's list that shows the row of that id.
  Widget* choice(std::string_view picker, int id) {
    ViewBase* view = screen(picker);
    if (!view) return nullptr;
    return static_cast<Widget*>(view->widget<ScrollView>("svItems")->content().childByTag(id));
  }
  void signInAgain() {
    restartGameAndRealm();
    stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
    tap("btnClose");
    stepUntil([this] { return !textOf("lblRealmName").empty(); }, 300, "the chosen realm");
    tap("btnEnter");
    stepUntil([this] { return app().isLogin(); }, 600, "the loads");
  }
};

TEST_F(ProfileJourney, APortraitAFrameAndANameAreSavedAndKept) {
  signIn(Save::veteran());
  openSettings();

  tap("btnChangeHead");
  stepUntil([this] { return screen("ChangeHeadView") != nullptr; }, 30, "the portraits");
  tap(choice("ChangeHeadView", 5));
  stepUntil([this] { return screen("ChangeHeadView") == nullptr; }, 120, "the portrait saved");
  EXPECT_EQ(role().record()["head"].integer(), 5);
  EXPECT_EQ(screen("SystemSetupView")->widget<ImageView>("img_head")->picture(),
            Portraits::head(role().data(), 5));

  // 220 VIP experience is VIP level 2, which opens the first VIP frame.
  tap("btnChangeFrame");
  stepUntil([this] { return screen("ChangeFrameView") != nullptr; }, 30, "the frames");
  tap(choice("ChangeFrameView", 2));
  stepUntil([this] { return screen("ChangeFrameView") == nullptr; }, 120, "the frame saved");
  EXPECT_EQ(role().record()["frame"].integer(), 2);

  const int64_t diamonds = role().getStone();
  tap("btnChangeName");
  stepUntil([this] { return screen("ChangeNameView") != nullptr; }, 30, "the rename dialog");
  type("lblName", "晨星领主");
  tap("btnOk");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the price");
  EXPECT_NE(textOf("lblText").find("100"), std::string::npos);
  tap("btnOk");
  stepUntil([this] { return screen("ChangeNameView") == nullptr; }, 120, "the name saved");
  EXPECT_EQ(role().getCharName(), "晨星领主");
  EXPECT_EQ(role().getStone(), diamonds - 100);
  EXPECT_EQ(textOf("lblName"), "晨星领主");

  signInAgain();
  EXPECT_EQ(role().getCharName(), "晨星领主");
  EXPECT_EQ(role().record()["head"].integer(), 5);
  EXPECT_EQ(role().record()["frame"].integer(), 2);
  EXPECT_EQ(role().getStone(), diamonds - 100);
}

TEST_F(ProfileJourney, ARefusedNameIsToldAndChangesNothing) {
  signIn(Save::veteran());
  openSettings();
  const int64_t diamonds = role().getStone();
  tap("btnChangeName");
  stepUntil([this] { return screen("ChangeNameView") != nullptr; }, 30, "the rename dialog");
  type("lblName", "a b");
  tap("btnOk");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the price");
  tap("btnOk");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 120, "the refusal");
  settle();
  EXPECT_FALSE(textOf("lblText").empty());
  EXPECT_NE(screen("ChangeNameView"), nullptr);
  EXPECT_EQ(role().getCharName(), "老练的领主");
  EXPECT_EQ(role().getStone(), diamonds);
}

}  // namespace
}  // namespace hm::test
