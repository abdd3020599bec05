// The settings screen from the hub, against the real local realm: the profile it shows, the
// sound switches that the next start remembers, the language that the whole client takes,
// and signing out back to the sign-in screen.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/SystemSetupView.h"
#include "app/views/hub/mainView.h"
#include "engine/ui/Text.h"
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
  // Picks a row of the language picker from the settings screen.
  void speak(size_t row) {
    tap("btnChangeLanguage");
    stepUntil([this] { return screen("LanguagesListView") != nullptr; }, 30, "the picker");
    tapInRow(row, "imgBg");
    stepUntil([this] { return screen("LanguagesListView") == nullptr; }, 30, "the picker closed");
    step(2);  // plates that made way leave at the end of a frame
  }
  // Every named building of the hub carries one plate, with its name in the language now
  // spoken; none carries a second one or an empty one.
  void expectOnePlateEach(const std::string& when) {
    auto* hub = dynamic_cast<mainView*>(screen("mainView"));
    ASSERT_NE(hub, nullptr);
    for (const HubBuilding& building : HubPanorama::buildings()) {
      const std::string name = app().texts().listItem(TextTable::Tips, "MAIN_VIEW_BUILDINGS",
                                                      static_cast<size_t>(building.id));
      Widget* panel = hub->panorama().buildingPanel(building.id);
      ASSERT_NE(panel, nullptr);
      std::vector<std::string> plates;
      for (const auto& child : panel->children()) {
        if (const auto* label = child->find<Text>("lblName"); label && !child->removalPending()) {
          plates.push_back(label->text());
        }
      }
      const std::vector<std::string> expected =
          name.empty() ? std::vector<std::string>{} : std::vector<std::string>{name};
      EXPECT_EQ(plates, expected) << "building " << building.id << " " << when;
    }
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

// Over and back: the hub under the settings redraws each building's plate once in the new
// language, and the settings footer names the same build as the splash screen, in the
// language now spoken.
TEST_F(HubSettingsJourney, TraditionalAndBackRedrawsTheHubOnceInEachLanguage) {
  openSettings();
  EXPECT_EQ(textOf("lblTipsVersion"), "当前版本：1.0.0 build 1");
  expectOnePlateEach("as the hub opens");
  speak(1);
  ASSERT_EQ(app().getCurrentLanguage(), "zh_TW");
  EXPECT_EQ(textOf("lblTipsVersion"), "當前版本：1.0.0 build 1");
  expectOnePlateEach("in traditional characters");
  EXPECT_EQ(app().texts().listItem(TextTable::Tips, "MAIN_VIEW_BUILDINGS", 1), "世界之門");
  speak(0);
  ASSERT_EQ(app().getCurrentLanguage(), "zh_CN");
  EXPECT_EQ(textOf("lblTipsVersion"), "当前版本：1.0.0 build 1");
  expectOnePlateEach("back in simplified characters");
  tap("btnClose");
  step(2);
  expectOnePlateEach("with the settings closed");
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
