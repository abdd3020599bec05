#pragma once
// The realm screen: the realm the player will enter, a way to choose another, and the way
// in: the realm sign-in on the login server, the switch of the server link to the realm's own
// host, and the role's sign-in there. A known role loads its state and enters the hub; an
// account without a role there plays the opening and creates one.
#include <optional>

#include "app/frame/ViewBase.h"
#include "app/models/RealmRecord.h"

namespace hm {

class RealmView : public ViewBase {
 public:
  static constexpr const char* kClass = "RealmView";

  void onCreate() override;
  // {realm}: the realm chosen in the list; without it the last one.
  void update(const Value& data) override;

 private:
  void choose(RealmRecord realm);
  void enter();
  void onRealmSignedIn();
  void onRoleSignedIn(bool hasRole);
  void startOpening();
  void setSpinning(bool spinning);

  std::optional<RealmRecord> realm_;
};

}  // namespace hm
