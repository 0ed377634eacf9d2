// How a sign-in ended, as the sign-in service reports it.
#pragma once

#include <string>

namespace game {

struct SignInResult {
  enum class Outcome { Succeeded, Failed, Canceled };

  Outcome Status = Outcome::Failed;
  std::string Email;
  std::string DisplayName;
  std::string IdToken;  // signed by the server; a secret: never logged, shown or saved in a record
  // The account's game lives on another device and this device's record is new: the game can move here.
  bool CanMoveGame = false;
  // Why it failed, for the log (never holds the passphrase or the token).
  std::string Reason;
};

}  // namespace game
