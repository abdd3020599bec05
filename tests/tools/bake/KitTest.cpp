// The baked interface kit: every picture of art/ui is a frame of the kit's sheet, named in
// art/README.md, and the kit laid out as a screen (kit.png in the build's shots folder) to
// be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "support/OffscreenScene.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = HM_SOURCE_DIR;
const fs::path kBaked = HM_BAKED_DIR;

// File names without their extension, so "panel_wood.svg" gives "panel_wood". Subfolders are not
// entered.
std::set<std::string> kitPictures() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSource / "art/ui")) {
    if (entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
  }
  return names;
}

TEST(Kit, EveryPictureIsInTheSheetAndNamedInTheReadme) {
  const auto text = readFile(kBaked / "sheets/ui.json");
  // Stops the test here, since the next line dereferences the text.
  ASSERT_TRUE(text) << "the kit sheet is not baked";
  const Value sheet = parseJson(*text).value();
  const std::string readme = readFile(kSource / "art/README.md").value_or("");
  for (const std::string& name : kitPictures()) {
    EXPECT_TRUE(sheet["frames"].has("images/ui/" + name + ".png")) << name;
    // The backticks are part of the search: without them a mention of "btn_plus_pressed" would
    // also count as one of "btn_plus".
    EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name << " is not in the README";
    EXPECT_TRUE(fs::exists(kBaked / ("images/ui/" + name + "@2x.png"))) << name;
  }
}

class KitScreen : public test::OffscreenScene {
 protected:
  // The scene is opened before the sheet is loaded, and both before the test places a sprite. A
  // fatal failure here also keeps the test body from running.
  void SetUp() override {
    openScene({.offscreen = true}, {kBaked, kSource / "res"});
    ASSERT_TRUE(Director::instance().textures().loadSheet("sheets/ui.json"));
  }

  // Positions are centres, so a panel of 520 put at x = 300 spans 40 to 560. Without a size the
  // sprite is neither stretched nor resized; only the width is looked at to decide this.
  Sprite* put(const std::string& name, float x, float y, Size size = {}) {
    auto* sprite = scene_->add<Sprite>("images/ui/" + name + ".png");
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setPosition(x, y);
    if (size.width > 0) {
      sprite->setStretch(true);
      sprite->setContentSize(size);
    }
    return sprite;
  }
  // The outline colour has an effect only together with a width above zero, so plain labels can
  // leave both out.
  Label* text(const std::string& words, float x, float y, float size, Color color,
              Color outline = {58, 36, 24, 255}, float outlineWidth = 0) {
    auto* label = scene_->add<Label>(words, size, "Title");
    label->setTextColor(color);
    if (outlineWidth > 0) label->setOutline(outline, outlineWidth);
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(x, y);
    return label;
  }
};

// Nothing is compared with a reference: the test fails only if the scene cannot be set up or the
// screenshot is not taken. Each panel is added before the things that lie on it. A new kit picture
// has to be placed here by hand to be seen.
TEST_F(KitScreen, LaysOutEveryPictureForALook) {
  const Color light{255, 246, 224, 255};
  const Color dark{58, 36, 24, 255};
  put("panel_wood", 480, 290, {960, 600});
  put("topbar", 480, 608, {960, 64});
  float x = 130;
  // Each group hangs on its icon's x: the pill is centred 40 further right and spans x - 35 to x +
  // 115. With a step of 190 that leaves a gap of 40 between pills.
  for (const char* icon : {"icon_gold", "icon_diamond", "icon_energy", "icon_honor"}) {
    put("currency_pill", x + 40, 614, {150, 38});
    put(icon, x, 614);
    text("12,480", x + 52, 614, 18, light);
    put("btn_plus", x + 104, 614);
    x += 190;
  }
  put("icon_prestige", 890, 614);
  put("badge_dot", 906, 630);

  put("panel_parchment", 300, 300, {520, 480});
  put("title_ribbon", 300, 528, {300, 56});
  text("英雄名册", 300, 533, 24, light, dark, 2);
  // Near the parchment's top right corner, which lies at (560, 540).
  put("btn_close", 548, 528);
  put("tab_selected", 110, 470);
  put("tab_normal", 230, 466);
  put("tab_normal", 350, 466);
  text("全部", 110, 470, 20, dark);
  text("战士", 230, 466, 20, light);
  text("法师", 350, 466, 20, light);
  for (int i = 0; i < 3; ++i) {
    // Rows at 390, 290 and 190; being 92 high, they stand 8 apart. The first is shown as selected
    // and has the gold button.
    const float y = 390 - i * 100;
    put(i == 0 ? "row_selected" : "row", 300, y, {460, 92});
    const char* frames[] = {"frame_orange", "frame_purple", "frame_blue"};
    put("frame_slot", 100, y, {74, 74});
    put(frames[i], 100, y, {74, 74});
    const char* names[] = {"铁壁骑士", "星火法师", "林间游侠"};
    text(names[i], 210, y + 16, 20, dark);
    put("bar_track", 240, y - 16, {150, 20});
    // The fill sits 2 inside the track: the track's left edge is 240 - 75 = 165, the fill's 222 -
    // 55 = 167, and its height is 16 against 20. Changing the fill's width means moving its centre
    // by half as much to keep that edge.
    put(i == 2 ? "bar_fill_blue" : "bar_fill_green", 222, y - 16, {110, 16});
    put(i == 0 ? "btn_small_gold" : "btn_small_green", 440, y, {96, 44});
    text(i == 0 ? "出战" : "升级", 440, y + 2, 18, light, dark, 1.5f);
  }

  put("panel_wood", 780, 300, {320, 480});
  const char* colours[] = {"gold", "green", "red", "blue"};
  for (int i = 0; i < 4; ++i) {
    // Centres at 490, 426, 362 and 298, with 8 between buttons 56 high. The disabled button after
    // the loop continues the column at 490 - 4 * 64 = 234.
    const float y = 490 - i * 64;
    put(std::string("btn_") + colours[i], 710, y, {128, 56});
    put(std::string("btn_") + colours[i] + "_pressed", 850, y, {128, 56});
    text("确定", 710, y + 2, 22, light, dark, 2);
    // Two lower than the label of the raised button, so the text goes down with the pressed face.
    text("确定", 850, y, 22, light, dark, 2);
  }
  put("btn_disabled", 710, 234, {128, 56});
  text("领取", 710, 236, 22, {230, 226, 216, 255}, {100, 94, 84, 255}, 2);
  put("btn_small_red", 820, 234);
  put("btn_small_blue", 900, 234);
  put("field", 780, 170, {260, 44});
  text("输入名字", 730, 170, 18, {185, 143, 86, 255});
  put("check_on", 680, 112);
  put("check_off", 730, 112);
  put("inset_dark", 830, 112, {120, 48});
  put("bar_track", 830, 112, {104, 22});
  // Again 2 in from the left: the track starts at 830 - 52 = 778, the fill at 810 - 30 = 780.
  put("bar_fill_gold", 810, 112, {60, 18});
  put("bar_fill_red", 810, 60, {80, 18});
  put("frame_white", 680, 60, {56, 56});
  put("frame_green", 740, 60, {56, 56});
  put("frame_red", 880, 60, {56, 56});
  put("inset_parchment", 300, 80, {460, 60});
  put("btn_close_pressed", 400, 80);
  put("btn_plus_pressed", 460, 80);
  put("btn_small_disabled", 200, 80);

  // A sibling of the baked folder. With a trailing slash on HM_BAKED_DIR, parent_path() would drop
  // only the slash and the shot would land inside it.
  const fs::path shot = kBaked.parent_path() / "shots" / "kit.png";
  ASSERT_TRUE(Director::instance().screenshot(shot));
}

}  // namespace
}  // namespace hm
