#include "server/storage/record_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

const std::string Large = "{\"ChestItems\":[" + std::string(4000, ' ') + "]}";  // packs
const std::string Small = "{}";                                                  // stays text

TEST(RecordCache, KeepsWhatAReaderFilledAndGivesItBackWhole) {
  RecordCache cache(1 << 20);
  EXPECT_FALSE(cache.Find("device-one"));
  for (const auto& document : {Large, Small}) {
    cache.Fill("device-one", cache.Ticket("device-one"), "hash", document);
    const auto entry = cache.Find("device-one");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->SecretHash, "hash");
    EXPECT_EQ(entry->Document(), document);
    EXPECT_TRUE(entry->Holds(document));
    EXPECT_FALSE(entry->Holds(document + " "));
    EXPECT_EQ(entry->Packed, document == Large);
  }
}

// A fill that read before a write, or while the cache could not see the writes, never keeps what it read.
TEST(RecordCache, AFillThatReadBeforeAChangeKeepsNothing) {
  const std::pair<const char*, void (*)(RecordCache&)> changes[] = {
      {"the device forgotten", [](RecordCache& cache) { cache.Forget("device-one"); }},
      {"any device changed", [](RecordCache& cache) { cache.ChangedAny(); }},
      {"blind", [](RecordCache& cache) { cache.Blind(); }},
      {"blind, then seeing again", [](RecordCache& cache) { cache.Blind(), cache.See(); }},
  };
  for (const auto& [name, change] : changes) {
    RecordCache cache(1 << 20);
    cache.Fill("device-one", cache.Ticket("device-one"), "hash", Large);
    const auto ticket = cache.Ticket("device-one");
    change(cache);
    EXPECT_FALSE(cache.Find("device-one")) << name << ": what was kept goes";
    cache.Fill("device-one", ticket, "hash", Large);
    EXPECT_FALSE(cache.Find("device-one")) << name << ": the late fill is dropped";
  }
  RecordCache cache(1 << 20);
  cache.Blind();
  cache.Fill("device-one", cache.Ticket("device-one"), "hash", Large);
  EXPECT_FALSE(cache.Find("device-one")) << "a blind cache keeps nothing";
  cache.See();
  cache.Fill("device-one", cache.Ticket("device-one"), "hash", Large);
  EXPECT_TRUE(cache.Find("device-one"));
}

TEST(RecordCache, TheBudgetKeepsTheRecentlyUsed) {
  RecordCache none(0);
  none.Fill("device-one", none.Ticket("device-one"), "hash", Small);
  EXPECT_FALSE(none.Find("device-one"));

  RecordCache cache(64 * 1024);  // a few small entries in each of its shards
  cache.Fill("device-kept", cache.Ticket("device-kept"), "hash", Small);
  cache.Fill("device-left", cache.Ticket("device-left"), "hash", Small);
  for (int n = 0; n < 2000; ++n) {
    const std::string device = "device-" + std::to_string(n);
    cache.Fill(device, cache.Ticket(device), "hash", std::string(200, 'x'));
    ASSERT_TRUE(cache.Find("device-kept")) << n;
  }
  EXPECT_FALSE(cache.Find("device-left"));
}

}  // namespace
}  // namespace server
