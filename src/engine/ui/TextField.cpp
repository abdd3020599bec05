/*
 * Edits one line of text at its end. text_ holds what is committed and composition_ what the input
 * method is still composing; refresh copies both into labels that draw places side by side. focus
 * registers the field with the Director, starts the caret's timer and lays a catcher over the
 * scene, and blur undoes all three. Typing, pasting and deleting report through changed, while the
 * setters only refresh, so setting text from code does not call the change callback.
 */
#include "engine/ui/TextField.h"

#include <SDL.h>

#include "base/Strings.h"
#include "engine/render/Renderer.h"

namespace hm {
namespace {

constexpr const char* kPasswordMark = "•";
constexpr double kBlinkSeconds = 0.5;
constexpr float kCaretWidth = 2;
constexpr Color kPlaceholderColor{150, 130, 110, 255};

// Keeps what can be shown on one line: valid characters, no line breaks or control codes.
std::string printable(std::string_view utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = nextCodePoint(utf8, pos);
    // Unicode's replacement character is dropped too, and so are tabs: "a", tab, "b" becomes "ab".
    if (cp == 0xFFFD || cp < 0x20 || cp == 0x7F) continue;
    appendUtf8(out, cp);
  }
  return out;
}

std::string masked(std::string_view text) {
  std::string out;
  // One mark per code point, not per byte: "né" takes three bytes and shows two marks.
  for (size_t n = codePointCount(text); n > 0; --n) out += kPasswordMark;
  return out;
}

// A node over the whole scene, above everything, that takes no touch but notices one that
// begins away from the field and ends the typing.
class BlurCatcher : public Node {
 public:
  explicit BlurCatcher(TextField& field) : field_(field), fieldAlive_(field.lifetime()) {
    touch().swallow = false;
    touch().wouldClaim = [](const Touch&) { return false; };
    touch().began = [this](const Touch& t) {
      // The field is held by plain reference, so the lifetime watch must be asked before it is
      // touched.
      if (fieldAlive_.alive() && !field_.hitTest(t.world)) field_.blur();
      return false;
    };
  }
  bool hitTest(Vec2) const override { return true; }

 private:
  TextField& field_;
  LifetimeWatch fieldAlive_;
};

}  // namespace

TextField::TextField()
    : shown_(std::make_unique<Label>()),
      composing_(std::make_unique<Label>()),
      placeholder_(std::make_unique<Label>()) {
  setAnchor({0.5f, 0.5f});
  setTouchEnabled(true);
  setPlaceholderColor(kPlaceholderColor);
}

TextField::~TextField() {
  // Clears the Director's pointer only if it is still this field; another field may have taken
  // over the input since.
  if (Director::exists() && Director::instance().textInput() == this) {
    Director::instance().setTextInput(nullptr);
  }
}

void TextField::setText(std::string text) {
  // Cleaned before it is cut, so dropped characters do not use up the limit. A limit of 0 means
  // none.
  text = printable(text);
  text_ = maxLength_ > 0 ? utf8Prefix(text, maxLength_) : text;
  refresh();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_->setText(std::move(placeholder));
  markDirty();
}

void TextField::setPlaceholderColor(Color color) {
  placeholder_->setTextColor(color);
  markDirty();
}

void TextField::setPassword(bool password) {
  password_ = password;
  refresh();
}

void TextField::setMaxLength(size_t characters) {
  maxLength_ = characters;
  if (maxLength_ > 0) text_ = utf8Prefix(text_, maxLength_);
  refresh();
}

void TextField::setTextStyle(const TextStyle& style) {
  // The placeholder takes over the new style but keeps its own colour.
  const Color placeholderColor = placeholder_->style().color;
  shown_->setStyle(style);
  composing_->setStyle(style);
  TextStyle hint = style;
  hint.color = placeholderColor;
  placeholder_->setStyle(hint);
  refresh();
}

void TextField::setAlign(TextAlign align) {
  align_ = align;
  markDirty();
}

void TextField::refresh() {
  // Only the label gets the marks; text_ keeps the real characters for editing and the callbacks.
  shown_->setText(password_ ? masked(text_) : text_);
  composing_->setText(composition_);
  markDirty();
}

void TextField::changed() {
  refresh();
  if (changedFn_) changedFn_(text_);
}

// ---- Focus ----

void TextField::touchEnded(const Touch& touch) {
  // Read before the base class handles the end of the touch, so the state at the moment of lifting
  // decides.
  const bool inside = pressed();
  Widget::touchEnded(touch);
  if (inside) focus();
}

void TextField::enabledChanged() {
  if (!enabled()) blur();
}

void TextField::focus() {
  // Returning when already focused keeps a second tap from starting a second caret timer.
  if (focused_ || !Director::exists() || !enabledInTree()) return;
  Director& director = Director::instance();
  if (auto* other = dynamic_cast<TextField*>(director.textInput()); other && other != this) {
    // Must precede setTextInput, which replaces the pointer by which the other field is found.
    // Without it that field would stay focused, with its caret blinking.
    other->blur();
  }
  focused_ = true;
  director.setTextInput(this);
  caretOn_ = true;
  blink_ = every(kBlinkSeconds, [this] {
    caretOn_ = !caretOn_;
    markDirty();
  });
  watchForTapsElsewhere();
  markDirty();
}

// Needs the field on a scene; a field focused before it is shown starts watching on entry.
void TextField::watchForTapsElsewhere() {
  // The catcher belongs to the scene and can be destroyed with it, so the pointer counts only
  // while its watch says it is alive.
  if (blurCatcher_ && catcherAlive_.alive()) return;
  Scene* scene = Director::instance().scene();
  if (!scene || !running()) return;
  blurCatcher_ = scene->addChild(std::make_unique<BlurCatcher>(*this), 1 << 30);
  catcherAlive_ = LifetimeWatch(blurCatcher_->lifetime());
}

void TextField::onEnter() {
  Widget::onEnter();
  if (focused_) watchForTapsElsewhere();
}

void TextField::blur() {
  if (!focused_) return;
  // Cleared first, so that a nested call to blur returns at once.
  focused_ = false;
  // Unfinished input is discarded, not committed.
  composition_.clear();
  if (blink_) cancelTimer(blink_);
  blink_ = 0;
  if (blurCatcher_ && catcherAlive_.alive()) blurCatcher_->removeFromParent();
  blurCatcher_ = nullptr;
  if (Director::exists() && Director::instance().textInput() == this) {
    Director::instance().setTextInput(nullptr);
  }
  refresh();
}

void TextField::onExit() {
  // Leaving the scene ends the typing, so neither the caret timer nor the Director's pointer
  // outlasts the field's stay there.
  blur();
  Widget::onExit();
}

void TextField::paste() {
  if (!SDL_HasClipboardText()) return;
  if (char* clip = SDL_GetClipboardText()) {
    // Goes the way of typed text, so line breaks are dropped and the length limit holds.
    insertText(clip);
    // SDL hands over a copy that the caller must free; insertText has made its own string from it
    // by then.
    SDL_free(clip);
  }
}

// ---- Input ----

void TextField::insertText(const std::string& utf8) {
  composition_.clear();  // the input method committed what it composed
  std::string add = printable(utf8);
  if (maxLength_ > 0) {
    const size_t have = codePointCount(text_);
    // With a limit of 10 and 8 characters present, 5 new ones are cut to 2. The comparison comes
    // first because the unsigned difference would wrap if the text were longer than the limit.
    add = have >= maxLength_ ? std::string() : utf8Prefix(add, maxLength_ - have);
  }
  // Nothing was added, but the composition was cleared and its label has to follow. The change
  // callback is not called.
  if (add.empty()) return refresh();
  text_ += add;
  changed();
}

void TextField::setComposition(const std::string& utf8, int) {
  composition_ = printable(utf8);
  refresh();
}

void TextField::deleteBackward() {
  if (!composition_.empty() || text_.empty()) return;  // the input method edits its own text
  // UTF-8 characters vary in length, so the walk from the start finds where the last one begins:
  // in "aé" that is byte 1, and both bytes of "é" go. A sign built from several code points loses
  // one per call.
  size_t pos = 0;
  size_t last = 0;
  while (pos < text_.size()) {
    last = pos;
    nextCodePoint(text_, pos);
  }
  text_.erase(last);
  changed();
}

void TextField::submit() {
  if (!composition_.empty()) return;  // Enter commits the composition first
  // The callback gets a copy, so it may change the field's text meanwhile. It runs after blur, so
  // it can also move the focus without having it undone.
  const std::string text = text_;
  blur();
  if (submitFn_) submitFn_(text);
}

// ---- Drawing ----

void TextField::draw(Renderer& renderer, const DrawState& state) {
  const Size box = contentSize();
  const bool empty = text_.empty() && composition_.empty();
  const Size textSize = shown_->contentSize();
  const Size composeSize = composition_.empty() ? Size{} : composing_->contentSize();
  const float width =
      empty ? placeholder_->contentSize().width : textSize.width + composeSize.width;
  // Room is kept for the caret behind the last character. In a box of 200, a text of 250 starts at
  // -52 and ends at 198, and the caret fills the last 2.
  const float room = box.width - kCaretWidth;
  float x = align_ == TextAlign::Center  ? (room - width) / 2
            : align_ == TextAlign::Right ? room - width
                                         : 0;
  if (width > room) x = room - width;  // a long entry shows its end, where the typing is
  // A long entry begins left of the box, so whatever sticks out has to be cut off.
  renderer.pushClip(state.world.applyToRect(localBounds()));
  auto drawAt = [&](Label& label, float at) {
    const float y = (box.height - label.contentSize().height) / 2;
    label.draw(renderer, {state.world * Affine::translation(at, y), state.color});
  };
  if (empty) {
    drawAt(*placeholder_, x);
  } else {
    drawAt(*shown_, x);
    if (!composition_.empty()) {
      drawAt(*composing_, x + textSize.width);
      const float y = (box.height - composeSize.height) / 2;
      renderer.fillRect({x + textSize.width, y, composeSize.width, 1}, state.world,
                        composing_->style().color);
    }
  }
  if (focused_ && caretOn_) {
    // In an empty field the caret stands at the placeholder's start, not behind it, and never left
    // of the box when a long placeholder does.
    const float caretX = empty ? std::max(0.f, x) : x + width;
    const float height = shown_->style().size * 1.2f;
    renderer.fillRect({caretX, (box.height - height) / 2, kCaretWidth, height}, state.world,
                      shown_->style().color);
  }
  renderer.popClip();
}

std::unique_ptr<Node> TextField::cloneSelf() const {
  auto copy = std::make_unique<TextField>();
  copyWidgetStateTo(*copy);
  copy->setTextStyle(shown_->style());
  copy->setPlaceholderColor(placeholder_->style().color);
  copy->setPlaceholder(placeholder_->text());
  copy->password_ = password_;
  copy->maxLength_ = maxLength_;
  copy->align_ = align_;
  // Comes after the password flag and the limit, so the label is built with them. Focus,
  // composition and callbacks are not carried over.
  copy->setText(text_);
  return copy;
}

}  // namespace hm
