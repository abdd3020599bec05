/*
 * Fills the header's widgets from the hero selected on the screen and turns touches on them into
 * dialogs, proxy requests or animations of the figure. show() redraws the whole header; its
 * smaller steps are also called alone when just experience or badges change. The drawing methods
 * read screen_.hero() without a null test, so a hero must be selected before they run. The chip
 * bar and the star-up touch both ask chipNeed(), so what is shown and what is allowed agree. The
 * skin, the figure pointer and the action queue belong together and are renewed together in
 * showHeroSkeleton().
 */
#include "app/views/heroes/HeroHeader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/heroes/HeroSkinView.h"
#include "app/views/heroes/HeroUpgradeView.h"
#include "app/views/heroes/HerosView.h"
#include "base/Random.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"
#include "tables/SkillRow.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ProfileTables.h"

namespace hm {

namespace {
constexpr float kFigureScale = 1.2f;
// Works out at 0.96, against 1.2 for the other figures.
constexpr float kTallFigureScale = kFigureScale * 0.8f;
constexpr int kFigureSlots = 6;  // main skill, skills 1 to 4, normal attack

// Gives "0" to "5", then "win" and "run". playAnimation() passes every entry but those two words
// to std::stoi, so a further named action must be handled there before the conversion.
std::deque<std::string> initialActions() {
  std::deque<std::string> queue;
  for (int slot = 0; slot < kFigureSlots; ++slot) queue.push_back(std::to_string(slot));
  queue.push_back("win");
  queue.push_back("run");
  return queue;
}

// Rounds up, so 120.01 is shown as 121.
std::string formatNumber(double value) {
  return std::to_string(static_cast<int64_t>(std::ceil(value)));
}
}  // namespace

// The handlers capture this and are kept by the screen, so the header must live as long as they
// can fire.
HeroHeader::HeroHeader(HerosView& screen) : screen_(screen), actions_(initialActions()) {
  screen_.onTap("btn_upStar", [this] { starUpTouched(); });
  screen_.onTap("btn_levelUp", [this] { levelUpTouched(); });
  screen_.onTap("btnSkin", [this] {
    // The same ownership condition hides the button in show(); here it also covers a touch while
    // no hero is selected.
    if (screen_.hero() && screen_.owned()) {
      screen_.app().showModal<HeroSkinView>(
          {.heroId = screen_.selectedHeroId(), .proxy = screen_.sharedProxy()});
    }
  });
  screen_.onTap("pnlFigure", [this] { playAnimation(); });
  // The tip lasts as long as the press: down is true when it begins and false when it ends.
  screen_.widget("imgType")->onPress([this](bool down) { showTypeTip(down); });
}

// Needs a selected hero. The skeleton step leaves early when the skin is unchanged, so calling
// this after every change of the hero is cheap for the figure.
void HeroHeader::show() {
  Hero& hero = *screen_.hero();
  showHeroSkeleton();
  HeroArt::showStars(*screen_.widget("starRow"), hero.getStar());
  showBtnTips();
  updateHeroAttribute();
  const StageLook* stage = Config::stageColor(hero.getStage());
  auto* name = screen_.widget<Text>("lblName");
  name->setText(hero.getName());
  if (stage) name->setTextColor(stage->color);
  screen_.widget<Text>("lblStage")->setText(stage ? std::string(stage->suffix) : std::string());
  showExperience();
  const HeroRow* row = hero.getBasicData();
  // A hero without a table row counts as type 1, and the clamp keeps the picture name within
  // type_1 to type_3: a type of 5 would load type_3.png.
  const int type = row ? row->getType() : 1;
  screen_.widget<ImageView>("imgType")->setPicture("images/herosview/type_" +
                                                   std::to_string(std::clamp(type, 1, 3)) + ".png");
  screen_.widget<ImageView>("imgHurt")->setPicture(row && row->getHurtType() == 1
                                                       ? "images/herosview/hurt_attack.png"
                                                       : "images/herosview/hurt_magic.png");
  showChipBar();
  const auto& data = screen_.role().data();
  // data.heroes is tested before its skins are asked for, since the tables may not be loaded; the
  // button then stays hidden.
  screen_.widget("btnSkin")->setVisible(screen_.owned() && data.heroes &&
                                        !data.heroes->skins(hero.getHeroId()).empty());
}

void HeroHeader::showExperience() {
  const Hero& hero = *screen_.hero();
  const auto& data = screen_.role().data();
  int64_t need = 0;
  if (data.content) {
    const auto& exps = data.content->profile().exps();
    // The list starts at level 1, so level 12 reads exps[11]. Levels below 1 are raised to 1
    // before the cast to unsigned, where a negative would become huge. A level past the end leaves
    // need at 0.
    const auto level = static_cast<size_t>(std::max(hero.getLevel(), 1));
    if (level <= exps.size()) need = exps[level - 1].hero;
  }
  const int64_t exp = hero.record()["exp"].integer();
  // Whole-number division: 50 of 120 gives 41. The test of need prevents a division by zero, and
  // surplus experience stops at 100.
  const int64_t percent = need > 0 ? std::min<int64_t>(exp * 100 / need, 100) : 0;
  screen_.widget<ProgressBar>("pbExp")->setPercent(static_cast<float>(percent));
  screen_.widget<Text>("lblLevel")->setText(std::to_string(hero.getLevel()));
}

void HeroHeader::updateHeroAttribute() {
  const Hero::Attributes values = screen_.hero()->getAttribute();
  // The attribute id serves both as the index into the values and as the ending of the label's
  // name, lblAttr1 to lblAttr4.
  for (size_t id = 1; id <= 4; ++id) {
    screen_.widget<Text>("lblAttr" + std::to_string(id))->setText(formatNumber(values[id]));
  }
  screen_.widget<Text>("lblPower")->setText(std::to_string(screen_.hero()->getPower()));
}

// Called alone after fed experience, since a new level can change the badges and hide the level-up
// button. Every badge and the level-up button need an owned hero.
void HeroHeader::showBtnTips() {
  const Hero& hero = *screen_.hero();
  const bool owned = screen_.owned();
  screen_.widget("btn_upgrade")->find("imgBadge")->setVisible(owned && hero.isUpgrade());
  // Only an owned hero's stage can rise: the tab waits, grey, until the hero joins.
  screen_.widget<Button>("btn_upgrade")->setDimmed(!owned);
  screen_.widget("btn_skill")->find("imgBadge")->setVisible(owned && hero.isUpSkill());
  screen_.widget("btn_fate")->find("imgBadge")->setVisible(owned && hero.isUpFate());
  // A hero may not pass the player's level: at role level 30 the button shows for a hero of 29 and
  // goes at 30. levelUpTouched() repeats the test.
  screen_.widget("btn_levelUp")->setVisible(owned && hero.getLevel() < screen_.role().getLevel());
}

// Finds the chips held and needed. An owned hero is priced by its current star in hero_star_chip,
// one not yet owned by its basic star in hero_chip. Star 3 reads index 2 in either list; a star
// past the end leaves need at 0.
HeroHeader::ChipNeed HeroHeader::chipNeed() const {
  const Hero& hero = *screen_.hero();
  const HeroRow* row = hero.getBasicData();
  ChipNeed out;
  out.chipId = row ? row->getChipId() : 0;
  out.held = screen_.role().itemAmount(out.chipId);
  const Value& config = screen_.config().data();
  if (screen_.owned()) {
    const Value& list = config["hero_star_chip"];
    const int star = hero.getStar();
    // The lower bound has to be tested first, because star 0 would make star - 1 wrap round to a
    // huge index.
    if (star >= 1 && static_cast<size_t>(star) <= list.size()) {
      out.need = list[static_cast<size_t>(star - 1)].integer();
    }
  } else if (row) {
    const Value& list = config["hero_chip"];
    const int star = std::max(row->getBasicStar(), 1);
    if (static_cast<size_t>(star) <= list.size()) {
      out.need = list[static_cast<size_t>(star - 1)].integer();
    }
  }
  return out;
}

void HeroHeader::showChipBar() {
  auto* button = screen_.widget("btn_upStar");
  const ChipNeed chips = chipNeed();
  button->find<Text>("lblDescStar")
      ->setText(screen_.texts().msg(screen_.owned() ? "HERO_UP_STAR_TEXT1" : "HERO_UP_STAR_TEXT2"));
  auto* bar = button->find<ProgressBar>("pb_chip");
  auto* amount = button->find<Text>("lblAmount");
  // No further price means the last star: full bar and a fixed text. The early return also keeps
  // the division below from meeting a zero.
  if (chips.need <= 0) {
    bar->setPercent(100);
    button->find("imgLock")->setVisible(true);
    amount->setText(screen_.texts().tip("FULL_LEVEL"));
    return;
  }
  // 30 chips of 80 give 37 percent. With 95 of 80 the bar stops at 100, while the text still reads
  // 95/80.
  bar->setPercent(static_cast<float>(std::min<int64_t>(chips.held * 100 / chips.need, 100)));
  button->find("imgLock")->setVisible(chips.held < chips.need);
  amount->setText(std::to_string(chips.held) + "/" + std::to_string(chips.need));
}

// With too few chips the touch leads to the item guide instead of a request. The screen's lock is
// tested after that, so it holds back just the two requests.
void HeroHeader::starUpTouched() {
  if (!screen_.hero()) return;
  const ChipNeed chips = chipNeed();
  if (chips.need <= 0) return;  // beyond the last star
  if (chips.held < chips.need) {
    screen_.openItemGuide(chips.chipId);
    return;
  }
  if (!screen_.unlocked()) return;
  if (screen_.owned()) {
    // The power must be noted before the request, as the reply changes the hero and the promotion
    // popup is handed the old value.
    screen_.keepOldPower();
    screen_.proxy().up_star(screen_.selectedHeroId(), screen_.widget("btn_upStar"));
  } else {
    screen_.proxy().chip_get_hero(screen_.selectedHeroId(), screen_.widget("btn_upStar"));
  }
}

void HeroHeader::levelUpTouched() {
  if (!screen_.owned()) return;
  if (screen_.hero()->getLevel() < screen_.role().getLevel()) {
    screen_.app().showModal<HeroUpgradeView>(
        {.proxy = screen_.sharedProxy(), .heroId = screen_.selectedHeroId()});
  } else {
    // The hero has caught up with the player, so the answer is a hint instead of the dialog.
    screen_.app().showTips(screen_.texts().tip("HERO_ADD_EXP_BY_PLAYER"));
  }
}

// The figure is rebuilt only when the look changes, so that a redraw does not restart it.
void HeroHeader::showHeroSkeleton() {
  const std::string skin = screen_.hero()->getSkin();
  if (skin == heroSkin_) return;
  heroSkin_ = skin;
  // A new figure starts its round again at slot 0, the main skill.
  actions_ = initialActions();
  auto* holder = screen_.widget("pnl_skeleton");
  // Looked up by name because the old child may be a portrait, which is also called "figure" but
  // is not held in figure_.
  if (Node* old = holder->findOptional<Node>("figure")) old->removeFromParent();
  // figure_ does not own the node and would dangle after the removal. It stays null when a
  // portrait is used, which is how playAnimation() knows that nothing can move.
  figure_ = nullptr;
  const bool tall = skin == "Desperate";
  // The drake is drawn smaller; standing on the floor by what it draws, it needs no drop.
  const Vec2 foot{holder->contentSize().width / 2, 0};
  const std::string rig = "heroes/" + skin;
  // A skin without a rig file falls through to the still portrait below.
  if (Director::instance().paths().exists("rigs/" + rig + ".json")) {
    auto figure = std::make_unique<SkeletonNode>(rig, tall ? kTallFigureScale : kFigureScale);
    // The time scale is 1.2 for the tall figure too; just its size is reduced.
    figure->setTimeScale(kFigureScale);
    figure->setPosition(foot.x, foot.y);
    figure->setName("figure");
    // The raw pointer is taken before the move hands the node to the holder.
    figure_ = figure.get();
    holder->addChild(std::move(figure));
    // The holder is the room between the two columns of slots, under the stars.
    HeroArt::fitFigure(*holder, *figure_);
    return;
  }
  auto portrait = std::make_unique<ImageView>(HeroArt::portrait(*screen_.hero()));
  // Anchored at the middle of its lower edge, so the portrait stands on the same foot point as a
  // skeleton would.
  portrait->setAnchor({0.5f, 0});
  portrait->setPosition(foot.x, foot.y);
  portrait->setName("figure");
  holder->addChild(std::move(portrait));
}

// Each touch plays the next of the hero's skills, its normal attack, a cheer and a run.
void HeroHeader::playAnimation() {
  if (!figure_) return;
  const HeroRow* row = screen_.hero()->getBasicData();
  // Turns the queue at most one full round. Each entry goes to the back before it is tried, so a
  // skipped one also waits its turn: if slot 2 has no skill, slot 3 is tried within the same
  // touch.
  for (size_t tries = 0; tries < actions_.size(); ++tries) {
    const std::string next = actions_.front();
    actions_.pop_front();
    actions_.push_back(next);
    if (next == "win" || next == "run") {
      figure_->setToSetupPose();
      // "run" loops until the next touch, while "win" plays once and hands over to the looping
      // stand.
      figure_->play(next, next == "run");
      if (next == "win") figure_->queue("stand", {.loop = true});
      return;
    }
    const SkillRow* skill = row ? row->slot(std::stoi(next)) : nullptr;
    // Empty slots, skills without an animation and the "die" clip are passed over, so a touch does
    // not end on nothing or on a fallen hero.
    if (!skill || skill->getAnimation().empty() || skill->getAnimation() == "die") continue;
    figure_->setToSetupPose();
    figure_->play(skill->getAnimation(), false);
    figure_->queue("stand", {.loop = true});
    // row cannot be null here, since the skill was read from it.
    if (skill->getAnimation() == "skill0") speak(row->getSkin());
    return;
  }
}

// The main skill comes with one of the hero's two voice lines, where the hero has them.
void HeroHeader::speak(const std::string& skin) {
  AppBase& app = screen_.app();
  const std::string voice =
      "music/voice/" + skin + "_" + std::to_string(app.random().between(1, 2)) + ".mp3";
  // The engine's existence is tested before instance() is used, and the file's last, so a hero
  // without voice lines stays silent.
  if (AudioEngine::exists() && app.soundOn(SoundKind::Effects) &&
      Director::instance().paths().exists(voice)) {
    AudioEngine::instance().playEffect(voice);
  }
}

void HeroHeader::playEffect(const std::string& clip, std::function<void()> done) {
  // A stage-up raises a column of light, a star-up drops stars into their sockets.
  const bool stage = clip == "hero_up_stage";
  // The callback owns done until the effect ends, then passes it on through nextFrame instead of
  // running it at once.
  HeroArt::playEffect(*screen_.widget("pnl_skeleton"),
                      {.name = clip,
                       .rig = stage ? "effects/levelup" : "effects/star",
                       .clip = stage ? "animation" : "star3"},
                      [this, done = std::move(done)] { screen_.nextFrame(done); });
}

Vec2 HeroHeader::effectPoint() const {
  auto* holder = screen_.widget("pnl_skeleton");
  // The middle of the figure's panel, converted from the panel's own coordinates to world ones.
  return holder->toWorld({holder->contentSize().width / 2, holder->contentSize().height / 2});
}

void HeroHeader::showTypeTip(bool show) {
  // Closing comes before the test for a hero, so that an open tip goes away even if the selection
  // is gone by then.
  if (!show) {
    FloatDetailView::closeCurrent(screen_.app());
    return;
  }
  if (!screen_.hero()) return;
  FloatDetailView::show(screen_.app(),
                        {.sender = screen_.widget("imgType"), .text = typeTipText()});
}

// The hero's type, then per main attribute the attributes it raises, in the order met.
std::string HeroHeader::typeTipText() const {
  const Hero& hero = *screen_.hero();
  const TextTables& texts = screen_.texts();
  const HeroRow* row = hero.getBasicData();
  std::string text =
      texts.listItem(TextTable::Tips, "HERO_TYPE", static_cast<size_t>(row ? row->getType() : 0)) +
      "\n";
  // Groups the conversions by source without repeats: 33 to 1, 33 to 2 and 33 to 1 again give the
  // list 1, 2 for 33.
  std::map<int, std::vector<int>> targets;
  for (const FateConversion& conversion : hero.getChangeAttribute()) {
    auto& list = targets[conversion.from];
    if (std::find(list.begin(), list.end(), conversion.to) == list.end()) {
      list.push_back(conversion.to);
    }
  }
  // The lines follow this fixed order, whatever order the conversions came in. targets[source]
  // creates an empty list where there is none, so each of the four sources gets its line.
  for (int source = 33; source <= 36; ++source) {
    std::string names;
    for (int target : targets[source]) {
      if (!names.empty()) names += "、";
      names += texts.listItem(TextTable::Tips, "HERO_ATTRIBUTE", static_cast<size_t>(target));
    }
    text += texts.formatTip("HERO_TYPE_ADD", {texts.listItem(TextTable::Tips, "HERO_ATTRIBUTE",
                                                             static_cast<size_t>(source)),
                                              names}) +
            "\n";
  }
  return text;
}

}  // namespace hm
