#pragma once
// Role creation at the end of a new player's opening: a name typed or drawn from the name
// lists, then "role.createRole". A refused name leaves the screen open with the name typed;
// a made role loads its state and enters the hub.
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class Random;

class CreateRoleView : public ViewBase {
 public:
  static constexpr const char* kClass = "CreateRoleView";

  void onCreate() override;
  // A name from the lists: an entry of the third and one of the first, each drawn from a
  // generator seeded with the current whole second (so two draws in one second agree).
  static std::string drawName(const Value& nameLists, int64_t seconds);

 private:
  void create();
  void onCreated();
  void loadAndEnter();
};

}  // namespace hm
