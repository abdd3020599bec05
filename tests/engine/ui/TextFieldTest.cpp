// Typing into a field: focus by tap and loss by a tap elsewhere, input-method composition,
// length limits counted in characters, password masking, paste and the Enter key.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm {
namespace {

class TextFieldTest : public testing::UiFixture {
 protected:
  TextField* field() {
    auto* f = scene_->add<TextField>();
    f->setContentSize({300, 44});
    f->setPosition(480, 320);
    f->setPlaceholder("请输入名字");
    f->onChanged([this](const std::string& text) { changes_.push_back(text); });
    return f;
  }
  std::vector<std::string> changes_;
};

TEST_F(TextFieldTest, ATapFocusesAndATapElsewhereEndsTheTyping) {
  TextField* name = field();
  tapAt({480, 320});
  EXPECT_TRUE(name->focused());
  EXPECT_EQ(Director::instance().textInput(), name);
  Director::instance().injectText("阿尔");
  EXPECT_EQ(name->text(), "阿尔");
  tapAt({100, 100});
  EXPECT_FALSE(name->focused());
  EXPECT_EQ(Director::instance().textInput(), nullptr);
  Director::instance().injectText("x");
  EXPECT_EQ(name->text(), "阿尔");
  EXPECT_EQ(changes_, std::vector<std::string>{"阿尔"});
}

TEST_F(TextFieldTest, CompositionShowsUntilCommittedAndCountsNothing) {
  TextField* name = field();
  name->setMaxLength(4);
  name->focus();
  name->setComposition("ying", 4);  // pinyin being typed
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(name->composition(), "ying");
  name->deleteBackward();  // the input method edits its own text
  name->submit();          // Enter commits the composition first: no submit yet
  EXPECT_TRUE(name->focused());
  name->insertText("英雄");
  EXPECT_EQ(name->composition(), "");
  EXPECT_EQ(name->text(), "英雄");
  name->insertText("集结号角");  // two more characters fit, not four
  EXPECT_EQ(name->text(), "英雄集结");
  name->insertText("!");
  EXPECT_EQ(changes_, (std::vector<std::string>{"英雄", "英雄集结"}));
  name->deleteBackward();  // removes a whole character, not a byte
  EXPECT_EQ(name->text(), "英雄集");
  name->setText("一二三四五六");  // from code: cut, no event
  EXPECT_EQ(name->text(), "一二三四");
  EXPECT_EQ(changes_.size(), 3u);
}

TEST_F(TextFieldTest, PasteKeepsOneLineAndSubmitReportsTheText) {
  TextField* code = field();
  code->setPassword(true);
  std::string submitted;
  code->onSubmit([&](const std::string& text) { submitted = text; });
  code->focus();

  ASSERT_EQ(SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"), SDL_TRUE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(SDL_SetClipboardText("ab\ncd\t9"), 0) << SDL_GetError();
  code->paste();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(code->text(), "abcd9");  // line breaks and tabs dropped

  code->insertText(std::string("\xE4\xBD", 2) + "z");  // a broken character is dropped
  EXPECT_EQ(code->text(), "abcd9z");
  code->submit();
  EXPECT_EQ(submitted, "abcd9z");
  EXPECT_FALSE(code->focused());
}

TEST_F(TextFieldTest, FieldsFromLayoutsTakeTheirSettings) {
  writeLayout("test/login", R"(
<Panel name="root" width="100%" height="100%">
  <TextField name="tfName" width="300" height="40" centerX="0" centerY="0" style="text.body"
             placeholder="账号" placeholderColor="grey" maxLength="12" align="center"/>
  <TextField name="tfPassword" width="300" height="40" centerX="0" centerY="-60" password="true"/>
</Panel>)");
  Widget* root = show("test/login");
  ASSERT_NE(root, nullptr);
  auto* name = root->find<TextField>("tfName");
  EXPECT_EQ(name->placeholder(), "账号");
  EXPECT_EQ(name->maxLength(), 12u);
  EXPECT_EQ(name->textStyle().size, 18);
  EXPECT_TRUE(root->find<TextField>("tfPassword")->password());
  // Tapping the second field moves the typing there.
  tapAt(centerOf(*name));
  tapAt(centerOf(*root->find<TextField>("tfPassword")));
  EXPECT_FALSE(name->focused());
  EXPECT_TRUE(root->find<TextField>("tfPassword")->focused());
}

}  // namespace
}  // namespace hm
