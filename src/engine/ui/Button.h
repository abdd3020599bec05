#pragma once
// A button: pictures for its normal, pressed and disabled looks, a title, and two separate
// switches: enabled (takes touches) and dimmed (looks disabled). A disabled button is also
// dimmed; a dimmed one may still be pressed, so that it can explain why it is unavailable.
// Selected buttons (the chosen tab) keep their pressed look.
//
//   auto* buy = layout->find<Button>("btnBuy");
//   buy->setTitle(texts.ui("ShopView", "btnBuy"));
//   buy->setDimmed(role.gold() < price);
//   buy->onTap([this] { buy(); });
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace hm {

class Button : public Widget {
 public:
  Button();
  explicit Button(std::string_view normal, std::string_view pressed = {},
                  std::string_view disabled = {});
  ~Button() override;

  // Empty names leave that look to the normal picture (darkened when pressed, greyed when
  // dimmed). Without stretching the button takes the normal picture's size.
  void setPictures(std::string_view normal, std::string_view pressed = {},
                   std::string_view disabled = {});
  const Picture& normalPicture() const { return normal_; }
  void setStretch(bool stretch);
  void setInsets(Insets insets);

  void setTitle(std::string title);
  const std::string& title() const { return title_->text(); }
  void setTitleStyle(const TextStyle& style);
  const TextStyle& titleStyle() const { return title_->style(); }
  void setTitleColor(Color color);
  void setTitleFontSize(float size);
  // Moves the title from the button's centre (points).
  void setTitleOffset(Vec2 offset);
  // Where the title stands, in the button's own points (it may lie outside the button, as a
  // caption under an icon does); empty without a title.
  Rect titleBounds() const;

  void setEnabled(bool enabled) override;
  void setDimmed(bool dimmed);
  bool dimmed() const { return dimmed_; }
  void setSelected(bool selected);
  bool selected() const { return selected_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  const Picture& currentPicture(Color& tint) const;
  void fitToPicture();

  Picture normal_;
  Picture pressed_;
  Picture disabled_;
  mutable Picture greyNormal_;  // made on first use
  std::unique_ptr<Label> title_;
  Vec2 titleOffset_;
  bool stretch_ = false;
  bool dimmed_ = false;
  bool selected_ = false;
};

}  // namespace hm
