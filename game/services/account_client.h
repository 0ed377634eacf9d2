// The client of the web API's account routes ("account/create", "account/sign-in", "account/refresh",
// "account/move"): each a POST of a small JSON object, waited for with the web API's time limit. The
// passphrase and the token travel only in the body, never in the address, and are never logged.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct AccountAnswer {
  long Status = 0;  // the HTTP status; 0 when no answer came
  std::string Email;
  std::string Name;
  std::string IdToken;
  bool CanMoveGame = false;
  std::optional<std::string> DeviceSecret;  // issued by a move
  std::string Error;                        // the server's "Error", or why the request failed

  bool Succeeded() const { return Status == 200 && Error.empty(); }
};

class AccountClient {
 public:
  // Posts members (as JSON texts) to "account/" + action, with this device's identifier as "Device" and its
  // device secret when it has one; blocks until the answer or the time limit.
  static AccountAnswer Post(std::string_view action, const std::map<std::string, std::string>& members);
};

}  // namespace game
