// The guild's skill and talent tabs filled as a guild of some standing shows them: levels and
// prices, a skill its talent still holds back beside one that may be raised, a skill and a
// talent at their top level; every text inside its row or panel, none over another, at the
// narrow and the wide window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildDetailView.h"
#include "base/Format.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"

namespace hm::test {
namespace {

constexpr int kGuildCoin = 6002;

void visibleTexts(Widget& root, std::vector<Text*>& out) {
  for (const auto& child : root.children()) {
    auto* widget = dynamic_cast<Widget*>(child.get());
    if (!widget || !widget->visible()) continue;
    if (auto* text = dynamic_cast<Text*>(widget); text && !text->text().empty()) {
      out.push_back(text);
    }
    visibleTexts(*widget, out);
  }
}

// Every text of `holder` lies inside it, and no two overlap.
void expectTextsInside(Widget& holder, const std::string& where) {
  std::vector<Text*> texts;
  visibleTexts(holder, texts);
  const Rect box = holder.worldBounds();
  constexpr float kSlack = 1;
  constexpr float kTouch = 4;  // a line's box may meet the next one's by its leading
  for (size_t i = 0; i < texts.size(); ++i) {
    const Rect a = texts[i]->worldBounds();
    EXPECT_GE(a.left(), box.left() - kSlack) << where << ": " << texts[i]->text();
    EXPECT_LE(a.right(), box.right() + kSlack) << where << ": " << texts[i]->text();
    EXPECT_GE(a.bottom(), box.bottom() - kSlack) << where << ": " << texts[i]->text();
    EXPECT_LE(a.top(), box.top() + kSlack) << where << ": " << texts[i]->text();
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Rect both = a.intersection(texts[j]->worldBounds());
      EXPECT_FALSE(both.width > kTouch && both.height > kTouch)
          << where << ": \"" << texts[i]->text() << "\" over \"" << texts[j]->text() << "\"";
    }
  }
}

// Two widgets that must not cover each other.
void expectApart(Widget& a, Widget& b, const std::string& where) {
  EXPECT_FALSE(a.worldBounds().intersects(b.worldBounds()))
      << where << ": " << a.name() << " over " << b.name();
}

class GuildGrowthTabsTest : public ServiceTest {
 protected:
  // A guild with talents 2 1 3 0 8, whose member holds skills at 12, 5, 0 and 80 and some
  // guild coins.
  void fillGuild() {
    signInAndLoad();
    guild_ = service<GuildProxy>();
    guild_->createGuild("炉边会", 1);
    answer();
    const int64_t guid = role().getGUID();
    realm().transact([guid](realm::CommandContext& context) {
      context.store
          .prepare(
              "UPDATE guilds SET talent = '2 1 3 0 8', talent_exp = '420 300 900 0 0' WHERE id = "
              "(SELECT guild_id FROM guild_members WHERE guid = ?)")
          .with(guid)
          .run();
    });
    giveItem(kGuildCoin, 240);
    guild_->getInfo();
    answer();
    role().mutableRecord().set("guild_skill", "12 5 0 80");
  }
  GuildDetailView* openHome() {
    GuildDetailView* home = GuildDetailView::open(app(), guild_);
    step(3);
    answer();
    return home;
  }
  // Opens the guild's home on `tab` at the narrow and then the wide window, hands it to `look`
  // with the window's name ("960x640"), and closes it.
  void atEachWidth(int tab, const std::function<void(GuildDetailView&, const std::string&)>& look) {
    for (const Size window : {Size{960, 640}, Size{1496, 640}}) {
      Director::instance().resizeOffscreen(static_cast<int>(window.width),
                                           static_cast<int>(window.height));
      const std::string size = std::to_string(static_cast<int>(window.width)) + "x" +
                               std::to_string(static_cast<int>(window.height));
      GuildDetailView* home = openHome();
      ASSERT_NE(home, nullptr) << size;
      home->showTab(tab);
      step(2);
      look(*home, size);
      home->close();
      step(2);
    }
  }
  void shootTab(const std::string& name) {
    screenshot(std::filesystem::path(HM_BAKED_DIR).parent_path() / "shots" / "guild" / name);
  }

  std::shared_ptr<GuildProxy> guild_;
};

TEST_F(GuildGrowthTabsTest, SkillsShowTheirPricesAndWhatTheGuildsTalentsHoldBack) {
  fillGuild();
  atEachWidth(3, [this](GuildDetailView& home, const std::string& size) {
    Widget* skills = home.widget("pnlSkills");
    auto* up = skills->find<Widget>("pnlUpgrade")->find<Button>("btnUp");
    // Skill 1 at 12 needs the health talent at 2; the guild has it at 1.
    EXPECT_FALSE(up->enabled()) << size;
    EXPECT_EQ(skills->find<Widget>("pnlUpgrade")->find<Text>("lblCondition")->text(),
              formatText(app().texts().msg("GUILD_SKILL_REQ"), {"血量天赋", 2, 1}));
    EXPECT_EQ(skills->find<Widget>("pnlDetail")->find<Text>("lblAmount")->text(), "240");
    shootTab("skills_locked_" + size + ".png");
    expectTextsInside(*skills->find<Widget>("pnlDetail"), size + " skill detail");
    auto* list = skills->find<TableView>("svSkills");
    for (size_t row = 0; row < 4; ++row) {
      TableCell* cell = list->cellAt(row);
      ASSERT_NE(cell, nullptr) << size << " skill row " << row;
      expectTextsInside(*cell, size + " skill row " + std::to_string(row));
    }
    // Skill 2 at 5 needs the attack talent at 1; the guild has it at 3.
    tap(list->cellAt(1));
    step(2);
    EXPECT_TRUE(up->enabled()) << size;
    shootTab("skills_open_" + size + ".png");
    expectTextsInside(*skills->find<Widget>("pnlDetail"), size + " open skill detail");
    // Skill 4 at its top: nothing follows, and its last row's talent is met.
    tap(list->cellAt(3));
    step(2);
    EXPECT_EQ(skills->find<Widget>("pnlDetail")->find<Text>("lblDesc2")->text(),
              app().texts().tip("FULL_LEVEL"));
    EXPECT_TRUE(up->enabled()) << size;
    // The activities beside them: the boss's card with its figure.
    home.showTab(5);
    step(2);
    shootTab("activities_" + size + ".png");
  });
}

TEST_F(GuildGrowthTabsTest, TalentsShowTheirExperienceAndTheTwoWaysToDonate) {
  fillGuild();
  atEachWidth(4, [this](GuildDetailView& home, const std::string& size) {
    Widget* talents = home.widget("pnlTalent");
    auto* list = talents->find<TableView>("svTalents");
    ASSERT_NE(list->cellAt(0), nullptr) << size;
    EXPECT_EQ(list->cellAt(0)->find<Text>("lblPb")->text(), "420/1292");
    shootTab("talents_" + size + ".png");
    expectTextsInside(*talents->find<Widget>("pnlDetail"), size + " talent detail");
    for (const char* way : {"pnlGold", "pnlDiamond"}) {
      expectTextsInside(*talents->find<Widget>(way), size + " " + way);
    }
    for (size_t row = 0; row < 5; ++row) {
      TableCell* cell = list->cellAt(row);
      ASSERT_NE(cell, nullptr) << size << " talent row " << row;
      expectTextsInside(*cell, size + " talent row " + std::to_string(row));
      expectApart(*cell->find<Widget>("lblPb"), *cell->find<Widget>("pbBack"),
                  size + " talent row " + std::to_string(row));
    }
    Widget* detail = talents->find<Widget>("pnlDetail");
    expectApart(*detail->find<Widget>("lblTimes"), *detail->find<Widget>("pnlUpgrade"), size);
    expectApart(*detail->find<Widget>("lblDesc1"), *detail->find<Widget>("imgTalnet"), size);
    // The magic defence talent at its top level.
    tap(list->cellAt(4));
    step(2);
    EXPECT_EQ(talents->find<Widget>("pnlDetail")->find<Text>("lblDesc2")->text(),
              app().texts().tip("FULL_LEVEL"));
    shootTab("talents_top_" + size + ".png");
  });
}

}  // namespace
}  // namespace hm::test
