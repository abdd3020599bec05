// The attributes of the standard widgets in layouts. Each configure reads what its widget
// understands; the common attributes (name, place, size, margins, touch) are read after it
// by the loader.
#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace hm {
namespace {

// "size" or, with a prefix, "titleSize".
std::string key(std::string_view prefix, std::string_view name) {
  // Without a prefix the name is used as it stands. Otherwise its first letter is raised to join
  // the two in camel case, so the name must not be empty: name[0] is read unchecked. The cast to
  // unsigned char is needed because toupper is undefined for negative char values.
  if (prefix.empty()) return std::string(name);
  std::string k(prefix);
  k += static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  k += name.substr(1);
  return k;
}

// Starts from the style handed in and replaces just the fields whose attributes are present, so a
// widget's current style serves as the default. The result is a copy, which the caller has to set
// on the widget. With the prefix "title", the same code reads "titleFont", "titleSize",
// "titleOutlineColor" and so on.
TextStyle readTextStyle(LayoutAttributes& a, TextStyle style, std::string_view prefix = {}) {
  if (auto v = a.text(key(prefix, "font"))) style.font = *v;
  // Read after the font because it overrides it: font="Plain" bold="true" ends as "Bold". A font
  // whose name contains "Title" is kept, and bold="false" changes nothing.
  if (auto v = a.boolean(key(prefix, "bold"));
      v && *v && style.font.find("Title") == std::string::npos) {
    style.font = "Bold";
  }
  if (auto v = a.number(key(prefix, "size"))) style.size = *v;
  if (auto v = a.color(key(prefix, "color"))) style.color = *v;
  if (auto v = a.number(key(prefix, "outline"))) style.outline = *v;
  if (auto v = a.color(key(prefix, "outlineColor"))) style.outlineColor = *v;
  if (auto v = a.pair(key(prefix, "shadow"))) style.shadowOffset = *v;
  if (auto v = a.color(key(prefix, "shadowColor"))) style.shadowColor = *v;
  if (auto v = a.number(key(prefix, "lineSpacing"))) style.lineSpacing = *v;
  return style;
}

void configurePanel(Panel& panel, LayoutAttributes& a) {
  if (auto c = a.color("color")) panel.setBackgroundColor(*c);
  // Applied after the colour so that it replaces the colour's own alpha. With no colour set at all
  // it falls back to black, so alpha="128" alone gives a half-transparent black dimmer. The clamp
  // comes before the narrowing, since 300 would otherwise wrap to 44.
  if (auto alpha = a.integer("alpha")) {
    Color c = panel.backgroundColor().value_or(Color::black());
    c.a = static_cast<uint8_t>(std::clamp(*alpha, 0, 255));
    panel.setBackgroundColor(c);
  }
  // Insets travel with the picture and are ignored when no image is named. A panel that has no
  // size at this point takes the picture's.
  if (auto picture = a.text("image")) panel.setBackgroundPicture(*picture, a.insets("insets"));
  if (auto clip = a.boolean("clip")) panel.setClipping(*clip);
}

void configureImage(ImageView& image, LayoutAttributes& a) {
  // Either dimension is enough to turn stretching on, and it is turned on before the picture is
  // set. The size itself is not read here.
  if (a.has("width") || a.has("height")) image.setStretch(true);
  if (auto picture = a.text("image")) image.setPicture(*picture);
  if (auto insets = a.insets("insets")) image.setInsets(*insets);
  if (auto grey = a.boolean("grey")) image.setGrey(*grey);
  const bool flipX = a.boolean("flipX").value_or(false);
  const bool flipY = a.boolean("flipY").value_or(false);
  // Both axes go in one call, with an absent one counted as false. When neither is true the call
  // is skipped and the image's present flip stays.
  if (flipX || flipY) image.setFlip(flipX, flipY);
}

// The order matters: style and text go in before the size, because a box with just a fixed height
// borrows its width from the text's content size.
void configureText(Text& text, LayoutAttributes& a) {
  text.setStyle(readTextStyle(a, text.style()));
  auto align = a.choice<TextAlign>(
      "align",
      {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
  auto valign = a.choice<VerticalAlign>("valign", {{"top", VerticalAlign::Top},
                                                   {"middle", VerticalAlign::Middle},
                                                   {"bottom", VerticalAlign::Bottom}});
  // Both alignments are set together, so giving one resets the other to its default: valign="top"
  // alone also means left. With neither given, the alignment the text already has is kept.
  if (align || valign) {
    text.setAlign(align.value_or(TextAlign::Left), valign.value_or(VerticalAlign::Middle));
  }
  if (auto v = a.text("text")) text.setText(*v);
  auto width = a.length("width");
  auto height = a.length("height");
  // Percentages can't be turned into points here, so they are stored in the layout parameters,
  // starting from the present ones to keep their other fields. Fixed lengths are applied directly
  // below. The two can mix: a percentage width with height="40" stores the percentage and also
  // sets a box 40 high.
  LayoutParams params = text.layoutParams();
  if (width && width->percent) params.widthPercent = width->value;
  if (height && height->percent) params.heightPercent = height->value;
  if (!params.empty()) text.setLayoutParams(params);
  const bool fixedWidth = width && !width->percent;
  const bool fixedHeight = height && !height->percent;
  // Two fixed sides make a box, a fixed height alone makes a box of the content's width, and a
  // fixed width alone just sets where lines wrap.
  if (fixedWidth && fixedHeight) {
    text.setBox({width->value, height->value});
  } else if (fixedHeight) {
    text.setBox({text.contentSize().width, height->value});  // the width comes from margins
  } else if (fixedWidth) {
    text.setWrapWidth(width->value);
  }
  // Read last, so it wins over a wrap width taken from "width".
  if (auto wrap = a.number("wrap")) text.setWrapWidth(*wrap);
}

void configureButton(Button& button, LayoutAttributes& a) {
  if (a.has("width") || a.has("height")) button.setStretch(true);
  const std::string normal = a.text("normal").value_or("");
  const std::string pressed = a.text("pressed").value_or("");
  const std::string disabled = a.text("disabled").value_or("");
  // The normal picture decides: without it, "pressed" and "disabled" have no effect. A missing
  // pressed or disabled picture is passed as an empty name.
  if (!normal.empty()) button.setPictures(normal, pressed, disabled);
  if (auto insets = a.insets("insets")) button.setInsets(*insets);
  // The title's attributes carry the prefix, so a plain "size" or "color" does not reach the
  // title.
  button.setTitleStyle(readTextStyle(a, button.titleStyle(), "title"));
  if (auto v = a.text("title")) button.setTitle(*v);
  if (auto v = a.pair("titleOffset")) button.setTitleOffset(*v);
  if (auto v = a.boolean("dimmed")) button.setDimmed(*v);
  if (auto v = a.boolean("selected")) button.setSelected(*v);
}

void configureCheckBox(CheckBox& box, LayoutAttributes& a) {
  const std::string picture = a.text("box").value_or("");
  const std::string tick = a.text("tick").value_or("");
  const std::string disabled = a.text("disabledBox").value_or("");
  // Either the box or the tick is enough to set the pictures, the missing ones going in as empty
  // names. "disabledBox" alone does nothing.
  if (!picture.empty() || !tick.empty()) box.setPictures(picture, tick, disabled);
  if (auto v = a.boolean("selected")) box.setSelected(*v);
}

void configureProgressBar(ProgressBar& bar, LayoutAttributes& a) {
  // Without insets the bar takes the picture's size; with them its size is left as it is.
  if (auto picture = a.text("image")) bar.setPicture(*picture, a.insets("insets"));
  if (auto v = a.color("color")) bar.setFillColor(*v);
  if (auto v = a.number("percent")) bar.setPercent(*v);
  if (auto v = a.choice<BarDirection>("direction", {{"leftToRight", BarDirection::LeftToRight},
                                                    {"rightToLeft", BarDirection::RightToLeft},
                                                    {"radial", BarDirection::Radial}})) {
    bar.setDirection(*v);
  }
}

void configureTextField(TextField& field, LayoutAttributes& a) {
  field.setTextStyle(readTextStyle(a, field.textStyle()));
  if (auto v = a.color("placeholderColor")) field.setPlaceholderColor(*v);
  if (auto v = a.text("placeholder")) field.setPlaceholder(*v);
  if (auto v = a.boolean("password")) field.setPassword(*v);
  // Negative limits become 0 before the cast, since -1 as a size_t would be an enormous limit.
  if (auto v = a.integer("maxLength")) field.setMaxLength(static_cast<size_t>(std::max(0, *v)));
  if (auto v = a.choice<TextAlign>("align", {{"left", TextAlign::Left},
                                             {"center", TextAlign::Center},
                                             {"right", TextAlign::Right}})) {
    field.setAlign(*v);
  }
  // The initial text goes in after the length limit and the password mode are set.
  if (auto v = a.text("text")) field.setText(*v);
}

// Reads its own short list of style attributes instead of calling readTextStyle, so bold, outline
// and shadow have no effect here, and line spacing belongs to the widget and not to the style.
// Defaults, width and spacing are set before the text is added, and measure comes last to take
// them all in.
void configureRichText(RichText& rich, LayoutAttributes& a) {
  TextStyle style = rich.defaults();
  if (auto v = a.text("font")) style.font = *v;
  if (auto v = a.number("size")) style.size = *v;
  if (auto v = a.color("color")) style.color = *v;
  rich.setDefaults(style);
  if (auto v = a.number("width")) rich.setFixedWidth(*v);
  if (auto v = a.number("lineSpacing")) rich.setLineSpacing(*v);
  if (auto v = a.choice<TextAlign>("align", {{"left", TextAlign::Left},
                                             {"center", TextAlign::Center},
                                             {"right", TextAlign::Right}})) {
    rich.setAlign(*v);
  }
  if (auto v = a.text("text")) rich.addText({.text = *v});
  rich.measure();
}

void configureSlider(Slider& slider, LayoutAttributes& a) {
  const std::string track = a.text("track").value_or("");
  const std::string fill = a.text("fill").value_or("");
  const std::string thumb = a.text("thumb").value_or("");
  if (!track.empty() || !fill.empty() || !thumb.empty()) slider.setPictures(track, fill, thumb);
  // Set before the range, because setRange fits the current value again.
  if (auto v = a.number("step")) slider.setStep(*v);
  // A bound left out keeps the slider's present one, so a layout may give just "max". The range
  // must be in place before "value" is set: value="50" with max="100" would otherwise be fitted
  // into the old range.
  const float low = a.number("min").value_or(slider.minimum());
  const float high = a.number("max").value_or(slider.maximum());
  slider.setRange(low, high);
  if (auto v = a.number("value")) slider.setValue(*v);
}

void configureStepper(Stepper& stepper, LayoutAttributes& a) {
  const std::string minus = a.text("minus").value_or("");
  const std::string plus = a.text("plus").value_or("");
  if (!minus.empty() || !plus.empty()) stepper.setPictures(minus, plus);
  if (auto v = a.integer("step")) stepper.setStep(*v);
  // Same order as the slider: step, range, then value. Bounds given the wrong way round are
  // swapped by setRange, so min="10" max="1" becomes 1..10.
  stepper.setRange(a.integer("min").value_or(stepper.minimum()),
                   a.integer("max").value_or(stepper.maximum()));
  if (auto v = a.integer("value")) stepper.setValue(*v);
}

// Also called by configureTable, so an attribute added here becomes available to tables too.
void configureScroll(ScrollView& view, LayoutAttributes& a) {
  if (auto v = a.choice<ScrollDirection>("direction", {{"vertical", ScrollDirection::Vertical},
                                                       {"horizontal", ScrollDirection::Horizontal},
                                                       {"both", ScrollDirection::Both}})) {
    view.setDirection(*v);
  }
  if (auto v = a.boolean("bounce")) view.setBounce(*v);
  if (auto v = a.boolean("bar")) view.setBarVisible(*v);
  if (auto v = a.boolean("clip")) view.setClipping(*v);
  const auto width = a.number("innerWidth");
  const auto height = a.number("innerHeight");
  // One dimension is enough, and the other is passed as 0: innerHeight="800" alone sends {0, 800}.
  if (width || height) view.setInnerSize({width.value_or(0), height.value_or(0)});
}

void configureTable(TableView& table, LayoutAttributes& a) {
  configureScroll(table, a);
  if (auto v = a.integer("cellsAcross")) table.setCellsAcross(*v);
}

// Reads neither direction, bar nor inner size: PageView's constructor fixes the first two, and its
// arrange works out the inner size from the pages.
void configurePages(PageView& pages, LayoutAttributes& a) {
  if (auto v = a.boolean("bounce")) pages.setBounce(*v);
}

}  // namespace

// Binds the element names used in layouts to widget types. The second argument reads a type's
// attributes, and the optional third decides where child elements go. A new widget needs a line
// here before layouts can name it.
void registerStandardWidgets(LayoutLoader& loader) {
  loader.registerType<Widget>("Widget");
  loader.registerType<Panel>("Panel", configurePanel);
  loader.registerType<ImageView>("Image", configureImage);
  loader.registerType<Text>("Text", configureText);
  loader.registerType<Button>("Button", configureButton);
  loader.registerType<CheckBox>("CheckBox", configureCheckBox);
  loader.registerType<ProgressBar>("ProgressBar", configureProgressBar);
  loader.registerType<TextField>("TextField", configureTextField);
  loader.registerType<RichText>("RichText", configureRichText);
  loader.registerType<Slider>("Slider", configureSlider);
  loader.registerType<Stepper>("Stepper", configureStepper);
  // Children go into the scrolled content and not into the view itself, so that they move with it.
  loader.registerType<ScrollView>("ScrollView", configureScroll,
                                  [](ScrollView& view, std::unique_ptr<Widget> child) {
                                    view.content().addChild(std::move(child));
                                  });
  loader.registerType<TableView>("TableView", configureTable);
  // Children must pass through addPage, which sizes and places them and counts them as pages.
  loader.registerType<PageView>(
      "PageView", configurePages,
      [](PageView& pages, std::unique_ptr<Widget> page) { pages.addPage(std::move(page)); });
}

}  // namespace hm
