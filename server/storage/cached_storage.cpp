/*
 * Puts a record cache in front of a storage backend and keeps the two in step when records change.
 * Document writes are bracketed by BeginWrite and EndWrite and leave the stored record in the
 * cache; the other changes here just make the cache forget the device.
 */
#include "server/storage/cached_storage.h"

namespace server {

CachedStorage::CachedStorage(Storage& backend, RecordCache& cache) : Backend(backend), Memory(cache) {
  Backend.WatchOutsideChanges(Memory);
}

// Forgets the device before and after the write: a fetch running meanwhile may have cached the old
// record again. The destructor does the second part, so it also happens when write throws.
template <typename Write>
auto CachedStorage::Forgetting(std::string_view device, Write write) {
  struct ForgetAtEnd {
    RecordCache& Cache;
    std::string_view Device;
    ~ForgetAtEnd() { Cache.Forget(Device); }
  } atEnd{Memory, device};
  Memory.Forget(device);
  return write();
}

std::optional<RecordVersion> CachedStorage::WriteDocument(const DocumentWrite& write) {
  // The pass must reach EndWrite on each way out: stored, not stored or thrown.
  const auto pass = Memory.BeginWrite(write.Device);
  std::optional<RecordVersion> version;
  try {
    version = Backend.WriteDocument(write);
  } catch (...) {
    Memory.EndWrite(write.Device, pass, std::nullopt);  // it may have applied: nothing is kept
    throw;
  }
  Memory.EndWrite(write.Device, pass,
                  version ? std::optional(RecordCache::Record::Of(write.Document, *version)) : std::nullopt);
  return version;
}

// The write is told of on the writer's thread: what it stored goes into the cache as it is, not copied.
void CachedStorage::QueueWriteDocument(std::shared_ptr<DocumentWrite> write,
                                       WriteCallback<std::optional<RecordVersion>> done) {
  auto pass = Memory.BeginWrite(write->Device);
  auto told = [this, write, pass = std::move(pass), done = std::move(done)](
                  WriteOutcome<std::optional<RecordVersion>> outcome) mutable {
    // Null when the outcome holds its other alternative; the optional inside may still be empty,
    // hence the double test.
    const auto* version = std::get_if<0>(&outcome);
    std::optional<RecordCache::Record> stored;
    if (version && *version) {
      // The text can be moved out because the backend has finished with it.
      auto& document = write->Document;
      stored = RecordCache::Record{std::move(document.Text), document.Hash, **version};
    }
    Memory.EndWrite(write->Device, pass, std::move(stored));  // a failed write may have applied: nothing kept
    // Called after EndWrite, so the cache is already settled when the caller hears of the outcome.
    done(std::move(outcome));
  };
  Backend.QueueWriteDocument(write, std::move(told));
}

void CachedStorage::RestoreDocument(const DocumentWrite& write) {
  Forgetting(write.Device, [&] { Backend.RestoreDocument(write); });
}

bool CachedStorage::BindDeviceSecret(std::string_view device, std::string_view secretHash) {
  return Forgetting(device, [&] { return Backend.BindDeviceSecret(device, secretHash); });
}

bool CachedStorage::ForgetDeviceSecret(std::string_view device) {
  return Forgetting(device, [&] { return Backend.ForgetDeviceSecret(device); });
}

bool CachedStorage::RemoveUnusedRecord(std::string_view device, int64_t createdBefore) {
  return Forgetting(device, [&] { return Backend.RemoveUnusedRecord(device, createdBefore); });
}

}  // namespace server
