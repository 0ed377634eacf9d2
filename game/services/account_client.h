// The client of the web API's account routes ("account/create", "account/sign-in", "account/refresh",
// "account/move"): each a POST of a small JSON object, whose answer lands between frames within the web API's
// time limit. The
// passphrase and the token travel only in the body, never in the address, and are never logged.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/api_connect.h"
#include "game/net/http_response.h"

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
  using Landed = std::function<void(const AccountAnswer&)>;

  // Starts posting members (as JSON texts) to "account/" + action, with this device's identifier as "Device"
  // and its device secret (made now when it has none, as its first request would), and returns at once; the
  // request pump hands the answer (or why none came) to landed.
  static void Post(ApiConnect& api, std::string_view action, const std::map<std::string, std::string>& members,
                   Landed landed);

 private:
  static AccountAnswer Read(const HttpResponse& response);
};

}  // namespace game
