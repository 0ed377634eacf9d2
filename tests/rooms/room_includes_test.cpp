// Room boundaries: a folder's code may include only its own room and the rooms its library links, so the
// layering the README describes holds for every file, not only for the ones a reviewer read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/rooms/include_check.h"
#include "tests/rooms/room_map.h"

namespace rooms {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Serves as a small source root of its own: it holds its rooms.txt, and the folders named there
// are looked up below it.
const std::filesystem::path Fixture = std::filesystem::path(TIERLANDS_TEST_FIXTURES) / "rooms";

// A text that does not parse fails the test but still yields an empty map, so the caller goes on
// without taking the value of a failed result.
RoomMap MapOf(std::string_view text) {
  base::Result<RoomMap> map = RoomMap::Parse(text);
  EXPECT_TRUE(map) << map.Error().Message;
  return map ? map.Value() : RoomMap{};
}

TEST(RoomIncludes, EveryIncludeOfTheSourceTreeKeepsToItsRooms) {
  base::Result<RoomMap> map = RoomMap::Read(TIERLANDS_ROOMS_FILE);
  ASSERT_TRUE(map) << map.Error().Message;
  // Cycles are checked as well because rooms that reach each other through their links may use
  // each other, and the include check alone would then let includes pass in both directions.
  EXPECT_THAT(map.Value().LinkCycles(), IsEmpty());
  EXPECT_THAT(WrongIncludes(map.Value(), TIERLANDS_SOURCE_DIR), IsEmpty());
}

TEST(RoomIncludes, TheBuildDeclaresTheRoomsOfTheLayout) {
  base::Result<RoomMap> read = RoomMap::Read(TIERLANDS_ROOMS_FILE);
  ASSERT_TRUE(read) << read.Error().Message;
  const RoomMap& map = read.Value();
  // Turns a missing room into the word "none", so a wrong layout shows up as a readable mismatch
  // instead of a null pointer being followed.
  const auto nameOf = [&map](std::string_view path) { return map.RoomOf(path) ? map.RoomOf(path)->Name : "none"; };
  EXPECT_EQ(nameOf("game/ui/crafting/crafting_screen.h"), "game_ui") << "a subsystem's screens are in the ui room";
  EXPECT_EQ(nameOf("game/world/world_map.h"), "game_world") << "a room is declared before its folder exists";
  EXPECT_EQ(nameOf("server/http/http_server.cpp"), "server_http");
  EXPECT_EQ(nameOf("server/accounts/account.cpp"), "server_core");
  EXPECT_EQ(nameOf("tests/game/support/game_state.h"), "none");
  EXPECT_EQ(nameOf("bench/records_bench.cpp"), "none");
  // The order the README gives, seen from both ends.
  const Room& records = *map.RoomOf("game/records");
  const Room& ui = *map.RoomOf("game/ui");
  EXPECT_TRUE(map.MayUse(ui, *map.RoomOf("game/tutorial")));
  EXPECT_TRUE(map.MayUse(ui, records));
  EXPECT_FALSE(map.MayUse(ui, *map.RoomOf("game/services")));
  EXPECT_FALSE(map.MayUse(*map.RoomOf("game/net"), *map.RoomOf("game/core")));
  EXPECT_FALSE(map.MayUse(*map.RoomOf("server/routes"), *map.RoomOf("engine/core")));
  EXPECT_TRUE(map.MayUse(*map.RoomOf("server/routes"), records));
  EXPECT_FALSE(map.MayUse(records, *map.RoomOf("engine/platform"))) << "the server shares the records";
}

TEST(RoomIncludes, AWrongIncludeIsNamedWithItsFileAndLine) {
  base::Result<RoomMap> map = RoomMap::Read(Fixture / "rooms.txt");
  ASSERT_TRUE(map) << map.Error().Message;
  EXPECT_THAT(WrongIncludes(map.Value(), Fixture),
              ElementsAre("lib/low/a.h:2: lib/high/b.h is in room high, which low may not use",
                          "lib/side/c.h:4: lib/high/sub/d.h is in room high, which side may not use",
                          "lib/side/c.h:5: outside/helper.h is in no room, and side may use only rooms",
                          "high and low include each other (lib/high/b.h:2 and lib/low/a.h:2)"));
}

TEST(RoomIncludes, RoomsThatLinkEachOtherAreACycle) {
  // No two rooms here name each other: a uses c, c uses b and b uses a. Still, a reaches b through
  // c and b reaches a directly, so the three pairs of the ring are reported. Room d reaches the
  // ring but nothing leads back to it, so it is in no pair.
  const RoomMap map = MapOf("ROOM a\nDIR a\nUSES c\nROOM b\nDIR b\nUSES a\nROOM c\nDIR c\nUSES b\nROOM d\nUSES a\n");
  EXPECT_THAT(map.LinkCycles(), ElementsAre("a and b link each other", "a and c link each other",
                                            "b and c link each other"));
  // Two ways to be malformed: a DIR line with no room to attach to, and a first word that is not
  // among the three known ones.
  EXPECT_FALSE(RoomMap::Parse("DIR before any room\n"));
  EXPECT_FALSE(RoomMap::Parse("ROOM a\nLINKS b\n"));
}

}  // namespace
}  // namespace rooms
