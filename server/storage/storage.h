// The one interface between the web API and where player records live. Every backend (SQLite, PostgreSQL)
// gives the same answers; the storage tests run the same table of cases on each.
//
// Contract for every backend:
//  (a) A write that returns has reached the database's log: a process crash after it loses nothing.
//  (b) Each operation is atomic: no reader sees half a record, and two concurrent grants of one device grant
//      once.
//  (c) Operations are safe to call from many threads at once.
//  (d) A database failure throws StorageError; nothing half-done is reported as done.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "server/storage/document_packing.h"

namespace server {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One validated save document and what the server keeps beside it.
struct DocumentWrite {
  std::string Device;
  StoredDocument Document;              // the save document as the client sent it, in its stored form
  std::optional<int64_t> Sequence;      // the client's save sequence number, when it sent one
  std::string PseudoKey;                // the record's Pseudo, case-folded, for the name check
  int32_t PointsPerDay = 4;             // the record's DungeonPointsPerDay, for the daily grant
  int64_t Now = 0;                      // Unix seconds: starts the hourly grant clock of a new record
};

// The version of a device's stored record. Every write of the record's document gives it a new one, never
// given before in that database, not even to a record removed and made again; moving the save number or a
// grant clock keeps it. Records stored before versions came have 0, which no write gives.
using RecordVersion = int64_t;

// How a write queued without waiting ended: its value, or its failure's message (what the StorageError of
// the waiting form would say).
template <typename Value>
using WriteOutcome = std::variant<Value, std::string>;
template <typename Value>
using WriteCallback = std::function<void(WriteOutcome<Value>)>;

// A device's record as stored.
struct StoredRecord {
  std::string Document;  // the save document as the client sent it
  RecordVersion Version = 0;
};

// A record its device stored once and never again: most often made by a script, not a player.
struct UnusedRecord {
  std::string Device;
  int64_t Created = 0;  // Unix seconds of its first save
};

// How action points accrue between two hourly checks.
struct HourlyRule {
  int32_t PointsPerHour = 2;
  int32_t Cap = 24;  // at most this many in one grant; hours beyond it are not carried over
};

// Told of changes to records and device secrets that did not come through the storage object it watches:
// another server's writes to the same database, an operator command's, the account storage's.
class OutsideChanges {
 public:
  virtual ~OutsideChanges() = default;
  // The device's record or secret may have changed.
  virtual void Changed(std::string_view device) = 0;
  // Any device's may have.
  virtual void ChangedAny() = 0;
  // From now on changes may go unseen, until See.
  virtual void Blind() = 0;
  // Changes are seen again; those made while blind were not.
  virtual void See() = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;

  // The device's stored record, or none when the server holds no record for it.
  virtual std::optional<StoredRecord> LoadRecord(std::string_view device) = 0;
  // Its save document alone.
  std::optional<std::string> LoadDocument(std::string_view device) {
    auto record = LoadRecord(device);
    return record ? std::optional(std::move(record->Document)) : std::nullopt;
  }
  // Stores the document unless write.Sequence is given and not newer than the stored sequence number, and
  // gives the record's new version; none when a save with a newer number is stored (nothing changed). A
  // write without a sequence number always applies and keeps the stored number.
  virtual std::optional<RecordVersion> WriteDocument(const DocumentWrite& write) = 0;
  // A save of the document stored at `version` (a player standing still): when the record is still at that
  // version, moves the stored number on to `sequence` where that is newer, and says true; decided in the
  // database, in the statement that moves the number. False, changing nothing, when the record was written
  // since (through another server, or by a save still in flight when the caller compared): the save is
  // then no longer unchanged and must be written whole.
  virtual bool SaveUnchanged(std::string_view device, RecordVersion version, std::optional<int64_t> sequence) = 0;
  // The same two writes of a save, for a caller that must not wait (a network thread): queued for the
  // storage's writer, which calls `done` once, on its own thread, when the write has committed or failed;
  // `done` must neither wait nor throw. The write is the storage's until then, the caller's again after.
  virtual void QueueWriteDocument(std::shared_ptr<DocumentWrite> write,
                                  WriteCallback<std::optional<RecordVersion>> done) = 0;
  virtual void QueueSaveUnchanged(std::string device, RecordVersion version, std::optional<int64_t> sequence,
                                  WriteCallback<bool> done) = 0;
  // An operator's restore: stores the document (a new version) whatever the sequence numbers, and forgets
  // the stored number so the device's next save applies. Grant clocks and the device secret stay.
  virtual void RestoreDocument(const DocumentWrite& write) = 0;

  // Whether some record's Pseudo folds to this key.
  virtual bool PseudoTaken(std::string_view pseudoKey) = 0;

  // Grants the record's DungeonPointsPerDay once per UTC day (day = Unix seconds / 86400): the points when
  // this call claimed the day's grant, none when it was already claimed or the device has no record.
  virtual std::optional<int32_t> ClaimDailyGrant(std::string_view device, int64_t day) = 0;
  // Grants the action points accrued by full hours since the last hourly grant (or since the record was
  // made), and moves the grant clock on by those hours. None when no full hour passed or there is no record.
  virtual std::optional<int32_t> ClaimHourlyGrant(std::string_view device, int64_t now, const HourlyRule& rule) = 0;

  // The hash of the device's secret, or none when the device has none.
  virtual std::optional<std::string> DeviceSecretHash(std::string_view device) = 0;
  // Binds the secret hash to the device unless it already has one; true when this call bound it.
  virtual bool BindDeviceSecret(std::string_view device, std::string_view secretHash) = 0;
  // Forgets the device's secret; true when it had one.
  virtual bool ForgetDeviceSecret(std::string_view device) = 0;

  // Records stored by a single save and first made before createdBefore (Unix seconds), oldest first.
  // Records kept from before the server counted saves, and restored ones, are never among them.
  virtual std::vector<UnusedRecord> UnusedRecords(int64_t createdBefore) = 0;
  // Removes the device's record and its secret if the record is still unused and made before
  // createdBefore; true when it was removed (a save since then keeps it).
  virtual bool RemoveUnusedRecord(std::string_view device, int64_t createdBefore) = 0;

  // Runs the smallest query the database must answer; throws StorageError when it cannot.
  virtual void Ping() = 0;

  // Tells `changes` of every outside change from now on, as soon as the database lets it be seen, until
  // this storage is destroyed; `changes` must outlive it. Called once.
  virtual void WatchOutsideChanges(OutsideChanges& changes) = 0;
};

}  // namespace server
