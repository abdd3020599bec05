/*
 * Builds a demo screen from a layout file and connects its widgets so that each control visibly
 * affects another. The constructor loads the sprite sheet if present, then the layout, then backs
 * widgets that lack pictures with plain colours, and last wires controls, list and text. The
 * wiring finds widgets by name and uses the results directly, so the layout must hold those names
 * with those types. Handlers capture raw pointers into the layout's tree, which owns the widgets.
 */
#include "engine/ui/KitDemo.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"

namespace hm {
namespace {

constexpr const char* kKitSheet = "sheets/ui.json";

// Colours that stand in for the kit's pictures while they are not baked.
constexpr Color kGold{234, 182, 74, 255};
constexpr Color kGreen{94, 163, 59, 255};
constexpr Color kRed{207, 67, 48, 255};
constexpr Color kBlue{63, 127, 198, 255};
constexpr Color kInk{58, 36, 24, 255};
constexpr Color kDimmed{163, 154, 139, 255};

// The layer takes the widget's size at the moment of the call. Its name is how the tick handler in
// wireControls finds it again.
void backWith(Widget& widget, Color color) {
  auto* layer = widget.addChild(std::make_unique<ColorLayer>(color, widget.contentSize()), -1);
  layer->setName("fallback");
}

// Colours go by the button's name in the layout; any name not listed gets gold. Dimmed buttons
// never reach this, as the caller picks their colour itself.
Color fallbackFor(const std::string& name) {
  if (name == "btnGreen") return kGreen;
  if (name == "btnDisabled") return kRed;
  if (name == "btnGet") return kBlue;
  return kGold;
}

}  // namespace

KitDemo::KitDemo() {
  setName("KitDemo");
  Director& director = Director::instance();
  // The sheet is optional, and it is loaded before the layout that may name its frames.
  if (director.paths().exists(kKitSheet)) director.textures().loadSheet(kKitSheet);
  auto loaded = LayoutLoader::shared().load(kLayout);
  if (!loaded) {
    logError("kitdemo", loaded.error());
    // Without a layout nothing is wired, since the steps below all go through layout_.
    return;
  }
  layout_ = addChild(std::move(*loaded));
  // Runs before wireList, so the row template is cloned with its fallback colours already in
  // place.
  useKitOrFallbacks();
  wireControls();
  wireList();
  wireText();
}

KitDemo::~KitDemo() = default;

// Buttons and boxes without pictures get plain colours behind them, so that the demo shows
// every widget before the kit is baked.
void KitDemo::useKitOrFallbacks() {
  std::vector<Node*> pending{layout_};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    // Children are queued before backWith adds a layer, so the list does not change while it is
    // walked and the new layers are not visited themselves.
    for (const auto& child : node->children()) pending.push_back(child.get());
    if (auto* button = dynamic_cast<Button*>(node); button && button->normalPicture().empty()) {
      backWith(*button, button->dimmed() ? kDimmed : fallbackFor(button->name()));
    } else if (auto* box = dynamic_cast<CheckBox*>(node); box && box->boxPicture().empty()) {
      backWith(*box, kInk);
    }
  }
}

void KitDemo::wireControls() {
  auto* taps = layout_->find<Text>("lblTaps");
  // All three buttons share the taps_ counter, the dimmed one included, which shows that dimming
  // does not stop taps.
  for (const char* name : {"btnGold", "btnGreen", "btnDimmed"}) {
    layout_->find<Button>(name)->onTap(
        [this, taps] { taps->setText(formatText("点击 %d 次", {++taps_})); });
  }
  auto* music = layout_->find<CheckBox>("chkMusic");
  // The layer is looked up on each change because it exists only when the box had no picture; with
  // a picture this does nothing. It starts in kInk, the unticked colour.
  auto showTick = [music](bool on) {
    if (Node* fallback = music->child("fallback")) fallback->setColor(on ? kGreen : kInk);
  };
  music->onChanged(showTick);
  auto* amount = layout_->find<Text>("lblAmount");
  auto* stepper = layout_->find<Stepper>("stpAmount");
  stepper->onChanged([amount](int value) { amount->setText(std::to_string(value)); });
  auto* volume = layout_->find<Slider>("sldVolume");
  auto* exp = layout_->find<ProgressBar>("pbExp");
  volume->onChanged([exp](float value) { exp->setPercent(value); });
}

void KitDemo::wireList() {
  auto* table = layout_->find<TableView>("tvHeroes");
  auto* selected = layout_->find<Text>("lblSelected");
  // The template is a detached copy kept in rowTemplate_, so the row in the layout stays as it
  // was. Its layout parameters are cleared so that each clone sits at the cell's origin.
  rowTemplate_ = layout_->find<Panel>("pnlRow")->cloneWidget();
  rowTemplate_->setVisible(true);
  rowTemplate_->setPosition(0, 0);
  rowTemplate_->clearLayoutParams();
  table->setSource({
      .count = [] { return kHeroes; },
      .cellSize =
          [this](size_t) {
            // The extra 6 points are the gap between rows.
            const Size row = rowTemplate_->contentSize();
            return Size{row.width, row.height + 6};
          },
      .makeCell = [this](TableCell& cell) { cell.addChild(rowTemplate_->cloneWidget()); },
      .fillCell =
          [selected](TableCell& cell, size_t i) {
            // The first child is the clone that makeCell put there. Everything that depends on i
            // is set here, the tap handler too, so filling a cell again for another row leaves
            // nothing of the old one.
            auto* row = dynamic_cast<Widget*>(cell.children().front().get());
            row->find<Text>("lblName")->setText(formatText("英雄 %d", {static_cast<int>(i + 1)}));
            // Levels run from 1 to 60 and start over: row 59 shows 60 and row 60 shows 1.
            row->find<Text>("lblLevel")
                ->setText(formatText("等级 %d", {static_cast<int>(i % 60 + 1)}));
            row->find<Button>("btnGet")->onTap([selected, i] {
              selected->setText(formatText("招募了第 %d 名", {static_cast<int>(i + 1)}));
            });
          },
  });
  // The index counts from zero, and the label from one.
  table->onCellTouched([selected](TableCell& cell) {
    selected->setText(formatText("选中第 %d 行", {static_cast<int>(cell.index() + 1)}));
  });
  table->onCellPressed([](TableCell& cell, bool down) {
    auto* row = dynamic_cast<Panel*>(cell.children().front().get());
    if (row) row->setColor(down ? Color{255, 236, 190, 255} : Color::white());
  });
  // Comes last, once the source and both handlers are in place.
  table->reload(false);
}

void KitDemo::wireText() {
  auto* rules = layout_->find<ScrollView>("svRules");
  auto* page = rules->content().add<RichText>();
  page->setAnchor({0, 0});
  page->setDefaults({.size = 16, .color = kInk});
  page->setLineSpacing(6);
  page->setTabWidth(24);
  // The page starts at x 0, so this leaves 8 points free at the right. The width must be fixed
  // before measure() below, as the height depends on where the lines wrap.
  page->setFixedWidth(rules->contentSize().width - 8);
  page->addText({.text = "每日挑战", .color = Color{140, 40, 20, 255}, .size = 20});
  page->addBreak();
  page->addText({.text = "每天零点重置挑战次数。击败首领可获得"});
  page->addText({.text = " 500 ", .color = Color{184, 122, 38, 255}});
  page->addText({.text = "金币，排名越高奖励越多。\n"});
  page->addText({.text = "1.\t每位英雄每天只能出战一次；\n2.\t战斗失败不消耗次数；\n"});
  page->addText({.text = "3.\tVIP 等级越高，可购买的额外次数越多。\n"});
  page->addText({.text = "提示：", .color = Color{63, 127, 198, 255}});
  page->addText({.text = "Brave heroes gather at the castle gate before dawn."});
  const Size size = page->measure();
  rules->setInnerSize({rules->contentSize().width, size.height});
  // With y up and the anchor at the lower left, this puts the text's top at the top of the inner
  // area. The inner height is read back, so shorter text still starts at the top should the view
  // keep a larger one.
  page->setPosition(0, rules->innerSize().height - size.height);
  rules->scrollToTop();

  auto* pages = layout_->find<PageView>("pvPages");
  pages->setClipping(true);
  auto* pageLabel = layout_->find<Text>("lblPage");
  const char* looks[] = {"images/ui/panel_wood.png", "images/ui/inset_dark.png",
                         "images/ui/panel_wood.png"};
  for (int i = 0; i < 3; ++i) {
    auto panel = std::make_unique<Panel>();
    panel->setBackgroundPicture(looks[i]);
    // The panel owns the title, so the pointer is used only to style it, before the panel moves
    // into the page view.
    auto* title = panel->add<Text>(formatText("第 %d 页", {i + 1}), 24, "Title");
    title->setTextColor({255, 240, 176, 255});
    title->setOutline({58, 36, 24, 255}, 2);
    title->setLayoutParams({.centerX = 0, .centerY = 0});
    pages->addPage(std::move(panel));
  }
  pages->onPageChanged([pageLabel](size_t index) {
    pageLabel->setText(formatText("第 %d 页", {static_cast<int>(index + 1)}));
  });

  auto* cooldown = layout_->find<ProgressBar>("pbCooldown");
  cooldown->onUpdate([cooldown](double) {
    // The step is fixed per call and ignores the time passed in. From 0 the bar wraps on the 200th
    // call, going from 99.5 back to 0 without showing 100.
    const float next = cooldown->percent() + 0.5f;
    cooldown->setPercent(next >= 100 ? 0 : next);
  });

  auto* icon = layout_->find<ImageView>("imgFrame");
  holdToShow(
      *icon,
      [this, icon] {
        // The tip is a child of the demo, not of the icon, and sits at order 100 above its
        // siblings. It is filled before showBeside places it.
        auto* tip = addChild(std::make_unique<Tooltip>(), 100);
        tip->setName("demoTip");
        tip->setBackgroundPicture("images/ui/panel_wood.png");
        tip->setText("紫色品质的宝物：按住时显示说明，松开后消失。");
        tip->showBeside(*icon);
      },
      [this] {
        // Looked up by name rather than captured, so a release with no tip on screen does nothing.
        if (Node* tip = child("demoTip")) tip->removeFromParent();
      });
}

}  // namespace hm
