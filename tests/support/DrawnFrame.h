#pragma once
// The screen as the next frame draws it, for the tests that look at its pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Director.h"

namespace hm::test {

struct DrawnFrame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row from the top
};

// Draws one more frame, changed or not, and reads it back.
inline DrawnFrame drawNextFrame() {
  Director& director = Director::instance();
  director.forceRedraw();
  director.step();
  DrawnFrame frame;
  SDL_GetRendererOutputSize(director.sdlRenderer(), &frame.width, &frame.height);
  frame.argb.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
  EXPECT_EQ(SDL_RenderReadPixels(director.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 frame.argb.data(), frame.width * 4),
            0);
  return frame;
}

}  // namespace hm::test
