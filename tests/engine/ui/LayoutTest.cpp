// Layout files: shared styles and components, anchors and margins at three screen shapes,
// re-layout when the visible area changes, lookups that name what is missing, template clones.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm {
namespace {

// Three tests share this screen. The root is pinned to all four edges and activePanel takes 100%
// of it, so every margin below it can be checked straight against the visible size. The Use
// element pulls in "test/topBar", which is why each test writes that file too before calling
// show().
constexpr const char* kScreen = R"(
<Panel name="root" left="0" right="0" top="0" bottom="0">
  <Panel name="activePanel" width="100%" height="100%" style="panel.modal">
    <Use layout="test/topBar" name="pnlTop" top="0"/>
    <Button name="btnClose" right="10" top="10" width="60" height="60"/>
    <Text name="lblTitle" style="text.title" centerX="0" top="20" text="城堡"/>
    <Panel name="dialog" width="400" height="300" centerX="0" centerY="-20">
      <Text name="lblBody" style="text.body" left="20" right="20" top="30" height="100"
            text="英雄集结，城堡之门已经打开。"/>
      <Button name="btnOk" x="50%" bottom="24" width="160" height="56" title="确定"/>
    </Panel>
  </Panel>
</Panel>)";

// The component's own root is called "topBar" and sets no vertical place. The Use in the screen
// supplies both the name "pnlTop" and top="0", and lookups go by that name.
constexpr const char* kTopBar = R"(
<Panel name="topBar" left="0" right="0" height="60" color="wood_dark">
  <Text name="lblGold" style="text.number" left="80" centerY="0" text="0"/>
</Panel>)";

// One run of the parameterised test: width and height are handed to open(), visible is the size in
// points expected afterwards. The instances below fill the fields by position, so their order
// matters.
struct ScreenShape {
  int width;
  int height;
  Size visible;
};

class LayoutShapes : public testing::UiFixture,
                     public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(LayoutShapes, WidgetsHoldTheirEdgesAndCentres) {
  const ScreenShape shape = GetParam();
  open(shape.width, shape.height);
  // Every expected position below is computed from this size, so a mismatch ends the test here
  // instead of failing line after line.
  ASSERT_EQ(Director::instance().visibleSize(), shape.visible);
  writeLayout("test/screen", kScreen);
  writeLayout("test/topBar", kTopBar);
  Widget* root = show("test/screen");
  ASSERT_NE(root, nullptr);
  step();
  const Size v = shape.visible;

  // World y grows upwards, so a top margin is subtracted from the height: on a 640-point screen
  // the button's top edge stands at 630.
  const Rect close = root->find<Button>("btnClose")->worldBounds();
  EXPECT_FLOAT_EQ(close.right(), v.width - 10);
  EXPECT_FLOAT_EQ(close.top(), v.height - 10);

  const Rect bar = root->find<Panel>("pnlTop")->worldBounds();  // the component, renamed
  EXPECT_FLOAT_EQ(bar.width, v.width);
  EXPECT_FLOAT_EQ(bar.top(), v.height);
  // The margin of 80 counts from the bar's left edge. The bar starts at x 0, so the world position
  // is 80 as well.
  EXPECT_FLOAT_EQ(root->find<Text>("lblGold")->worldBounds().left(), 80);

  const Rect dialog = root->find<Panel>("dialog")->worldBounds();
  EXPECT_FLOAT_EQ(dialog.center().x, v.width / 2);
  // A negative centerY moves a widget down: at 640 points high the dialog's centre lies at 320 -
  // 20 = 300, at 720 it lies at 340.
  EXPECT_FLOAT_EQ(dialog.center().y, v.height / 2 - 20);
  const Rect ok = root->find<Button>("btnOk")->worldBounds();
  // x="50%" is taken from the parent's width and places the button's centre, here 200 points into
  // the 400-point dialog.
  EXPECT_FLOAT_EQ(ok.center().x, dialog.center().x);
  EXPECT_FLOAT_EQ(ok.bottom(), dialog.bottom() + 24);
  const Rect body = root->find<Text>("lblBody")->worldBounds();
  // With both side margins set, the width follows from them: 400 - 20 - 20 = 360.
  EXPECT_FLOAT_EQ(body.width, 360);
  EXPECT_FLOAT_EQ(body.height, 100);
  EXPECT_FLOAT_EQ(body.top(), dialog.top() - 30);

  auto* title = root->find<Text>("lblTitle");
  EXPECT_FLOAT_EQ(title->worldBounds().center().x, v.width / 2);
  EXPECT_FLOAT_EQ(title->fontSize(), 24);  // "title" of the type scale, through the style
  EXPECT_EQ(title->style().outline, 2);
  // activePanel names no colour in the layout, so this value can only arrive through its style
  // "panel.modal".
  EXPECT_EQ(root->find<Panel>("activePanel")->backgroundColor(), (Color{0, 0, 0, 230}));
}

// Against the first shape, the second changes only the width and the third only the height, so a
// failing instance hints at which axis went wrong.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutShapes,
                         ::testing::Values(ScreenShape{960, 640, {960, 640}},
                                           ScreenShape{1136, 640, {1136, 640}},
                                           ScreenShape{960, 720, {960, 720}}));

class LayoutTest : public testing::UiFixture {};

TEST_F(LayoutTest, AResizedWindowLaysTheScreenOutAgain) {
  writeLayout("test/screen", kScreen);
  writeLayout("test/topBar", kTopBar);
  Widget* root = show("test/screen");
  ASSERT_NE(root, nullptr);
  // The screen is not shown again: the same root must be laid out anew, at 2272 / 2 by 1280 / 2
  // points.
  Director::instance().resizeOffscreen(2272, 1280);  // 1136 × 640 points
  step();
  EXPECT_FLOAT_EQ(root->find<Button>("btnClose")->worldBounds().right(), 1136 - 10);
  EXPECT_FLOAT_EQ(root->find<Panel>("dialog")->worldBounds().center().x, 1136.0f / 2);

  // The announcement alone is enough for a screen placed on the scene.
  scene_->setContentSize({1000, 700});
  // No step() follows, so the new layout has to be complete by the time dispatch returns. The
  // scene gets its new size first because the root is pinned to its edges.
  Director::instance().events().dispatch(VisibleAreaChanged{{1000, 700}});
  EXPECT_FLOAT_EQ(root->find<Button>("btnClose")->worldBounds().top(), 700 - 10);
}

TEST_F(LayoutTest, TextsKeepTheirPinnedEdgesAsTheyGrow) {
  writeLayout("test/notice", R"(
<Panel name="root" width="400" height="300">
  <Text name="lblNotice" style="text.body" left="20" right="20" top="30" text="公告"/>
  <Text name="lblCount" style="text.number" right="10" bottom="10" text="1"/>
</Panel>)");
  Widget* root = show("test/notice");
  ASSERT_NE(root, nullptr);
  auto* notice = root->find<Text>("lblNotice");
  // Taken while the text is still one short line, as the measure for the growth checked below.
  const float oneLine = notice->contentSize().height;
  notice->setText("本周活动：击败世界首领可获得双倍奖励，公会成员一同参战还有额外宝箱。");
  EXPECT_GT(notice->lineCount(), 1);
  EXPECT_FLOAT_EQ(notice->worldBounds().width, 360);
  EXPECT_GT(notice->contentSize().height, oneLine);
  // The top edge stays at 270 while the height increases, so added lines extend downwards. The
  // checks follow setText without a step(), so the label must place itself again at once.
  EXPECT_FLOAT_EQ(notice->worldBounds().top(), 300 - 30);
  auto* count = root->find<Text>("lblCount");
  // Only the right edge is pinned here, so a longer number must widen to the left, keeping its
  // right edge at 390.
  count->setText("12345");
  EXPECT_FLOAT_EQ(count->worldBounds().right(), 400 - 10);
}

TEST_F(LayoutTest, ATextOfFixedHeightBetweenMarginsKeepsItsBand) {
  // Unlike the notice in the test above, this text has an explicit height, so wrapping must not
  // resize it. With bottom 10 and height 88 it covers y 10 to 98.
  writeLayout("test/band", R"(
<Panel name="root" width="400" height="300">
  <Text name="lblLine" style="text.body" left="20" right="20" bottom="10" height="88"
        valign="top"/>
</Panel>)");
  Widget* root = show("test/band");
  ASSERT_NE(root, nullptr);
  auto* line = root->find<Text>("lblLine");
  const Rect band = line->worldBounds();
  EXPECT_FLOAT_EQ(band.width, 360);
  EXPECT_FLOAT_EQ(band.height, 88);
  line->setText("守卫：村口的兽人又来了，快去拿起武器，和我们一起守住晨风村的大门！");
  EXPECT_GT(line->lineCount(), 1);
  EXPECT_FLOAT_EQ(line->worldBounds().width, 360);
  EXPECT_FLOAT_EQ(line->worldBounds().height, 88);
  EXPECT_FLOAT_EQ(line->worldBounds().bottom(), band.bottom());
  EXPECT_FLOAT_EQ(line->worldBounds().top(), band.top());
}

TEST_F(LayoutTest, MissingAndWrongTypedWidgetsNameTheLayout) {
  writeLayout("test/screen", kScreen);
  writeLayout("test/topBar", kTopBar);
  Widget* root = show("test/screen");
  ASSERT_NE(root, nullptr);

  Button* missing = root->find<Button>("btnMissing");
  ASSERT_NE(missing, nullptr);  // a stand-in keeps the screen alive
  missing->setTitle("x");
  EXPECT_TRUE(expectError("layout \"test/screen\": no widget \"btnMissing\" (Button)"));

  // The result is dropped on purpose: a widget of that name exists with another type, and only the
  // message about it matters.
  root->find<Button>("lblTitle");
  EXPECT_TRUE(expectError("layout \"test/screen\": widget \"lblTitle\" is a Text, not a Button"));

  // Lookups from inside the tree name the same layout; optional lookups stay quiet.
  root->find<Panel>("dialog")->find<Text>("lblNothing");
  EXPECT_TRUE(expectError("layout \"test/screen\": no widget \"lblNothing\""));
  EXPECT_EQ(root->findOptional<Button>("btn_add_gold"), nullptr);
  root->find<Sprite>("sprHero");  // plain nodes are found the same way
  EXPECT_TRUE(expectError("no widget \"sprHero\" (Sprite)"));
}

TEST_F(LayoutTest, MistakesInsideAFileAreReportedWithFileAndElement) {
  // Each child holds its own mistake, except svFar. The width of pnlHuge exceeds the largest
  // float, about 3.4e38, and "nan" is not a usable size, so both are reported. The 1e30 of svFar
  // fits in a float and reaches drawing, which the later step() exercises.
  writeLayout("test/broken", R"(
<Panel name="root">
  <Button name="btnA" colour="#ff0000"/>
  <Text name="lblA" color="notAColour" style="text.nothing"/>
  <Gadget name="x"/>
  <Use layout="test/broken"/>
  <Use layout="test/absent"/>
  <Panel name="pnlHuge" width="5888888888888888888888888888888888888888888800" height="nan"/>
  <ScrollView name="svFar" width="1e30" height="1e30" direction="vertical"/>
</Panel>)");
  Widget* root = show("test/broken");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(expectError("layouts/test/broken.xml: <Button name=\"btnA\">: attribute \"colour\""));
  EXPECT_TRUE(expectError("<Text name=\"lblA\">: attribute \"color\": \"notAColour\""));
  EXPECT_TRUE(expectError("<Text name=\"lblA\">: attribute \"style\": no style \"text.nothing\""));
  EXPECT_TRUE(expectError("<Gadget name=\"x\">: unknown widget type"));
  EXPECT_TRUE(expectError("component \"test/broken\" contains itself"));
  EXPECT_TRUE(expectError("no component \"test/absent\""));
  EXPECT_TRUE(expectError("<Panel name=\"pnlHuge\">: attribute \"width\""));
  EXPECT_TRUE(expectError("<Panel name=\"pnlHuge\">: attribute \"height\""));
  step();  // a clip far larger than the window is drawn without overflowing a pixel edge
  EXPECT_NE(root->findOptional<Button>("btnA"), nullptr);  // the rest still builds

  // Loading directly hands the failure back in the result, and the message must name the file that
  // was looked for.
  auto absent = LayoutLoader::shared().load("test/none");
  ASSERT_FALSE(absent.ok());
  EXPECT_NE(absent.error().find("layouts/test/none.xml"), std::string::npos);
}

TEST_F(LayoutTest, TemplateRowsCloneDeeplyWithTheirOwnTouches) {
  writeLayout("test/row", R"(
<Panel name="pnlTemplate" width="300" height="80" visible="false">
  <Text name="lblName" left="10" centerY="0" text="模板"/>
  <Button name="btnGet" right="10" centerY="0" width="80" height="50" title="领取"/>
</Panel>)");
  auto loaded = LayoutLoader::shared().load("test/row");
  ASSERT_TRUE(loaded.ok());
  // The first dereference opens the result, the second the pointer it holds. The reference is
  // valid only as long as loaded lives.
  const Widget& row = **loaded;
  int taps[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<Widget> copy = row.cloneWidget();
    copy->setVisible(true);
    // The rows are 80 points high and start at y 100 and 300, so they don't overlap and a tap can
    // reach only one of them.
    copy->setPosition(100, 100 + 200.f * i);
    copy->find<Text>("lblName")->setText("第" + std::to_string(i + 1) + "行");
    // i is captured by value so each copy counts in its own slot; taps is captured by reference
    // and outlives the loop.
    copy->find<Button>("btnGet")->onTap([&taps, i] { ++taps[i]; });
    // Ownership passes to the scene here and copy is empty afterwards, so all setup has to come
    // before this line.
    scene_->addChild(std::move(copy));
  }
  step();
  ASSERT_EQ(scene_->childCount(), 2u);
  auto* second = dynamic_cast<Widget*>(scene_->children()[1].get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->find<Text>("lblName")->text(), "第2行");
  // Renaming the copies must leave the template's label alone, which shows that children are
  // cloned and not shared.
  EXPECT_EQ(row.findOptional<Text>("lblName")->text(), "模板");
  tapAt(centerOf(*second->find<Button>("btnGet")));
  EXPECT_EQ(taps[0], 0);
  EXPECT_EQ(taps[1], 1);
  // The clone keeps the layout rules: its button stays 10 points from its right edge.
  EXPECT_FLOAT_EQ(second->find<Button>("btnGet")->worldBounds().right(), 100 + 300 - 10);
}

}  // namespace
}  // namespace hm
