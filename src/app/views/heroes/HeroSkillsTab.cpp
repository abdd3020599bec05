/*
 * Reads the selected hero through the screen and keeps one piece of state of its own, the selected
 * position. Taps on the buttons go out through the screen's HeroProxy; the reply comes back by way
 * of replied(), which redraws the cells, the roster and the header from the hero's updated record.
 * showSkills() fills the whole tab and ends in selectSkillByIdx(), which describes one skill. The
 * attribute sheet is a separate panel, rebuilt from nothing each time it is opened.
 */
#include "app/views/heroes/HeroSkillsTab.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/frame/Alerts.h"
#include "app/frame/AppBase.h"
#include "app/frame/StringFormator.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Hero.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/heroes/HeroHeader.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HerosView.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tables/HeroRow.h"
#include "tables/SkillLevelRow.h"
#include "tables/SkillRow.h"

namespace hm {

namespace {
// Height of one line of the attribute sheet; the line count times this gives the scrollable
// height.
constexpr float kSheetRow = 35;
// Six lines need 210 and so still take 230; from the seventh line (245) on the content grows with
// the lines.
constexpr float kSheetMinHeight = 230;
// Strength, agility, intelligence and vitality, as the hero types are drawn.
constexpr Color kGrowthColours[] = {
    {178, 58, 32, 255}, {46, 120, 40, 255}, {52, 82, 170, 255}, {150, 100, 20, 255}};
// Attributes the sheet leaves out: values of the fight, not of the hero.
bool hiddenOnSheet(int id) {
  // Ids 5, 6, 7 and 8 are dropped, both ends included.
  return id >= 5 && id <= 8;
}

// Two decimals at most, without trailing zeros.
std::string formatGrowth(double value) {
  // Rounds in hundredths: 2.456 becomes 245.6, then 246, then 2.46.
  return Value(std::round(value * 100) / 100).text();
}

// Position 1 is the main skill and positions 2 to 5 are getSkillByIndex(1) to getSkillByIndex(4).
// The result is null when the hero has no basic row, and callers also treat a null skill as an
// empty cell.
const SkillRow* skillAt(const Hero& hero, int position) {
  const HeroRow* row = hero.getBasicData();
  if (!row) return nullptr;
  return position == 1 ? row->getMainSkill() : row->getSkillByIndex(position - 1);
}

// Each skill has its medallion; a skill the art does not know yet shows its position's.
std::string skillIcon(const SkillRow& skill, int position) {
  // The picture goes by skill id and the fallback by position, so a missing file still gives each
  // cell its own image.
  std::string picture = "images/skills/" + std::to_string(skill.getId()) + ".png";
  if (Director::instance().paths().exists(picture)) return picture;
  return "images/herosview/skill_" + std::to_string(position) + ".png";
}

// The record names levels by the same shift as skillAt(): position 1 reads mskill_level, position
// 3 reads skill2_level.
int levelAt(const Hero& hero, int position) {
  const Value& record = hero.record();
  return position == 1 ? record["mskill_level"].toInt()
                       : record["skill" + std::to_string(position - 1) + "_level"].toInt();
}
}  // namespace

// The handlers look up the hero, the ownership and the selected position when the tap comes, so
// they are wired once and stay right after another hero is chosen.
HeroSkillsTab::HeroSkillsTab(HerosView& screen) : screen_(screen) {
  screen_.onTap("btnReset", [this] {
    if (screen_.owned()) askReset();
  });
  screen_.onTap("btnSkillUp", [this] {
    if (screen_.owned()) {
      // The request counts skills from 0 with the main one first, so position 1 is sent as 0 and
      // position 5 as 4.
      screen_.proxy().add_skill(screen_.selectedHeroId(), selected_ - 1,
                                screen_.widget("btnSkillUp"));
    }
  });
  screen_.onTap("btn_look", [this] {
    screen_.widget("pnlAttribute")->setVisible(true);
    showAttribute();
  });
  // Looked up inside the panel because btnClose is a name the screen uses more than once.
  screen_.onTap(*screen_.widget("pnlAttribute")->find("btnClose"),
                [this] { screen_.widget("pnlAttribute")->setVisible(false); });
  for (int position = 1; position <= kPositions; ++position) {
    auto* cell = screen_.widget("skillCell" + std::to_string(position));
    screen_.onTap(*cell, [this, position] {
      // A cell without a skill ignores the tap, so the description and the selection mark stay on
      // the previous skill.
      if (screen_.hero() && skillAt(*screen_.hero(), position)) {
        selectSkillByIdx(position);
        // The marks are moved here because selectSkillByIdx() changes only the description and the
        // stored position.
        for (int p = 1; p <= kPositions; ++p) {
          screen_.widget("skillCell" + std::to_string(p))
              ->find("imgSelected")
              ->setVisible(p == position);
        }
      }
    });
  }
}

// The configured price is only shown in the question; the request itself carries the hero id and
// the button. The id is read when the player confirms, not when the question opens.
void HeroSkillsTab::askReset() {
  const std::string price = screen_.config().data()["reset_skill_points"].text();
  screen_.app().showAlert(
      {.text = screen_.texts().msg("HERO_RESET_SKILL") + price, .callback = [this](bool ok) {
         if (ok) {
           screen_.proxy().reset_skill(screen_.selectedHeroId(), screen_.widget("btnReset"));
         }
       }});
}

// Does nothing without a hero. The position is marked and described last, once the panel is up and
// its cells are filled.
void HeroSkillsTab::showSkills(int position) {
  if (!screen_.hero()) return;
  screen_.setTab(HerosView::Tab::Skills);
  screen_.showPnlByName("skillPnl");
  screen_.markTabButton("btn_skill");
  // The sheet is not refreshed along with the tab, so it is closed here rather than left showing
  // the attributes of the hero before.
  screen_.widget("pnlAttribute")->setVisible(false);
  // A hero not yet owned shows its skills but cannot learn or reset them.
  for (const char* button : {"btnSkillUp", "btnReset"}) {
    // Dimming is only the look of the button; the tap handlers test the ownership themselves.
    screen_.widget<Button>(button)->setDimmed(!screen_.owned());
  }
  const Hero& hero = *screen_.hero();
  screen_.widget<Text>("lblPoint")->setText(std::to_string(hero.getSkillPoints()));
  for (int p = 1; p <= kPositions; ++p) {
    showCell(*screen_.widget("skillCell" + std::to_string(p)), p);
    screen_.widget("skillCell" + std::to_string(p))->find("imgSelected")->setVisible(p == position);
  }
  selectSkillByIdx(position);
}

// Needs a hero on the screen, which showSkills() has tested before the loop.
void HeroSkillsTab::showCell(Widget& cell, int position) {
  const Hero& hero = *screen_.hero();
  const SkillRow* skill = skillAt(hero, position);
  cell.find("content")->setVisible(skill != nullptr);
  if (!skill) return;
  const int level = levelAt(hero, position);
  // At level 3 pips 1 to 3 are shown and 4 and 5 hidden; each pip is set both ways because the
  // cell may still show another hero's level.
  for (int pip = 1; pip <= kMaxLevel; ++pip) {
    cell.find("skill_level" + std::to_string(pip))->setVisible(pip <= level);
  }
  // The cost shown is that of the level to come: a skill at level 2 shows the points of row 3. At
  // kMaxLevel, or when the skill has no such row, the label is emptied.
  const SkillLevelRow* next = level < kMaxLevel ? skill->getLevelBasicData(level + 1) : nullptr;
  cell.find<Text>("lbl_point_req")->setText(next ? std::to_string(next->getSkillPoint()) : "");
  cell.find<Text>("lblSkillName")->setText(skill->getSkillName());
  auto* icon = cell.find<ImageView>("imgIcon");
  icon->setPicture(skillIcon(*skill, position));
  icon->setGrey(level == 0);
}

void HeroSkillsTab::selectSkillByIdx(int position) {
  if (!screen_.hero()) return;
  // Remembered for the skill-up button, which sends this position, and for replied(), which shows
  // the same skill again.
  selected_ = position;
  const Hero& hero = *screen_.hero();
  const SkillRow* skill = skillAt(hero, position);
  if (!skill) return;
  const int level = levelAt(hero, position);
  // A skill not learnt has no row for level 0, so it is described with the figures of level 1 and
  // its name gets the NOT_LEARN suffix.
  const SkillLevelRow* row = skill->getLevelBasicData(level == 0 ? 1 : level);
  std::string name = skill->getSkillName();
  if (level == 0) name += screen_.texts().tip("NOT_LEARN");
  // A level the skill has no row for (above its last) shows 0 in every placeholder.
  std::vector<Value> values;
  // getDesc() counts from 1, and its four texts fill the placeholders of the description in that
  // order.
  for (int i = 1; i <= 4; ++i) values.emplace_back(row ? row->getDesc(i) : std::string("0"));
  screen_.widget<Text>("lblSkillName")->setText(name);
  screen_.widget<Text>("lblSkillDesc")->setText(StringFormator::format(skill->getDesc(), values));
  screen_.app().announceGuideEvent("HERO_DETAIL_SHOW_SKILLS_DETAIL");
}

// Without a result the cells keep what they show, but the badges, the roster and the attributes
// are redrawn either way. The roster is rebuilt with fromStart false, as the player is in the
// middle of using it.
void HeroSkillsTab::replied(bool hasResult) {
  if (hasResult) showSkills(selected_);
  screen_.header().showBtnTips();
  screen_.showCatalog(screen_.catalog(), false);
  screen_.header().updateHeroAttribute();
  screen_.app().announceGuideEvent("HERO_DETAIL_SKILLS_LEVELUP");
}

// Growth per level first, then every attribute the hero has above zero.
void HeroSkillsTab::showAttribute() {
  if (!screen_.hero()) return;
  auto* list = screen_.widget("pnlAttribute")->find<ScrollView>("svAttributes");
  Widget& content = list->content();
  // The lines of the last opening are removed first, otherwise each opening would add another set.
  content.removeAllChildren();
  const Hero& hero = *screen_.hero();
  const TextTables& texts = screen_.texts();
  struct Line {
    std::string name;
    std::string value;
    std::optional<Color> colour;  // the growth rows wear their main attribute's colour
  };
  std::vector<Line> lines;
  if (const HeroRow* row = hero.getBasicData()) {
    const double growth[] = {row->getStrUp(), row->getAgiUp(), row->getIntUp(), row->getVitUp()};
    // The text list counts from 1 while the growth and colour arrays count from 0, hence i + 1 for
    // the name only. All three must keep the same order of attributes.
    for (size_t i = 0; i < 4; ++i) {
      lines.push_back({texts.listItem(TextTable::Tips, "HERO_TYPE_UP", i + 1),
                       formatGrowth(growth[i]), kGrowthColours[i]});
    }
  }
  const Value& sheet = texts.entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  const Hero::Attributes values = hero.getAttribute();
  for (int id = 1; id <= Hero::kAttributes; ++id) {
    // The sheet texts are indexed by id - 1 but the attribute values by the id itself, so id 1
    // pairs text 0 with value 1.
    const Value& entry = sheet[static_cast<size_t>(id - 1)];
    const double value = values[static_cast<size_t>(id)];
    if (!entry.present() || value <= 0 || hiddenOnSheet(id)) continue;
    const double add = entry["add"].number();
    // Type 2 is shown as a percentage with up to two decimals; the others are rounded up before
    // the addition, so 100.2 with an add of 5 shows 106.
    std::string shown = entry["type"].toInt() == 2
                            ? formatGrowth(value + add) + "%"
                            : std::to_string(static_cast<int64_t>(std::ceil(value) + add));
    lines.push_back({entry["str"].text(), shown});
  }
  const Size view = list->contentSize();
  const float height = std::max(kSheetMinHeight, kSheetRow * static_cast<float>(lines.size()));
  list->setInnerSize({view.width, height});
  auto* templ = screen_.widget("pnlAttribute")->find("attrLine");
  for (size_t i = 0; i < lines.size(); ++i) {
    auto line = templ->cloneWidget();
    line->clearLayoutParams();
    line->setAnchor({0, 0});
    line->setVisible(true);
    // Positions count up from the bottom, so the first line gets the highest: with seven lines
    // (height 245) it lies at 210 and the last at 0. With fewer lines the spare room is left below
    // them.
    line->setPosition(0, height - kSheetRow * static_cast<float>(i + 1));
    auto* name = line->find<Text>("lblName");
    name->setText(lines[i].name);
    if (lines[i].colour) name->setTextColor(*lines[i].colour);
    line->find<Text>("lblValue")->setText(lines[i].value);
    content.addChild(std::move(line));
  }
  list->scrollToTop();
}

}  // namespace hm
