#pragma once
// The base of the region map's event dialogs (a box, a mine, a gold dig, a fight met on the
// way): the map service and region they act for, the point or encounter they show, the
// figure of the event, and the ending that plays the result on the figure, closes the dialog
// and shows what it paid. The region map hands each its own map service, so that the scene
// hears the replies too.
//
//   app().showModal<MapBoxView>({.proxy = proxy_, .info = point, .catalog = 1}, {.parent = this});
#include <memory>
#include <string>
#include <string_view>

#include "app/frame/ViewBase.h"

namespace hm {

class MapProxy;
class ImageView;

// The result animation of an event dialog: a rig, its clip, and whether it takes the place of
// the event's figure.
struct MapEventResult {
  std::string rig;
  std::string clip;
  bool replaces = false;
  float scale = 1;  // the figure's own, when it takes its place
};

class MapEventDialog : public ViewBase {
 public:
  struct Params {
    std::shared_ptr<MapProxy> proxy;  // the dialog keeps the first one it is given
    Value info;
    int catalog = 0;
  };
  static constexpr double kResultSeconds = 0.6;

  using ViewBase::update;

  void update(const Params& params);
  const Value& info() const { return info_; }
  bool finishing() const { return finishing_; }

 protected:
  // Fills the widgets from `info`.
  virtual void fill() = 0;
  // Subscribes to the replies of the dialog's commands, once.
  virtual void listenTo(const std::shared_ptr<MapProxy>& proxy) = 0;
  // Shows the event's picture in `pnl_skeleton`, centred.
  ImageView* showFigure(std::string_view picture);
  // The rigged figure of the event standing in the dialog's figure panel, looping `clip`;
  // false (drawing nothing) when the rig does not exist. With `underTitle`, a figure too tall
  // for the room below the title ribbon shrinks to it.
  bool showRig(const std::string& rig, std::string_view clip, float scale = 1,
               bool underTitle = false);
  // Plays the result; then closes and shows the gains of `reply`, or the tip. With a
  // `result` rig that exists, its `clip` plays once (over the figure, or in its place when
  // `replaces`) and the dialog closes on the frame after it ends; otherwise the figure jumps.
  using Result = MapEventResult;
  void finish(const Value& reply, const std::string& tip = {}, const Result& result = {});

  MapProxy& proxy() const { return *proxy_; }
  int catalog() const { return catalog_; }

 private:
  std::shared_ptr<MapProxy> proxy_;
  Value info_;
  int catalog_ = 0;
  Node* figure_ = nullptr;
  bool finishing_ = false;
};

}  // namespace hm
