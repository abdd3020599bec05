// The result of a watched fight: what the player won or lost, signed and in its colour.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/views/battle/BattleResultLogView.h"
#include "engine/ui/Text.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

// Fills the result view directly with a small record, once won and once lost, and reads the sign
// and colour from the icons that share a parent with imgItem.
class ReplayResultTest : public Journey {};

TEST_F(ReplayResultTest, ALostFightsAmountsReadInTheReplaysRed) {
  signIn(Save::veteran());
  const struct {
    int win;
    std::string amount;
    Color colour;
  } cases[] = {{1, "+100", Color{89, 248, 46, 255}}, {0, "-100", Color{253, 38, 16, 255}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    std::unique_ptr<ViewBase> view = app().createView("BattleResultLogView");
    auto* result = dynamic_cast<BattleResultLogView*>(view.get());
    ASSERT_NE(result, nullptr);
    // Both cases carry the same reward text, so the sign and the colour can come only from win.
    result->fill({.data = Value{{"result", Value{{"win", c.win}}}, {"log_reward", "3 1 100"}}});
    int icons = 0;
    for (const auto& child : result->widget("imgItem")->parent()->children()) {
      auto* icon = dynamic_cast<Widget*>(child.get());
      // Hidden siblings and those without an lblAmount are passed over.
      auto* amount = icon && icon->visible() ? icon->findOptional<Text>("lblAmount") : nullptr;
      if (!amount) continue;
      ++icons;
      EXPECT_EQ(amount->text(), c.amount);
      EXPECT_EQ(amount->textColor(), c.colour);
    }
    // Without this count the test would pass even if no icon had been shown.
    EXPECT_EQ(icons, 1);
  }
}

}  // namespace
}  // namespace hm::test
