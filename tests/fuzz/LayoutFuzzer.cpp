// Feeds arbitrary text to the layout reader, on an offscreen Director with the game's shared
// styles. Whatever it accepts is put on a scene and drawn once.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Log.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader reports mistakes inside a file in the log; they are expected here.
  hm::setLogSink([](hm::LogLevel, std::string_view, std::string_view) {});
  hm::Director::create({.width = 480, .height = 320, .offscreen = true});
  hm::Director::instance().paths().setRoots({HM_FUZZ_RES_DIR});
  hm::LayoutLoader::shared().reload();
  hm::Director::instance().replaceScene(std::make_unique<hm::Scene>());
  hm::Director::instance().step();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  auto root = hm::LayoutLoader::shared().loadXml(xml, "fuzz");
  if (!root.ok()) return 0;
  hm::Scene* scene = hm::Director::instance().scene();
  if (!scene) return 0;
  hm::Node* shown = scene->addChild(std::move(*root));
  hm::Director::instance().step();
  shown->removeFromParent();
  hm::Director::instance().step();
  return 0;
}
