/*
 * Copies a sign-in reply over the previous account, dropping the old realm first so that a reply
 * without a valid one leaves none.
 */
#include "app/models/Account.h"

namespace hm {

void Account::init(const Value& reply) {
  sigUid_ = reply["sig_uid"].text();
  username_ = reply["username"].text();
  platform_ = reply["platform"].text();
  token_ = reply["token"].text();
  authKey_ = reply["auth_key"].text();
  realm_.reset();
  if (reply["realm"].isRecord() && reply["realm"]["id"].integer() > 0) {
    realm_ = RealmRecord::fromValue(reply["realm"]);
  }
}

// Assigning a fresh object also empties the platform data, which init leaves untouched.
void Account::clear() {
  *this = Account();
}

}  // namespace hm
