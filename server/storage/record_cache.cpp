/*
 * Spreads devices by hash over shards, each with its own lock, byte count, generation, recency
 * list and map into that list. A reader that misses in Find takes a Ticket, reads the storage and
 * calls Fill, which drops the result if the shard's generation moved meanwhile. A writer brackets
 * its storage write with BeginWrite and EndWrite. Keep and Erase hold list, map and byte count in
 * step, so they run under the shard's lock.
 */
#include "server/storage/record_cache.h"

namespace server {

namespace {
// The map's key, the list node and the entry's own strings, about.
constexpr size_t EntryOverhead = 160;

// Must give the same number when an entry is kept and when it is erased, so the answer body, made
// later, is counted apart. A 40,000-byte text with a 64-byte hash and a 36-byte device id counts
// 40,260.
size_t BytesOf(std::string_view device, const RecordCache::Entry& entry) {
  const size_t document = entry.Stored ? entry.Stored->Text.size() : 0;
  return document + entry.SecretHash.size() + device.size() + EntryOverhead;
}
}  // namespace

RecordCache::Record RecordCache::Record::Of(std::string text, RecordVersion version) {
  const uint64_t hash = DocumentHash(text);
  return {std::move(text), hash, version};
}

// Rounds down: 6,400,000 bytes give each shard 100,000, and a larger entry is not kept however
// empty the other shards are.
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
  // Relinks the node without copying it, so the map's iterator and its key, a view into the node,
  // stay valid.
  shard.Recent.splice(shard.Recent.begin(), shard.Recent, found->second);
  return found->second->second;
}

std::string_view RecordCache::Answer(std::string_view device, const Entry& entry,
                                     std::string (*make)(std::string_view text)) {
  // Made outside the shard's lock, so a slow `make` holds up only callers of this same entry; if
  // it throws, the next call tries again.
  std::call_once(entry.AnswerMade, [&] { entry.Answer = make(entry.Stored->Text); });
  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  const auto found = shard.ByDevice.find(device);
  // Only the entry still kept is charged, as Erase would never give back the bytes of one already
  // gone. The loop below may evict this very entry, so the caller must hold its shared pointer
  // while it uses the view.
  if (!entry.AnswerCounted && found != shard.ByDevice.end() && found->second->second.get() == &entry) {
    entry.AnswerCounted = true;
    shard.Bytes += entry.Answer.size();
    while (shard.Bytes > ShardBudget) Erase(shard, shard.ByDevice.find(shard.Recent.back().first));
  }
  return entry.Answer;
}

uint64_t RecordCache::Ticket(std::string_view device) const {
  const auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  return shard.Generation;
}

void RecordCache::Fill(std::string_view device, uint64_t ticket, std::string secretHash,
                       std::optional<Record> stored) {
  auto entry = std::make_shared<Entry>(std::move(secretHash), std::move(stored));
  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  if (Blinded || shard.Generation != ticket) return;  // a write came between the read and now
  if (const auto found = shard.ByDevice.find(device); found != shard.ByDevice.end()) {
    if (!entry->Stored && found->second->second->Stored) return;  // as current, and knows more
  }
  Keep(shard, device, std::move(entry));
}

void RecordCache::Keep(Shard& shard, std::string_view device, std::shared_ptr<const Entry> entry) {
  const size_t bytes = BytesOf(device, *entry);
  if (bytes > ShardBudget) return;
  if (const auto found = shard.ByDevice.find(device); found != shard.ByDevice.end()) Erase(shard, found);
  shard.Recent.emplace_front(std::string(device), std::move(entry));
  shard.ByDevice.emplace(shard.Recent.front().first, shard.Recent.begin());
  shard.Bytes += bytes;
  while (shard.Bytes > ShardBudget) Erase(shard, shard.ByDevice.find(shard.Recent.back().first));
}

void RecordCache::Erase(Shard& shard, decltype(Shard::ByDevice)::iterator found) {
  const auto node = found->second;
  // AnswerCounted is set only once Answer is finished, so its size is settled here. An entry of
  // 700 bytes with a counted answer of 400 gives back 1,100.
  shard.Bytes -= BytesOf(node->first, *node->second) + (node->second->AnswerCounted ? node->second->Answer.size() : 0);
  // The map element goes before the node, because its key views the node's string.
  shard.ByDevice.erase(found);
  shard.Recent.erase(node);
}

void RecordCache::ForgetLocked(Shard& shard, std::string_view device) {
  ++shard.Generation;
  if (const auto found = shard.ByDevice.find(device); found != shard.ByDevice.end()) Erase(shard, found);
  if (const auto writing = shard.Writes.find(device); writing != shard.Writes.end()) {
    writing->second.Spoiled = true;
  }
}

void RecordCache::Forget(std::string_view device) {
  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  ForgetLocked(shard, device);
}

RecordCache::WritePass RecordCache::BeginWrite(std::string_view device) {
  WritePass pass;
  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  if (const auto found = shard.ByDevice.find(device); found != shard.ByDevice.end() && !Blinded) {
    pass.SecretHash = found->second->second->SecretHash;
  }
  ForgetLocked(shard, device);  // tells a write of the device already in progress, if any
  // Counted after ForgetLocked, so a write does not spoil itself. If A begins and then B, B spoils
  // the state they share: A ends at count 2, B at count 1 but spoiled, and neither keeps its
  // record.
  ++shard.Writes[std::string(device)].Count;
  return pass;
}

void RecordCache::EndWrite(std::string_view device, const WritePass& pass, std::optional<Record> stored) {
  auto& shard = ShardOf(device);
  std::lock_guard lock(shard.Mutex);
  const auto writing = shard.Writes.find(device);
  const bool alone = writing->second.Count == 1 && !writing->second.Spoiled;
  if (--writing->second.Count == 0) shard.Writes.erase(writing);
  ForgetLocked(shard, device);  // what a reader filled while the write ran may be from before it
  if (alone && stored && pass.SecretHash && !Blinded) {
    Keep(shard, device, std::make_shared<Entry>(*pass.SecretHash, std::move(stored)));
  }
}

void RecordCache::ForgetAll() {
  for (auto& shard : Shards) {
    std::lock_guard lock(shard.Mutex);
    ++shard.Generation;
    shard.ByDevice.clear();
    shard.Recent.clear();
    shard.Bytes = 0;
    // The writes stay listed, as each EndWrite still looks up its own.
    for (auto& [device, writing] : shard.Writes) writing.Spoiled = true;
  }
}

void RecordCache::ChangedAny() { ForgetAll(); }

void RecordCache::Blind() {
  // Set before forgetting: a Fill that saw the flag down has its entry cleared by ForgetAll, and a
  // later one sees it up.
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
