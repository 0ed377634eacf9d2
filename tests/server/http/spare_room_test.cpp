/*
 * Checks a per-thread store of used buffers: GiveBack keeps a room whose capacity lies within the
 * bounds, and Take hands out the one kept last, emptied, or a new one when none is left. Kept
 * rooms can outlast a test, so each test uses a room type of its own.
 */
#include "server/http/spare_room.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace server {
namespace {

// A room whose capacity a test sets; each test has its own Tag, so its rooms are kept apart from the others'.
template <int Tag>
struct FakeRoom {
  size_t Capacity = 0;
  std::string Bytes;
  size_t capacity() const { return Capacity; }
  void clear() { Bytes.clear(); }
};

TEST(SpareRoom, ARoomComesBackEmptiedWithItsCapacity) {
  using Spare = SpareRoom<std::string, 4, 16, 1024>;
  std::string body(300, 'x');
  // Read from the string, since a library may allocate more than the 300 bytes asked for.
  const size_t capacity = body.capacity();
  Spare::GiveBack(std::move(body));
  const std::string taken = Spare::Take();
  EXPECT_TRUE(taken.empty()) << "no byte of the earlier request shows through";
  EXPECT_EQ(taken.capacity(), capacity);
  EXPECT_EQ(Spare::Take().capacity(), std::string().capacity()) << "none left: a new one";
}

TEST(SpareRoom, OnlyRoomsWithinTheBoundsAreKept) {
  using Room = FakeRoom<1>;
  using Spare = SpareRoom<Room, 8, 100, 200>;
  struct Case {
    size_t Capacity;
    bool Kept;
  };
  const Case cases[] = {{0, false}, {99, false}, {100, true}, {200, true}, {201, false}};
  for (const auto& c : cases) {
    Spare::GiveBack(Room{c.Capacity, "earlier"});
    // Taking after each GiveBack leaves the store empty for the next case; a room that was not
    // kept shows as a new one with capacity 0.
    const Room taken = Spare::Take();
    EXPECT_EQ(taken.Capacity, c.Kept ? c.Capacity : 0) << c.Capacity;
    EXPECT_TRUE(taken.Bytes.empty()) << c.Capacity;
  }
}

TEST(SpareRoom, AThreadKeepsAtMostCountRooms) {
  using Room = FakeRoom<2>;
  using Spare = SpareRoom<Room, 3, 1, 1000>;
  // 10, 20 and 30 fill the three places, 40 and 50 find none, and the takes below return the kept
  // ones last first.
  for (size_t capacity = 10; capacity <= 50; capacity += 10) Spare::GiveBack(Room{capacity, ""});
  EXPECT_EQ(Spare::Take().Capacity, 30u);
  EXPECT_EQ(Spare::Take().Capacity, 20u);
  EXPECT_EQ(Spare::Take().Capacity, 10u);
  EXPECT_EQ(Spare::Take().Capacity, 0u) << "the rooms past the count were freed";
}

TEST(SpareRoom, AnotherThreadTakesNoneOfThisThreadsRooms) {
  using Room = FakeRoom<3>;
  using Spare = SpareRoom<Room, 3, 1, 1000>;
  Spare::GiveBack(Room{64, ""});
  // Starts at 1, so that the 0 expected below can only come from the other thread's Take.
  size_t takenElsewhere = 1;
  std::thread([&] { takenElsewhere = Spare::Take().Capacity; }).join();
  EXPECT_EQ(takenElsewhere, 0u);
  EXPECT_EQ(Spare::Take().Capacity, 64u);
}

}  // namespace
}  // namespace server
