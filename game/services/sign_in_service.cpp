/*
 * Picks the active provider: the installed one, or else a built-in account service that lives
 * until the program ends.
 */
#include "game/services/sign_in_service.h"

#include "game/services/account_sign_in_service.h"

namespace game {

namespace {
SignInService* installed = nullptr;
}  // namespace

SignInService& SignInService::Current() {
  static AccountSignInService accounts;
  return installed ? *installed : accounts;
}

// Ownership stays with the caller, who must keep the provider alive while installed; null restores
// the built-in one.
void SignInService::Install(SignInService* service) { installed = service; }

}  // namespace game
