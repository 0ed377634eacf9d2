// The account sign-in service as the menu uses it. A provider signs in silently (no screen: the stored
// token, renewed) or interactively (it asks the player), and reports the end once through done, on the main
// thread and never before the call has returned. Sign-out forgets the token; disconnect forgets every stored
// sign-in value. Main thread only.
#pragma once

#include <functional>

#include "game/services/sign_in_result.h"

namespace game {

class SignInService {
 public:
  using Done = std::function<void(const SignInResult& result)>;

  virtual ~SignInService() = default;
  virtual void SignInSilently(Done done) = 0;
  virtual void SignIn(Done done) = 0;
  virtual void SignOut() = 0;
  virtual void Disconnect() = 0;
};

}  // namespace game
