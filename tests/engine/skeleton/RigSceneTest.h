#pragma once
// What the tests that draw rigs share: an offscreen scene on their search roots, and the
// shared rig library emptied on both sides of each test, so that every test reads its rigs
// afresh from its own roots.
#include "base/Lifetime.h"
#include "engine/skeleton/RigLibrary.h"
#include "support/OffscreenScene.h"

namespace hm {

class RigSceneTest : public test::OffscreenScene {
 protected:
  RigSceneTest() { RigLibrary::shared().clear(); }
  void TearDown() override {
    OffscreenScene::TearDown();
    RigLibrary::shared().clear();
  }

  Lifetime owner_;
};

}  // namespace hm
