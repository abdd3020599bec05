#pragma once
// Screens and services are found by class name, as the tutorial script, the activity list
// and the services that open screens name them. Each class registers itself once, in its own
// source file, so that adding a screen touches no shared list:
//
//   HM_REGISTER_SCREEN(LoginView);      // in LoginView.cpp
//   HM_REGISTER_SERVICE(AccountProxy);  // in AccountProxy.cpp
//
// The registry is fixed when the program starts; a name from a server or a data row can only
// pick one of the classes compiled in, never load anything.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

class ProxyBase;
class ViewBase;

template <class Base>
class ClassRegistry {
 public:
  using Factory = std::unique_ptr<Base> (*)();

  static bool add(std::string_view name, Factory factory) {
    return table().emplace(std::string(name), factory).second;
  }
  static Factory find(std::string_view name) {
    auto found = table().find(name);
    return found == table().end() ? nullptr : found->second;
  }
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : table()) out.push_back(name);
    return out;
  }

 private:
  static std::map<std::string, Factory, std::less<>>& table() {
    static std::map<std::string, Factory, std::less<>> registered;
    return registered;
  }
};

using ScreenRegistry = ClassRegistry<ViewBase>;
using ServiceRegistry = ClassRegistry<ProxyBase>;

#define HM_REGISTRY_JOIN2(a, b) a##b
#define HM_REGISTRY_JOIN(a, b) HM_REGISTRY_JOIN2(a, b)

// A screen under its class name; `Class::kClass` may carry a folder ("activity/…").
#define HM_REGISTER_SCREEN(Class)                                                              \
  static const bool HM_REGISTRY_JOIN(kRegisteredScreen, __LINE__) = ::hm::ScreenRegistry::add( \
      Class::kClass,                                                                           \
      []() -> std::unique_ptr<::hm::ViewBase> { return std::make_unique<Class>(); })

#define HM_REGISTER_SERVICE(Class)                                                               \
  static const bool HM_REGISTRY_JOIN(kRegisteredService, __LINE__) = ::hm::ServiceRegistry::add( \
      Class::kClass,                                                                             \
      []() -> std::unique_ptr<::hm::ProxyBase> { return std::make_unique<Class>(); })

}  // namespace hm
