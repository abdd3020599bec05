#pragma once
// The role service: signs the account's role in on the realm, creates a role, saves the
// role's power, portrait, frame, name and tutorial bits, and hands the account information
// to the platform.
#include <cstdint>
#include <optional>
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

// `signedIn` is false when the account has no role on this realm.
struct RoleLoginSuccess {
  static constexpr const char* kName = "ROLE_LOGIN_SUCCESS";
  bool signedIn = false;
};
struct RoleCreateSuccess {
  static constexpr const char* kName = "ROLE_CREATE_SUCCESS";
  bool created = false;
};
struct UpdateHeadSuccess {
  static constexpr const char* kName = "UPDATE_HEAD_SUCCESS";
};
struct UpdateFrameSuccess {
  static constexpr const char* kName = "UPDATE_FRAME_SUCCESS";
};
struct UpdateNameSuccess {
  static constexpr const char* kName = "UPDATE_NAME_SUCCESS";
};

// The tutorials whose end the role's `nav` bits record (bit n − 1 for tutorial n).
enum class Guide {
  Inn = 1,
  Map = 2,
  EquipLevelUp = 3,
  HeroLevelUp = 4,
  Chip2Hero = 7,
  SkillLevelUp = 8,
  EquipStarUp = 10,
};

class RoleProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "RoleProxy";

  void login();
  void createRole(const std::string& name);
  void updatePower(int64_t power);
  void updateHead(int64_t id);
  void updateFrame(int64_t id);
  void updateName(const std::string& name, Node* sender);
  void updateNav(Guide guide);

  bool checkNav(Guide guide) const;
  bool checkAllNavEnd() const;

  // The account information for the platform; nothing before a role has signed in.
  std::optional<Value> getAccountInfo(std::string_view type) const;
  void uploadAccountInfo(std::string_view type);
  void passAccountInfo(const std::optional<Value>& info);
};

}  // namespace hm
