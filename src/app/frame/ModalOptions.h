#pragma once
// How a screen is shown: as a new scene (with an optional transition) or as a modal layer
// over the running scene, with its background, drawing order, cache and parent.
#include <cstdint>
#include <optional>

#include "engine/Director.h"
#include "engine/Geometry.h"

namespace hm {

class ViewBase;

// The full-screen background of a modal layer: alpha, whether it is filled, and its colour.
struct Backdrop {
  uint8_t alpha = 230;
  bool solid = true;
  Color color = Color::black();
};

inline constexpr Backdrop kDarkBackdrop{230, true, Color::black()};       // dialogs
inline constexpr Backdrop kTransparentBackdrop{0, true, Color::black()};  // tips, loading layer
inline constexpr Backdrop kNoBackdrop{0, false, Color::black()};          // tooltips, reveals
inline constexpr Backdrop kOpaqueBackdrop{255, true, Color::black()};     // loading screens

struct ModalOptions {
  Backdrop opacity = kDarkBackdrop;
  std::optional<int> zorder;
  // Reuse the open screen of that name instead of creating another.
  bool cache = false;
  // The screen that opened this one; told when it opens and closes.
  ViewBase* parent = nullptr;
  // Fill the screen on the next frame, behind an opaque loading layer (heavy screens).
  bool deferred = false;
};

struct SceneOptions {
  SceneTransition transition = SceneTransition::None;
  double seconds = 0.3;
};

}  // namespace hm
