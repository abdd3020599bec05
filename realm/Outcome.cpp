#include "realm/Outcome.h"

namespace hm::realm {

std::string_view textKey(Refusal refusal) {
  switch (refusal) {
    case Refusal::BadUsername:
      return "BAD_USERNAME";
    case Refusal::BadPassword:
      return "BAD_PASSWORD";
    case Refusal::UsernameTaken:
      return "USERNAME_TAKEN";
    case Refusal::WrongCredentials:
      return "WRONG_CREDENTIALS";
    case Refusal::TokenExpired:
      return "TOKEN_EXPIRED";
    case Refusal::PlatformSignInUnavailable:
      return "PLATFORM_SIGN_IN_UNAVAILABLE";
    case Refusal::UnknownRealm:
      return "UNKNOWN_REALM";
    case Refusal::RealmSignInExpired:
      return "REALM_SIGN_IN_EXPIRED";
    case Refusal::RoleExists:
      return "ROLE_EXISTS";
    case Refusal::RoleNameEmpty:
      return "ROLE_NAME_EMPTY";
    case Refusal::RoleNameInvalid:
      return "ROLE_NAME_INVALID";
    case Refusal::RoleNameTaken:
      return "ROLE_NAME_TAKEN";
    case Refusal::HeadLocked:
      return "HEAD_LOCKED";
    case Refusal::FrameLocked:
      return "FRAME_LOCKED";
    case Refusal::NotEnoughStone:
      return "NOT_ENOUGH_STONE";
    case Refusal::UnknownGuide:
      return "UNKNOWN_GUIDE";
    case Refusal::PatchUnavailable:
      return "PATCH_UNAVAILABLE";
    case Refusal::UnknownMail:
      return "UNKNOWN_MAIL";
    case Refusal::NothingToClaim:
      return "NOTHING_TO_CLAIM";
  }
  return "UNKNOWN_REFUSAL";
}

std::string_view textKey(CallFault fault) {
  switch (fault) {
    case CallFault::UnknownCommand:
      return "UNKNOWN_COMMAND";
    case CallFault::MalformedRequest:
      return "MALFORMED_REQUEST";
    case CallFault::NotSignedIn:
      return "NOT_SIGNED_IN";
    case CallFault::ServerFailure:
      return "SERVER_FAILURE";
  }
  return "UNKNOWN_FAULT";
}

}  // namespace hm::realm
