// The device secrets and stored records this server used lately, in memory, so that a network thread can
// answer a record fetch or a save that changes nothing without waiting on the storage.
//
// It never answers from before a write. Every write this server makes forgets its device before it starts
// and after it ends (CachedStorage); writes made elsewhere (another server on the same database, an
// operator command, an account move) reach it through the storage's watch for outside changes. While that
// watch cannot see, the cache is blind: it answers nothing and keeps nothing.
//
// A fill races the writes. A reader takes a Ticket before it reads the storage, and Fill keeps what it read
// only if nothing of its shard was forgotten since: a value read before a write never outlives the write.
//
// Bounded in bytes; the entries used least lately go first. Thread-safe.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/storage/storage.h"

namespace server {

class RecordCache final : public OutsideChanges {
 public:
  struct Entry {
    std::string SecretHash;  // the hash the storage keeps of the device secret
    std::string Stored;      // the stored document, packed where that makes it smaller
    bool Packed = false;

    // The document as the client sent it. Throws StorageError for a damaged frame.
    std::string Document() const;
    // Whether the stored document is byte for byte this one.
    bool Holds(std::string_view document) const;
  };

  // A budget of 0 keeps nothing.
  explicit RecordCache(size_t byteBudget);

  std::shared_ptr<const Entry> Find(std::string_view device);
  // To take before reading what a Fill will keep.
  uint64_t Ticket(std::string_view device) const;
  // Keeps the device's secret hash and stored document, read after `ticket` was taken.
  void Fill(std::string_view device, uint64_t ticket, std::string secretHash, std::string_view document);
  // A write of the device's record or secret begins or has ended.
  void Forget(std::string_view device);

  // Outside changes.
  void Changed(std::string_view device) override { Forget(device); }
  void ChangedAny() override;
  void Blind() override;
  void See() override;

 private:
  struct Shard {
    mutable std::mutex Mutex;
    uint64_t Generation = 0;  // moves on at every forget
    size_t Bytes = 0;
    std::list<std::pair<std::string, std::shared_ptr<const Entry>>> Recent;  // most recently used first
    std::unordered_map<std::string_view, decltype(Recent)::iterator> ByDevice;  // keys view into Recent
  };
  static constexpr size_t ShardCount = 64;

  Shard& ShardOf(std::string_view device);
  const Shard& ShardOf(std::string_view device) const;
  static void Erase(Shard& shard, decltype(Shard::ByDevice)::iterator found);
  void ForgetAll();

  const size_t ShardBudget;
  std::atomic<bool> Blinded = false;
  std::array<Shard, ShardCount> Shards;
};

}  // namespace server
