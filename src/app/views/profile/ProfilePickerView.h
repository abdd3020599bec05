#pragma once
// The base of the portrait and frame pickers: groups of choices under their titles in one
// scrolled list, laid out from the bottom up so that the first group's title sits at the
// top, a short list pushed up to the top of the view. A touch that ends on the dialog's
// layer, outside the list, closes the picker; a picker also closes when its change succeeds.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class RoleProxy;
class ScrollView;

class ProfilePickerView : public ViewBase {
 public:
  struct Params {
    std::shared_ptr<RoleProxy> proxy;  // the settings screen's role service
  };

  void update(const Params& params);
  // Opened by name, without the settings screen's service: the picker sends through its own.
  void update(const Value& data) override;
  // Lays out the list's content, starting `offset` above its bottom.
  void show(float offset);

 protected:
  // Where the members of a group go: columns, first member's place, steps across and down.
  struct Grid {
    int columns = 1;
    float x0 = 0;
    float y0 = 0;
    float dx = 0;
    float dy = 0;
  };
  struct Group {
    std::string title;
    std::string note;  // shown under the members; empty for none
    size_t members = 0;
  };

  void openLayout(std::string_view layout);
  virtual Grid grid() const = 0;
  virtual std::vector<Group> groups() const = 0;
  virtual std::unique_ptr<Widget> makeMember(size_t group, size_t member) = 0;
  virtual void listenForSuccess(RoleProxy& proxy) = 0;
  // A hidden template of the layout, copied and shown.
  std::unique_ptr<Widget> copyOf(std::string_view name);

  std::shared_ptr<RoleProxy> proxy_;

 private:
  float placeNote(Widget& content, const std::string& note, float y);
  float placeMembers(Widget& content, size_t group, size_t members, float y);
  float placeTitle(Widget& content, const std::string& title, float y);

  ScrollView* items_ = nullptr;
};

}  // namespace hm
