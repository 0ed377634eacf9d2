#include "server/storage/record_cache.h"

#include <functional>

#include "server/storage/document_packing.h"

namespace server {

namespace {
// The map's key, the list node and the entry's own strings, about.
constexpr size_t EntryOverhead = 160;
}  // namespace

std::string RecordCache::Entry::Document() const { return Packed ? UnpackDocument(Stored) : Stored; }

bool RecordCache::Entry::Holds(std::string_view document) const {
  return Packed ? PackedDocumentEquals(Stored, document) : Stored == document;
}

RecordCache::RecordCache(size_t byteBudget) : ShardBudget(byteBudget / ShardCount) {}

RecordCache::Shard& RecordCache::ShardOf(std::string_view device) {
  return Shards[std::hash<std::string_view>{}(device) % ShardCount];
}

const RecordCache::Shard& RecordCache::ShardOf(std::string_view device) const {
  return Shards[std::hash<std::string_view>{}(device) % ShardCount];
}

std::shared_ptr<const RecordCache::Entry> RecordCache::Find(std::string_view device) {
  if (Blinded) return nullptr;
  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  const auto found = shard.ByDevice.find(device);
  if (found == shard.ByDevice.end()) return nullptr;
  shard.Recent.splice(shard.Recent.begin(), shard.Recent, found->second);
  return found->second->second;
}

uint64_t RecordCache::Ticket(std::string_view device) const {
  const auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  return shard.Generation;
}

void RecordCache::Fill(std::string_view device, uint64_t ticket, std::string secretHash, std::string_view document) {
  auto entry = std::make_shared<Entry>();
  entry->SecretHash = std::move(secretHash);
  if (auto packed = PackDocument(document)) {
    entry->Stored = std::move(*packed);
    entry->Packed = true;
  } else {
    entry->Stored = document;
  }
  const size_t bytes = entry->Stored.size() + entry->SecretHash.size() + device.size() + EntryOverhead;
  if (bytes > ShardBudget) return;

  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  if (Blinded || shard.Generation != ticket) return;  // a write came between the read and now
  if (const auto found = shard.ByDevice.find(device); found != shard.ByDevice.end()) Erase(shard, found);
  shard.Recent.emplace_front(std::string(device), std::move(entry));
  shard.ByDevice.emplace(shard.Recent.front().first, shard.Recent.begin());
  shard.Bytes += bytes;
  while (shard.Bytes > ShardBudget) Erase(shard, shard.ByDevice.find(shard.Recent.back().first));
}

void RecordCache::Erase(Shard& shard, decltype(Shard::ByDevice)::iterator found) {
  const auto node = found->second;
  shard.Bytes -= node->second->Stored.size() + node->second->SecretHash.size() + node->first.size() + EntryOverhead;
  shard.ByDevice.erase(found);
  shard.Recent.erase(node);
}

void RecordCache::Forget(std::string_view device) {
  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  ++shard.Generation;
  if (const auto found = shard.ByDevice.find(device); found != shard.ByDevice.end()) Erase(shard, found);
}

void RecordCache::ForgetAll() {
  for (auto& shard : Shards) {
    std::lock_guard lock(shard.Mutex);
    ++shard.Generation;
    shard.ByDevice.clear();
    shard.Recent.clear();
    shard.Bytes = 0;
  }
}

void RecordCache::ChangedAny() { ForgetAll(); }

void RecordCache::Blind() {
  Blinded = true;
  ForgetAll();
}

void RecordCache::See() {
  // What changed while blind was never seen: nothing kept from before may serve, and the generations moved
  // on, so no fill that began before now keeps what it read.
  ForgetAll();
  Blinded = false;
}

}  // namespace server
