#pragma once
// A rule page: a scrolled rich text in white on dark wood, opened at its first line, and a
// close button. The boss, hall, society and monthly sign-in screens open it with their pages.
//
//   app().showModal<DescView>({.detail = tables.rulePages().page(RulePageKind::Society).detail});
#include <memory>

#include "app/frame/ViewBase.h"
#include "tables/content/RichSegments.h"

namespace hm {

class ScrollView;

class DescView : public ViewBase {
 public:
  static constexpr const char* kClass = "DescView";
  static constexpr float kTextSize = 16;
  static constexpr float kLineSpacing = 10;

  struct Params {
    RichSegments detail;
  };

  using ViewBase::update;
  void onCreate() override;
  void update(const Params& params);
  // The scrolled page, as wide as `lblPanel`, scrolled to its top.
  std::unique_ptr<ScrollView> createDetailView(const RichSegments& detail);
};

}  // namespace hm
