#pragma once
// A one-line text entry: tap to type, with the platform's input method for Chinese (the text
// being composed shows underlined until it is committed), paste from the clipboard, a
// placeholder in its own colour while empty, masked password entry, a length limit counted
// in characters, alignment (centred fields for names and codes), and events for each change
// and for the Enter key. Tapping elsewhere ends the typing.
#include <functional>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace hm {

class TextField : public Widget, public TextInputClient {
 public:
  TextField();
  ~TextField() override;

  // Set from code: cut to the length limit, no change event.
  void setText(std::string text);
  const std::string& text() const { return text_; }
  void setPlaceholder(std::string placeholder);
  const std::string& placeholder() const { return placeholder_->text(); }
  void setPlaceholderColor(Color color);
  void setPassword(bool password);
  bool password() const { return password_; }
  // In characters (code points); 0 for no limit.
  void setMaxLength(size_t characters);
  size_t maxLength() const { return maxLength_; }
  void setTextStyle(const TextStyle& style);
  const TextStyle& textStyle() const { return shown_->style(); }
  void setAlign(TextAlign align);

  void focus();
  void blur();
  bool focused() const { return focused_; }
  // Inserts the clipboard's text as if typed.
  void paste();

  void onChanged(std::function<void(const std::string&)> fn) { changedFn_ = std::move(fn); }
  void onSubmit(std::function<void(const std::string&)> fn) { submitFn_ = std::move(fn); }

  // ---- TextInputClient ----
  void insertText(const std::string& utf8) override;
  void setComposition(const std::string& utf8, int cursor) override;
  void deleteBackward() override;
  void submit() override;
  Rect inputArea() const override { return worldBounds(); }
  const std::string& composition() const { return composition_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  void onEnter() override;
  void onExit() override;

 protected:
  void touchEnded(const Touch& touch) override;
  void enabledChanged() override;
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  void refresh();
  void changed();
  void watchForTapsElsewhere();

  std::string text_;
  std::string composition_;
  std::unique_ptr<Label> shown_;
  std::unique_ptr<Label> composing_;
  std::unique_ptr<Label> placeholder_;
  bool password_ = false;
  size_t maxLength_ = 0;
  TextAlign align_ = TextAlign::Left;
  bool focused_ = false;
  bool caretOn_ = false;
  TimerId blink_ = 0;
  Node* blurCatcher_ = nullptr;
  LifetimeWatch catcherAlive_;
  std::function<void(const std::string&)> changedFn_;
  std::function<void(const std::string&)> submitFn_;
};

}  // namespace hm
