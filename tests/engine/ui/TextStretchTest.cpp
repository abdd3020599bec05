// A text stretched between edges that leave it no room: the layout asks for a size the label
// cannot take, and the text settles at the label's own size instead of asking again.
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm::testing {

namespace {

using TextStretchTest = UiFixture;

TEST_F(TextStretchTest, ATextBetweenOverlappingEdgesSettles) {
  writeLayout("stretch", R"(<Panel name="root">
    <Panel name="box">
      <Text name="lbl" style="text.light" left="26" right="8" y="32" text="服务器"/>
    </Panel>
  </Panel>)");
  Widget* root = show("stretch");
  ASSERT_NE(root, nullptr);
  Text* text = root->findOptional<Text>("lbl");
  ASSERT_NE(text, nullptr);
  step();
  EXPECT_GE(text->contentSize().width, 0);
}

}  // namespace
}  // namespace hm::testing
