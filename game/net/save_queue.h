// The one way the player's record reaches the server. Rules mark the record changed (MarkChanged) and the end
// of the frame (EndOfFrame, the end of the player's action) sends one save carrying everything since the last
// one, never a record caught in the middle of a rule. At most one save is in flight: what is marked meanwhile
// goes with the next, once it has landed; a daily or hourly check in flight holds the next save back too.
//
// Nothing is sent outside a run: before Open (start-up has made the record the player's) and after Close
// (the run has ended) the record in memory is not the player's, and posting it would overwrite theirs. This
// is the one guard of that rule.
//
// Owned by the game session, stepped by the app's frame loop on every screen. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/net/api_connect.h"
#include "game/records/player.h"

namespace game {

class SaveQueue {
 public:
  // record gives the record to save when a save goes (the player's record of the session).
  SaveQueue(ApiConnect& api, std::function<const Player&()> record) : Api(&api), Record(std::move(record)) {}
  // Saves go through api from now on; a save in flight on the former client (gone with it) is sent again.
  void UseClient(ApiConnect& api);

  // Start-up has made the record the player's: saves may go from now on.
  void Open();
  // The run ends (back to the menu): the record as it is now is sent at the next frame's end (after the save
  // in flight, if any), and nothing more until the next Open.
  void Close();
  bool IsOpen() const { return Opened; }

  // The record changed; the next end of a frame sends it. Nothing outside a run.
  void MarkChanged();
  // The app closes or goes to the background: the same, and HasWorkLeft until it has landed.
  void Flush() { MarkChanged(); }
  // Sends the save that waits, if none is in flight.
  void EndOfFrame();

  // A save waits or is in flight.
  bool HasWorkLeft() const { return InFlight || Snapshot || (Opened && Changed); }
  // Runs then once no save waits and none is in flight (at once when none does): start-up fetches the record
  // only after the last run's saves have landed.
  void WhenIdle(std::function<void()> then);
  // Whether the newest save that landed failed (no answer, or a refusal): the header shows the game offline
  // until one lands again. The next save carries the whole record, so nothing is lost meanwhile.
  bool Failing() const { return LastFailed; }
  // The saves sent so far, for the tests that check where saves go.
  int64_t SavesSent() const { return Sent; }

 private:
  void Send(std::string document);
  void Landed(bool succeeded);

  ApiConnect* Api;
  std::function<const Player&()> Record;
  bool Opened = false;
  bool Changed = false;
  // The record as it was when the run closed, waiting for the save in flight to land.
  std::optional<std::string> Snapshot;
  std::optional<std::string> SnapshotDevice;
  bool InFlight = false;
  bool LastFailed = false;
  int64_t Sent = 0;
  std::vector<std::function<void()>> Idle;
};

}  // namespace game
