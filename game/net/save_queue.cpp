/*
 * Gathers changes to the player's record into saves that go out one at a time. MarkChanged only
 * sets a flag, EndOfFrame sends, and Landed frees the place for the next save and runs the
 * WhenIdle callbacks once nothing is left.
 */
#include "game/net/save_queue.h"

#include "engine/platform/error_log.h"
#include "game/records/save_document.h"

namespace game {

void SaveQueue::Open() {
  Opened = true;
  Changed = true;  // the record start-up completed is the player's first save of the run
}

void SaveQueue::Close() {
  if (!Opened) return;
  Opened = false;
  Changed = false;
  const Player& record = Record();
  if (!record.DeviceUniqueIdentifier || record.DeviceUniqueIdentifier->empty()) return;
  // Written out as text now, so later changes to the record cannot reach this save.
  Snapshot = WriteSaveDocument(record);
  SnapshotDevice = *record.DeviceUniqueIdentifier;
}

void SaveQueue::UseClient(ApiConnect& api) {
  Api = &api;
  if (!InFlight) return;
  InFlight = false;
  MarkChanged();
}

void SaveQueue::MarkChanged() {
  if (Opened) Changed = true;
}

void SaveQueue::EndOfFrame() {
  if (InFlight) return;
  if (Snapshot) {
    std::string document = std::move(*Snapshot);
    Snapshot.reset();
    Send(std::move(document));
    return;
  }
  // Changed stays set when this returns for a check in flight, so a later frame sends the save.
  if (!Opened || !Changed || Api->GrantChecksInFlight()) return;
  // Cleared before sending, so a change made during the flight sets it again and gets its own
  // save.
  Changed = false;
  const Player& record = Record();
  if (!record.DeviceUniqueIdentifier || record.DeviceUniqueIdentifier->empty()) {
    engine::ErrorLog::Write("web API: save not sent: the record has no DeviceUniqueIdentifier");
    return;
  }
  SnapshotDevice = *record.DeviceUniqueIdentifier;
  Send(WriteSaveDocument(record));
}

void SaveQueue::Send(std::string document) {
  InFlight = true;
  ++Sent;
  Api->StartSave(*SnapshotDevice, std::move(document),
                [this](const HttpResponse& response) { Landed(response.Succeeded()); });
}

void SaveQueue::Landed(bool succeeded) {
  InFlight = false;
  LastFailed = !succeeded;
  if (HasWorkLeft()) return;
  // The list is emptied before the callbacks run, so one that calls WhenIdle does not alter the
  // vector being walked.
  std::vector<std::function<void()>> idle = std::move(Idle);
  Idle.clear();
  for (auto& then : idle) then();
}

void SaveQueue::WhenIdle(std::function<void()> then) {
  if (HasWorkLeft()) {
    Idle.push_back(std::move(then));
    return;
  }
  then();
}

}  // namespace game
