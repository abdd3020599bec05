/*
 * Fills the skill and talent tabs of the guild screen and sends their raise and donation requests.
 * The constructor binds both tables and the buttons once; showSkills and showTalents then copy the
 * current levels into the arrays the row callbacks read, reload the table and redraw the detail
 * panel. Both tabs share one selection index, so a tab change has to pass reset or it would carry
 * over the other tab's choice. Skills and talents are numbered from 1 while rows count from 0,
 * hence the + 1 in lookups, pictures and requests.
 */
#include "app/views/guild/GuildGrowthTabs.h"

#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/social/SocialRows.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {
constexpr int kGuildCoin = 6002;
constexpr const char* kFrame = "images/ui/frame_orange.png";
constexpr int kPercentType = 2;

// Null while the role has no content tables, so callers must test it: the show methods then count
// no entries, and the fill and detail methods return early.
const GuildTables* tablesOf(const Role& role) {
  return role.data().content ? &role.data().content->guild() : nullptr;
}

std::string skillPicture(size_t skill) {
  return "images/guild/skill_" + std::to_string(skill) + ".png";
}
std::string talentPicture(size_t talent) {
  return "images/guild/talent_" + std::to_string(talent) + ".png";
}
}  // namespace

// The screen's layout must exist by now, because the panels are looked up here. The count
// callbacks read the level arrays when called, so a tab lists nothing until its show method has
// filled them.
GuildGrowthTabs::GuildGrowthTabs(GuildDetailView& screen) : screen_(screen) {
  Widget* skillPanel = screen_.widget("pnlSkills");
  skills_ = SocialRows::bind(
      *skillPanel->find<TableView>("svSkills"), "pnlTemplate",
      [this] { return skillLevels_.size(); }, [this](Widget& row, size_t i) { fillSkill(row, i); });
  skills_->onCellTouched([this](TableCell& cell) {
    // Stored before the reload, since fillSkill draws the selection mark from it and skillDetail
    // reads it too.
    selected_ = cell.index();
    skills_->reload();
    skillDetail();
  });
  Widget* talentPanel = screen_.widget("pnlTalent");
  talents_ = SocialRows::bind(
      *talentPanel->find<TableView>("svTalents"), "pnlTemplate",
      [this] { return talentLevels_.size(); },
      [this](Widget& row, size_t i) { fillTalent(row, i); });
  talents_->onCellTouched([this](TableCell& cell) {
    selected_ = cell.index();
    talents_->reload();
    talentDetail();
  });
  Widget* upgrade = skillPanel->find<Widget>("pnlUpgrade");
  screen_.onTap(*upgrade->find<Widget>("btnUp"), [this, upgrade] {
    // Row 0 asks for skill 1. No level is changed here, so the tab keeps its old state until it is
    // shown again from the record.
    screen_.proxy().skillUp(static_cast<int>(selected_ + 1), upgrade->find<Button>("btnUp"));
  });
  // Way 1 is the gold panel and way 2 the diamond panel, and the same number goes out with the
  // request. The loop's values are captured by copy because the handlers run after it has ended.
  for (int way : {1, 2}) {
    Widget* panel = talentPanel->find<Widget>(way == 1 ? "pnlGold" : "pnlDiamond");
    screen_.onTap(*panel->find<Widget>("btnDonate"), [this, way, panel] {
      screen_.proxy().talent_up(static_cast<int>(selected_ + 1), way,
                                panel->find<Button>("btnDonate"));
    });
  }
}

// ---- Skills ----

void GuildGrowthTabs::showSkills(bool reset) {
  if (reset) selected_ = 0;
  const GuildTables* tables = tablesOf(screen_.role());
  const size_t count = tables ? tables->skills().size() : 0;
  skillLevels_ = splitIntegers(screen_.role().record()["guild_skill"].text());
  // Leaves exactly one level for each skill in the tables: a record with levels 3 and 1 against
  // four skills becomes 3, 1, 0, 0, and surplus levels are cut. Without tables the list is empty.
  skillLevels_.resize(count, 0);
  if (selected_ >= count) selected_ = 0;
  skills_->reload(!reset);
  skillDetail();
  showCoins(*screen_.widget("pnlSkills"));
}

// The row is looked up by skill number and current level, so the texts are those of the level
// reached. The selection mark is set before the early return and is therefore right even when the
// tables have no such level.
void GuildGrowthTabs::fillSkill(Widget& row, size_t index) {
  const GuildTables* tables = tablesOf(screen_.role());
  const GuildSkillRow* skill =
      tables ? tables->skill(static_cast<int>(index + 1), static_cast<int>(skillLevels_[index]))
             : nullptr;
  row.find<Widget>("imgSelected")->setVisible(index == selected_);
  if (!skill) return;
  row.find<Text>("lblName")->setText(skill->name);
  row.find<Text>("lblLevel")->setText("Lv." + std::to_string(skill->level));
  row.find<Text>("lblDesc")->setText(skill->desc);
  auto* picture = row.find<ImageView>("imgSkill");
  picture->setPicture(skillPicture(index + 1));
  if (auto* frame = picture->findOptional<ImageView>("imgFrame")) frame->setPicture(kFrame);
}

// Works on skillLevels_, so it has to run after showSkills has filled it. Without tables, a valid
// selection or a row for the current level it returns, and the panel keeps the texts it had.
void GuildGrowthTabs::skillDetail() {
  Widget* panel = screen_.widget("pnlSkills");
  Widget* detail = panel->find<Widget>("pnlDetail");
  Widget* upgrade = panel->find<Widget>("pnlUpgrade");
  const GuildTables* tables = tablesOf(screen_.role());
  if (!tables || selected_ >= skillLevels_.size()) return;
  const int skill = static_cast<int>(selected_ + 1);
  const int level = static_cast<int>(skillLevels_[selected_]);
  const GuildSkillRow* row = tables->skill(skill, level);
  // When the tables have no row one level up, the skill is at its top and the second text says so.
  const GuildSkillRow* next = tables->skill(skill, level + 1);
  if (!row) return;
  detail->find<Text>("lblName")->setText(row->name);
  detail->find<ImageView>("imgTalnet")->setPicture(skillPicture(selected_ + 1));
  detail->find<Text>("lblDesc1")->setText(effectText(row->effect));
  detail->find<Text>("lblDesc2")
      ->setText(next ? effectText(next->effect) : screen_.texts().tip("FULL_LEVEL"));
  // The current level's condition holds a talent number and the level that talent must have. For 2
  // and 5 with the guild's talent 2 at level 4, the button is disabled; at level 5 it is enabled.
  const std::vector<int64_t> condition = splitIntegers(row->condition);
  const int talent = static_cast<int>(integerAt(condition, 0));
  const int64_t needed = integerAt(condition, 1);
  const std::vector<Talent> levels = guildTalents();
  // A talent number outside the guild's list counts as level 0, as does every talent while no
  // guild record is loaded, so any positive requirement then disables the button.
  const int64_t current =
      talent >= 1 && static_cast<size_t>(talent) <= levels.size() ? levels[talent - 1].level : 0;
  upgrade->find<Button>("btnUp")->setEnabled(needed <= current);
  // The level 0 row serves only to give the required talent's name.
  const GuildTalentRow* talentRow = tables->talent(talent, 0);
  upgrade->find<Text>("lblCondition")
      ->setText(talentRow ? formatText(screen_.texts().msg("GUILD_SKILL_REQ"),
                                       {talentRow->name, needed, current})
                          : std::string());
  upgrade->find<Text>("lblPrice")
      ->setText(formatText(screen_.texts().msg("GUILD_BUTTON_SKILL_UP_TEXT"), {row->exp}));
}

// For the numbers 3 and 50 it takes attribute entry 2 and appends the ADD text and 50, with a
// percent sign if that attribute's type is 2. Fewer than two numbers give an empty text, as does
// an id below 1, which would otherwise wrap to a huge index in the unsigned cast.
std::string GuildGrowthTabs::effectText(const std::string& effect) const {
  const std::vector<int64_t> parts = splitIntegers(effect);
  if (parts.size() < 2 || parts[0] < 1) return {};
  const Value& attributes = screen_.texts().entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  const Value& attribute = attributes[static_cast<size_t>(parts[0] - 1)];
  std::string text =
      attribute["str"].text() + screen_.texts().tip("ADD") + std::to_string(parts[1]);
  if (attribute["type"].integer() == kPercentType) text += "%";
  return text;
}

// ---- Talents ----

std::vector<GuildGrowthTabs::Talent> GuildGrowthTabs::guildTalents() const {
  std::vector<Talent> talents;
  // The record keeps levels and experience as two parallel lists, paired here by position. The
  // level list sets the length, so surplus experience values are ignored; without a record there
  // are no talents.
  const auto& guild = screen_.proxy().guild();
  if (!guild) return talents;
  const std::vector<int64_t> levels = splitIntegers(guild->talent);
  const std::vector<int64_t> exps = splitIntegers(guild->talentExp);
  for (size_t i = 0; i < levels.size(); ++i) {
    talents.push_back({levels[i], integerAt(exps, i)});
  }
  return talents;
}

void GuildGrowthTabs::showTalents(bool reset) {
  if (reset) selected_ = 0;
  const GuildTables* tables = tablesOf(screen_.role());
  const size_t count = tables ? tables->talents().size() : 0;
  talentLevels_ = guildTalents();
  // This only cuts, where showSkills also pads: with three levels in the record and four talents
  // in the tables, three rows appear. Cutting to the table count keeps rows without a talent
  // behind them out of the list.
  talentLevels_.resize(std::min(talentLevels_.size(), count));
  if (selected_ >= talentLevels_.size()) selected_ = 0;
  talents_->reload(!reset);
  talentDetail();
  Widget* panel = screen_.widget("pnlTalent");
  const Value& ways = screen_.config().data()["guild_talent_req"];
  // The configuration entries count from 0, so entry 0 fills the gold panel, whose donation is
  // sent as way 1.
  for (size_t way = 0; way < 2; ++way) {
    Widget* box = panel->find<Widget>(way == 0 ? "pnlGold" : "pnlDiamond");
    box->find<Text>("lblExp")->setText(screen_.texts().tip("JUNTUANEXP") + ways[way]["exp"].text());
    box->find<Text>("lblCoin")->setText(screen_.texts().tip("JUNTUANBI") +
                                        ways[way]["amount"].text());
    box->find<Text>("lblPrice")->setText(ways[way]["req"].text());
  }
  const auto& guild = screen_.proxy().guild();
  // The donations left are the configured limit less the guild record's count: 5 less 2 shows 3.
  // Without a record nothing is subtracted.
  const int64_t left =
      screen_.config().data()["talent_times"].integer() - (guild ? guild->talentTimes : 0);
  panel->find<Text>("lblTimes")
      ->setText(formatText(screen_.texts().msg("GUILD_TALENT_TIMES"), {left}));
  showCoins(*panel);
}

// Reads talentLevels_ by row, so showTalents must have filled it before the table draws.
void GuildGrowthTabs::fillTalent(Widget& row, size_t index) {
  const GuildTables* tables = tablesOf(screen_.role());
  const Talent& talent = talentLevels_[index];
  const GuildTalentRow* level =
      tables ? tables->talent(static_cast<int>(index + 1), static_cast<int>(talent.level))
             : nullptr;
  row.find<Widget>("imgSelected")->setVisible(index == selected_);
  if (!level) return;
  row.find<Text>("lblName")->setText(level->name);
  row.find<Text>("lblLevel")->setText("Lv." + std::to_string(level->level));
  row.find<Text>("lblDesc")->setText(level->desc);
  // Whole percents, rounded up, from integers; the top level (no next need) is full.
  const int64_t percent =
      level->exp <= 0 ? 100
                      : std::min<int64_t>(100, (talent.exp * 100 + level->exp - 1) / level->exp);
  // For 1 of 300 the percent is (100 + 299) / 300 = 1, so the first donation already shows; 450 of
  // 300 would give 150 and is held at 100. The label below prints the raw numbers without that
  // cap.
  row.find<ProgressBar>("pbExp")->setPercent(static_cast<float>(percent));
  row.find<Text>("lblPb")->setText(std::to_string(talent.exp) + "/" + std::to_string(level->exp));
  auto* picture = row.find<ImageView>("imgSkill");
  picture->setPicture(talentPicture(index + 1));
  if (auto* frame = picture->findOptional<ImageView>("imgFrame")) frame->setPicture(kFrame);
}

// Follows the same pattern as skillDetail: with nothing valid to show it returns and leaves the
// panel's earlier texts in place.
void GuildGrowthTabs::talentDetail() {
  Widget* detail = screen_.widget("pnlTalent")->find<Widget>("pnlDetail");
  const GuildTables* tables = tablesOf(screen_.role());
  if (!tables || selected_ >= talentLevels_.size()) return;
  const int talent = static_cast<int>(selected_ + 1);
  const int level = static_cast<int>(talentLevels_[selected_].level);
  const GuildTalentRow* row = tables->talent(talent, level);
  const GuildTalentRow* next = tables->talent(talent, level + 1);
  if (!row) return;
  // Talent 1 is worded as the member cap and every other talent as the level cap; the table's
  // effect is appended as it stands.
  const std::string prefix =
      screen_.texts().tip(talent == 1 ? "GUILD_MEMBER_CAP" : "GUILD_LEVEL_CAP");
  detail->find<Text>("lblName")->setText(row->name);
  detail->find<ImageView>("imgTalnet")->setPicture(talentPicture(selected_ + 1));
  detail->find<Text>("lblDesc1")->setText(prefix + row->effect);
  detail->find<Text>("lblDesc2")
      ->setText(next ? prefix + next->effect : screen_.texts().tip("FULL_LEVEL"));
}

// Each tab's panel has its own lblAmount, so the panel to update is passed in.
void GuildGrowthTabs::showCoins(Widget& panel) {
  panel.find<Text>("lblAmount")->setText(std::to_string(screen_.role().itemAmount(kGuildCoin)));
}

}  // namespace hm
