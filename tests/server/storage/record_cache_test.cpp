#include "server/storage/record_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

const std::string Large = "{\"ChestItems\":[" + std::string(4000, ' ') + "]}";  // packs
const std::string Small = "{}";                                                  // stays text

RecordCache::Record Stored(const std::string& document, RecordVersion version = 1) {
  return RecordCache::Record::Of(document, version);
}

void FillNow(RecordCache& cache, const std::string& device, const std::string& document) {
  cache.Fill(device, cache.Ticket(device), "hash", Stored(document));
}

TEST(RecordCache, KeepsWhatAReaderFilledAndGivesItBackWhole) {
  RecordCache cache(1 << 20);
  EXPECT_FALSE(cache.Find("device-one"));
  for (const auto& document : {Large, Small}) {
    FillNow(cache, "device-one", document);
    const auto entry = cache.Find("device-one");
    ASSERT_TRUE(entry && entry->Stored);
    EXPECT_EQ(entry->SecretHash, "hash");
    EXPECT_EQ(entry->Stored->Text, document);
    EXPECT_TRUE(entry->Stored->Holds(document));
    EXPECT_FALSE(entry->Stored->Holds(document + " "));
    std::string oneByteOff = document;
    oneByteOff[oneByteOff.size() / 2] ^= 1;
    EXPECT_FALSE(entry->Stored->Holds(oneByteOff)) << "the same size, one byte off";
    // The stored form the write made carries the same text and hash the cache keeps.
    const auto stored = StoredDocument::Of(document);
    EXPECT_EQ(stored.Packed, document == Large);
    EXPECT_EQ(RecordCache::Record::Of(stored, 1).Hash, entry->Stored->Hash);
  }
  // A fill that read only the secret neither drops the document kept nor needs one.
  cache.Fill("device-one", cache.Ticket("device-one"), "hash", std::nullopt);
  EXPECT_TRUE(cache.Find("device-one")->Stored);
  cache.Fill("device-two", cache.Ticket("device-two"), "hash", std::nullopt);
  ASSERT_TRUE(cache.Find("device-two"));
  EXPECT_FALSE(cache.Find("device-two")->Stored);
}

// A fill that read before a write, or while the cache could not see the writes, never keeps what it read.
TEST(RecordCache, AFillThatReadBeforeAChangeKeepsNothing) {
  const std::pair<const char*, void (*)(RecordCache&)> changes[] = {
      {"the device forgotten", [](RecordCache& cache) { cache.Forget("device-one"); }},
      {"a write of it begun", [](RecordCache& cache) { cache.BeginWrite("device-one"); }},
      {"any device changed", [](RecordCache& cache) { cache.ChangedAny(); }},
      {"blind", [](RecordCache& cache) { cache.Blind(); }},
      {"blind, then seeing again", [](RecordCache& cache) { cache.Blind(), cache.See(); }},
  };
  for (const auto& [name, change] : changes) {
    RecordCache cache(1 << 20);
    FillNow(cache, "device-one", Large);
    const auto ticket = cache.Ticket("device-one");
    change(cache);
    EXPECT_FALSE(cache.Find("device-one")) << name << ": what was kept goes";
    cache.Fill("device-one", ticket, "hash", Stored(Large));
    EXPECT_FALSE(cache.Find("device-one")) << name << ": the late fill is dropped";
  }
  RecordCache cache(1 << 20);
  cache.Blind();
  FillNow(cache, "device-one", Large);
  EXPECT_FALSE(cache.Find("device-one")) << "a blind cache keeps nothing";
  cache.See();
  FillNow(cache, "device-one", Large);
  EXPECT_TRUE(cache.Find("device-one"));
}

// A write keeps what it stored only where nothing it did not see can have come after it.
TEST(RecordCache, AWriteKeepsWhatItStoredWhenNothingElseCameBetween) {
  const RecordCache::Record written = Stored(Large, 7);
  const struct {
    const char* Name;
    bool SecretKnown;
    void (*Meanwhile)(RecordCache&);
    bool Stored;
    bool Kept;
  } cases[] = {
      {"alone", true, [](RecordCache&) {}, true, true},
      {"stale or failed", true, [](RecordCache&) {}, false, false},
      {"the secret unknown", false, [](RecordCache&) {}, true, false},
      {"the device changed elsewhere", true, [](RecordCache& cache) { cache.Changed("device-one"); }, true, false},
      {"any device changed", true, [](RecordCache& cache) { cache.ChangedAny(); }, true, false},
      {"blind", true, [](RecordCache& cache) { cache.Blind(); }, true, false},
      {"blind, then seeing again", true, [](RecordCache& cache) { cache.Blind(), cache.See(); }, true, false},
      {"another device forgotten", true, [](RecordCache& cache) { cache.Forget("device-two"); }, true, true},
  };
  for (const auto& test : cases) {
    RecordCache cache(1 << 20);
    if (test.SecretKnown) cache.Fill("device-one", cache.Ticket("device-one"), "hash", std::nullopt);
    const auto pass = cache.BeginWrite("device-one");
    EXPECT_FALSE(cache.Find("device-one")) << test.Name << ": forgotten while it runs";
    test.Meanwhile(cache);
    cache.EndWrite("device-one", pass, test.Stored ? std::optional(written) : std::nullopt);
    const auto entry = cache.Find("device-one");
    EXPECT_EQ(bool(entry), test.Kept) << test.Name;
    if (entry) {
      EXPECT_EQ(entry->Stored->Text, Large) << test.Name;
      EXPECT_EQ(entry->Stored->Version, 7) << test.Name;
    }
  }
}

// Two writes of one device at once may commit in either order: neither keeps what it stored, and a third
// one, alone again, does.
TEST(RecordCache, OverlappingWritesOfADeviceKeepNothing) {
  RecordCache cache(1 << 20);
  const auto first = Stored("{\"n\":1}", 1);
  const auto second = Stored("{\"n\":2}", 2);
  cache.Fill("device-one", cache.Ticket("device-one"), "hash", std::nullopt);
  const auto one = cache.BeginWrite("device-one");
  FillNow(cache, "device-one", Small);  // a reader that looked while the first ran
  const auto two = cache.BeginWrite("device-one");
  cache.EndWrite("device-one", two, second);
  EXPECT_FALSE(cache.Find("device-one"));
  cache.EndWrite("device-one", one, first);
  EXPECT_FALSE(cache.Find("device-one"));

  cache.Fill("device-one", cache.Ticket("device-one"), "hash", std::nullopt);
  const auto three = cache.BeginWrite("device-one");
  cache.EndWrite("device-one", three, second);
  ASSERT_TRUE(cache.Find("device-one"));
  EXPECT_EQ(cache.Find("device-one")->Stored->Text, "{\"n\":2}");
}

TEST(RecordCache, TheBudgetKeepsTheRecentlyUsed) {
  // With a budget of zero even the two-byte document is not kept.
  RecordCache none(0);
  FillNow(none, "device-one", Small);
  EXPECT_FALSE(none.Find("device-one"));

  RecordCache cache(64 * 1024);  // a few small entries in each of its shards
  FillNow(cache, "device-kept", Small);
  FillNow(cache, "device-left", Small);
  // The 2000 documents of 200 characters come to 400,000 bytes against a budget of 65,536, so
  // older entries have to go.
  for (int n = 0; n < 2000; ++n) {
    const std::string device = "device-" + std::to_string(n);
    FillNow(cache, device, std::string(200, 'x'));
    // This lookup is also what keeps device-kept recently used in every round. Looking up
    // device-left inside the loop would refresh it too, so it is checked only at the end.
    ASSERT_TRUE(cache.Find("device-kept")) << n;
  }
  EXPECT_FALSE(cache.Find("device-left"));
}

// A fetch's answer is made once for each record version kept, and its bytes count: an entry that fits
// alone but not with its answer goes from the cache (the caller's answer stays whole).
TEST(RecordCache, AFetchAnswerIsMadeOnceAndCountsAgainstTheBudget) {
  static int made = 0;
  const auto make = [](std::string_view text) {
    ++made;
    return "<" + std::string(text) + ">";
  };
  const std::string document(1000, 'x');
  RecordCache roomy(1 << 20);
  FillNow(roomy, "device-one", document);
  const auto entry = roomy.Find("device-one");
  EXPECT_EQ(roomy.Answer("device-one", *entry, make), "<" + document + ">");
  EXPECT_EQ(roomy.Answer("device-one", *entry, make), "<" + document + ">");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(roomy.Find("device-one"), entry) << "kept, answer and all";

  RecordCache tight(64 * 1500);  // 1,500 bytes a shard: the entry fits, the answer beside it does not
  FillNow(tight, "device-one", document);
  const auto alone = tight.Find("device-one");
  ASSERT_TRUE(alone);
  EXPECT_EQ(tight.Answer("device-one", *alone, make), "<" + document + ">");
  EXPECT_FALSE(tight.Find("device-one"));
  FillNow(tight, "device-one", document);
  EXPECT_TRUE(tight.Find("device-one")) << "what the shard counted went with the entry";
}

}  // namespace
}  // namespace server
