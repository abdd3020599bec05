#pragma once
// Registers a table-driven activity panel once per row of its `kSpecs`: each row's class name
// is a panel of its own to the activity list, built with that row.
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "app/frame/ClassRegistry.h"

namespace hm {

template <class Panel>
class PanelRegistry {
 public:
  // Call after the definition of `kSpecs`, where its size is known.
  static bool addAll() { return add(std::make_index_sequence<std::size(Panel::kSpecs)>()); }

 private:
  template <size_t I>
  static std::unique_ptr<ViewBase> make() {
    return std::make_unique<Panel>(Panel::kSpecs[I]);
  }
  template <size_t... I>
  static bool add(std::index_sequence<I...>) {
    return (ScreenRegistry::add(Panel::kSpecs[I].kClass, &make<I>) && ...);
  }
};

}  // namespace hm
