// The storage, with every write this server makes told to the record cache: its device is forgotten when
// the write begins (so no fill that read before it keeps what it read) and again when it has ended (nor
// one that read while it ran); a stored record is then kept, so the device's next save or fetch reads
// nothing. Sequence numbers and grant clocks are not cached and keep the record's version, so their writes
// (an unchanged save's included) pass as they are. Outside changes reach the cache through the storage's own
// watch, started here.
#pragma once

#include "server/storage/record_cache.h"
#include "server/storage/storage.h"

namespace server {

class CachedStorage final : public Storage {
 public:
  // Both must outlive this object.
  CachedStorage(Storage& backend, RecordCache& cache);

  std::optional<StoredRecord> LoadRecord(std::string_view device) override { return Backend.LoadRecord(device); }
  std::optional<RecordVersion> WriteDocument(const DocumentWrite& write) override;
  bool SaveUnchanged(std::string_view device, RecordVersion version, std::optional<int64_t> sequence) override {
    return Backend.SaveUnchanged(device, version, sequence);
  }
  void QueueWriteDocument(std::shared_ptr<DocumentWrite> write,
                          WriteCallback<std::optional<RecordVersion>> done) override;
  void QueueSaveUnchanged(std::string device, RecordVersion version, std::optional<int64_t> sequence,
                          WriteCallback<bool> done) override {
    Backend.QueueSaveUnchanged(std::move(device), version, sequence, std::move(done));
  }
  void RestoreDocument(const DocumentWrite& write) override;
  bool PseudoTaken(std::string_view pseudoKey) override { return Backend.PseudoTaken(pseudoKey); }
  std::optional<int32_t> ClaimDailyGrant(std::string_view device, int64_t day) override {
    return Backend.ClaimDailyGrant(device, day);
  }
  std::optional<int32_t> ClaimHourlyGrant(std::string_view device, int64_t now, const HourlyRule& rule) override {
    return Backend.ClaimHourlyGrant(device, now, rule);
  }
  std::optional<std::string> DeviceSecretHash(std::string_view device) override { return Backend.DeviceSecretHash(device); }
  bool BindDeviceSecret(std::string_view device, std::string_view secretHash) override;
  bool ForgetDeviceSecret(std::string_view device) override;
  std::vector<UnusedRecord> UnusedRecords(int64_t createdBefore) override { return Backend.UnusedRecords(createdBefore); }
  bool RemoveUnusedRecord(std::string_view device, int64_t createdBefore) override;
  void Ping() override { Backend.Ping(); }
  // The backend's watch is already the cache's.
  void WatchOutsideChanges(OutsideChanges&) override {}

 private:
  // Runs the write with the device forgotten before and after, also when it throws: it may have applied.
  template <typename Write>
  auto Forgetting(std::string_view device, Write write);

  Storage& Backend;
  RecordCache& Memory;
};

}  // namespace server
