#pragma once
// The rename dialog: a name typed or drawn at random, confirmed against its price in
// diamonds, and sent through the settings screen's role service; the dialog closes when the
// new name is taken. An empty name is refused before anything is sent.
#include <memory>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class RoleProxy;

class ChangeNameView : public ViewBase {
 public:
  static constexpr const char* kClass = "ChangeNameView";

  struct Params {
    std::shared_ptr<RoleProxy> proxy;
  };

  void onCreate() override;
  void update(const Params& params);
  // Opened by name, without the settings screen's service: the dialog sends through its own.
  void update(const Value& data) override;
  // An adjective and a noun of the name lists, drawn by a generator seeded with the device
  // clock's second: the same second gives the same name.
  std::string getRandomName() const;

 private:
  void confirm();

  std::shared_ptr<RoleProxy> proxy_;
};

}  // namespace hm
