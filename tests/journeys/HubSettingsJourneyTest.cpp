// The settings screen from the hub, against the real local realm: the profile it shows, the
// sound switches that the next start remembers, the language that the whole client takes,
// and signing out back to the sign-in screen.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/views/hub/SystemSetupView.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopPlatform.h"
#include "platform/Settings.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

class HubSettingsJourney : public Journey {
 protected:
  void openSettings() {
    signIn(Save::veteran());
    stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
    tap("userInfoPanel");
    stepUntil([this] { return screen("SystemSetupView") != nullptr; }, 30, "the settings");
  }
  SystemSetupView* setup() const {
    return dynamic_cast<SystemSetupView*>(screen("SystemSetupView"));
  }
};

TEST_F(HubSettingsJourney, TheProfileAndTheWaitForActionPoints) {
  openSettings();
  EXPECT_EQ(textOf("lblName"), "老练的领主");
  EXPECT_EQ(textOf("lblLevel"), "25");
  EXPECT_EQ(textOf("lblGuid"), std::to_string(role().getGUID()));
  EXPECT_EQ(textOf("lblActionPoint"), "85/85");
  // Full: nothing to wait for.
  EXPECT_EQ(textOf("lblTipsAPMax"), "");
  // Two below the cap of 85, 100 s into a 360 s interval: 260 s to the next, 620 s to full.
  role().setAP(83);
  role().setApStamp(app().config().now() - 100);
  EXPECT_EQ(setup()->refillText(), "下一点：4分20秒　全部恢复：0时10分20秒");
}

// A screen closed from code is gone by the next tap: the hub under it takes the touch.
TEST_F(HubSettingsJourney, AScreenClosedFromCodeLetsTheNextTapThrough) {
  openSettings();
  setup()->close();
  tap("userInfoPanel");
  stepUntil([this] { return screen("SystemSetupView") != nullptr; }, 30, "the settings again");
}

TEST_F(HubSettingsJourney, MusicOffIsRememberedAndComesBackOn) {
  openSettings();
  EXPECT_TRUE(showing("lblStart"));
  tap("btn_bgm");
  EXPECT_EQ(app().settings().getString("bgm"), "off");
  EXPECT_FALSE(app().soundOn(SoundKind::Music));
  tap("btn_bgm");
  EXPECT_EQ(app().settings().getString("bgm"), "on");
  tap("btn_effects");
  EXPECT_EQ(app().settings().getString("effect"), "off");
  EXPECT_TRUE(app().soundOn(SoundKind::Music));
}

TEST_F(HubSettingsJourney, TheWholeClientTakesTheChosenLanguage) {
  openSettings();
  const std::string simplified = textOf("btnQuit");
  tap("btnChangeLanguage");
  stepUntil([this] { return screen("LanguagesListView") != nullptr; }, 30, "the picker");
  tapInRow(1, "imgBg");
  stepUntil([this] { return screen("LanguagesListView") == nullptr; }, 30, "the picker closed");
  EXPECT_EQ(app().getCurrentLanguage(), "zh_TW");
  EXPECT_EQ(app().settings().getString("language"), "zh_TW");
  // The settings screen below re-applies its fixed texts in the new language.
  EXPECT_EQ(textOf("btnQuit"), "退出登入");
  EXPECT_NE(textOf("btnQuit"), simplified);
  tap("btnChangeLanguage");
  stepUntil([this] { return screen("LanguagesListView") != nullptr; }, 30, "the picker");
  settle();
  // The next opening ticks the new language.
  ASSERT_NE(find("imgSelected"), nullptr);
  EXPECT_GT(find("imgSelected")->worldBounds().y, 0);
}

TEST_F(HubSettingsJourney, SigningOutForgetsTheTokenAndReturnsToSignIn) {
  openSettings();
  tap("btnQuit");
  stepUntil([this] { return showing("btnLogin"); }, 300, "the sign-in screen");
  EXPECT_EQ(role().getGUID(), 0);
  EXPECT_FALSE(app().context().platform().credentials().read(kTokenName).has_value());
}

}  // namespace
}  // namespace hm::test
