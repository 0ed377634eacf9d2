// The device secrets and stored records this server used lately, in memory, so that a network thread can
// answer a record fetch without waiting on the storage, a save that changes nothing needs no read of the
// record (only the database's word, in the write of its number, that the version kept is still the one
// stored), and a changed save needs no read before its write.
//
// It never answers from before a write. Every write this server makes forgets its device when it begins,
// and a record write keeps what it stored once it has ended, unless anything else about the device changed
// meanwhile (CachedStorage); writes made elsewhere (another server on the same database, an operator
// command, an account move) reach it through the storage's watch for outside changes. While that watch
// cannot see, the cache is blind: it answers nothing and keeps nothing. Until a change made elsewhere
// reaches it, a fetch shows the record from before; a save is never decided on that record alone.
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
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/storage/document_packing.h"
#include "server/storage/storage.h"

namespace server {

class RecordCache final : public OutsideChanges {
 public:
  // The device's record as this server last read or wrote it, as text: an unchanged save is compared with
  // it, a fetch answered from it. Its version lets the database tell whether it is still what is stored: a
  // change made elsewhere reaches the cache only a moment later.
  struct Record {
    std::string Text;
    uint64_t Hash = 0;  // DocumentHash(Text)
    RecordVersion Version = 0;

    static Record Of(std::string text, RecordVersion version);
    static Record Of(const StoredDocument& document, RecordVersion version) {
      return {document.Text, document.Hash, version};
    }
    // Whether the document is byte for byte this record; a hash and a size tell nearly every other apart.
    bool Holds(std::string_view document) const {
      return document.size() == Text.size() && DocumentHash(document) == Hash &&
             std::memcmp(document.data(), Text.data(), Text.size()) == 0;
    }
  };
  class Entry {
   public:
    Entry(std::string secretHash, std::optional<Record> stored)
        : SecretHash(std::move(secretHash)), Stored(std::move(stored)) {}

    std::string SecretHash;        // the hash the storage keeps of the device secret
    std::optional<Record> Stored;  // none when only the secret is known

   private:
    friend class RecordCache;
    // The fetch's answer body, made from Stored at the first fetch of this version and sent as it is after.
    mutable std::once_flag AnswerMade;
    mutable std::string Answer;
    mutable bool AnswerCounted = false;  // in its shard's bytes; under the shard's lock
  };

  // What a write of the device knew when it began.
  struct WritePass {
    std::optional<std::string> SecretHash;  // the device's, when the cache knew it
  };

  // A budget of 0 keeps nothing.
  explicit RecordCache(size_t byteBudget);

  std::shared_ptr<const Entry> Find(std::string_view device);
  // The answer body of a fetch of the entry's record (which it must hold), made by `make` from its text the
  // first time and kept with it, its bytes counted against the budget while the entry is kept. Valid as long
  // as the entry.
  std::string_view Answer(std::string_view device, const Entry& entry, std::string (*make)(std::string_view text));
  // To take before reading what a Fill will keep.
  uint64_t Ticket(std::string_view device) const;
  // Keeps the device's secret hash, and its stored record when one was read, read after `ticket` was
  // taken. A fill without the record leaves a kept record as it is.
  void Fill(std::string_view device, uint64_t ticket, std::string secretHash, std::optional<Record> stored);
  // A write of the device's record or secret begins or has ended.
  void Forget(std::string_view device);
  // A write of the device's record by this server begins: the device is forgotten until it ends.
  WritePass BeginWrite(std::string_view device);
  // The write begun with `pass` has ended, having stored `stored` (none when it stored nothing or failed).
  // What it stored is kept when the secret was known, and no other write of the device, nor any change
  // told of it, came between its beginning and now.
  void EndWrite(std::string_view device, const WritePass& pass, std::optional<Record> stored);

  // Outside changes.
  void Changed(std::string_view device) override { Forget(device); }
  void ChangedAny() override;
  void Blind() override;
  void See() override;

 private:
  struct TextHash {  // lets a device id look up a std::string key without a copy
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // A write of this server in progress.
  struct Writing {
    int Count = 0;         // of the device, begun and not yet ended
    bool Spoiled = false;  // something else about the device changed since the first began
  };
  struct Shard {
    mutable std::mutex Mutex;
    uint64_t Generation = 0;  // moves on at every forget
    size_t Bytes = 0;
    std::list<std::pair<std::string, std::shared_ptr<const Entry>>> Recent;  // most recently used first
    std::unordered_map<std::string_view, decltype(Recent)::iterator> ByDevice;  // keys view into Recent
    std::unordered_map<std::string, Writing, TextHash, std::equal_to<>> Writes;
  };
  static constexpr size_t ShardCount = 64;

  Shard& ShardOf(std::string_view device);
  const Shard& ShardOf(std::string_view device) const;
  static void Erase(Shard& shard, decltype(Shard::ByDevice)::iterator found);
  // With the shard locked: the device forgotten, and a write of it in progress told.
  static void ForgetLocked(Shard& shard, std::string_view device);
  // With the shard locked: keeps the entry, first out the least recently used beyond the budget.
  void Keep(Shard& shard, std::string_view device, std::shared_ptr<const Entry> entry);
  void ForgetAll();

  const size_t ShardBudget;
  std::atomic<bool> Blinded = false;
  std::array<Shard, ShardCount> Shards;
};

}  // namespace server
