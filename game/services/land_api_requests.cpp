/*
 * Runs PollSaves once a frame while ChecksInFlight is above zero, and ends at once when it is not.
 */
#include "game/services/land_api_requests.h"

#include "game/net/api_connect.h"

namespace game {

engine::Routine LandApiRequests() {
  while (ApiConnect::Instance().ChecksInFlight() > 0) {
    ApiConnect::Instance().PollSaves();
    co_await engine::NextFrame{};
  }
}

}  // namespace game
