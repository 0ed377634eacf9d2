// The save queue on a canned server: saves go only at a frame's end and only inside a run, one at a time,
// the next carrying everything marked since; a closed run still sends the record as it was; the offline mark
// follows the newest save.
#include "game/net/save_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/records/save_document.h"
#include "tests/game/net/api_client_fixture.h"
#include "tests/game/net/canned_responder.h"

namespace game::testing {
namespace {

class SaveQueueTest : public ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    Session().Record().DeviceUniqueIdentifier = Device;
    Responder.SetAnswer({200, R"({"Saved":"stored"})"});
  }
  // The save in flight lands (the pump, as before a frame).
  void Land() {
    for (int i = 0; i < 5000 && Client->RequestsInFlight() > 0; ++i) {
      Client->Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Client->RequestsInFlight(), 0u) << "the save never landed";
  }
  std::vector<std::string> SavedBodies() const {
    std::vector<std::string> bodies;
    for (const ReceivedRequest& request : Responder.Requests()) bodies.push_back(request.Body);
    return bodies;
  }

  CannedResponder Responder;
  std::string Device = "queue-device-1";
  std::unique_ptr<ApiConnect> Client = MakeClient(Responder.BaseUrl(), "TestKey123456789", Device);
  SaveQueue Queue{*Client, [this]() -> const Player& { return Session().Record(); }};
};

TEST_F(SaveQueueTest, NothingGoesOutsideARun) {
  Queue.MarkChanged();
  Queue.Flush();
  Queue.EndOfFrame();
  EXPECT_FALSE(Queue.HasWorkLeft()) << "before start-up the record is not the player's";

  Queue.Open();
  Queue.EndOfFrame();
  Land();
  Queue.Close();
  EXPECT_EQ(Client->RequestsInFlight(), 0u) << "the run's last save waits for the frame's end";
  Queue.EndOfFrame();
  Land();
  const size_t sent = Responder.Requests().size();
  EXPECT_EQ(sent, 2u) << "start-up's first save, then the run's last";
  Queue.MarkChanged();
  Queue.EndOfFrame();
  EXPECT_FALSE(Queue.HasWorkLeft());
  EXPECT_EQ(Client->RequestsInFlight(), 0u) << "after the run ended";
}

TEST_F(SaveQueueTest, ChangesGoAtTheFrameEndOneSaveAtATimeTheNextCarryingEverythingSince) {
  Queue.Open();
  Queue.EndOfFrame();
  EXPECT_EQ(Client->RequestsInFlight(), 1u);

  // Three actions while the first save is in flight: none goes until it has landed, then one carries all.
  for (int32_t crowns : {10, 20, 30}) {
    Session().Record().Crowns = crowns;
    Queue.MarkChanged();
    EXPECT_EQ(Client->RequestsInFlight(), 1u) << "a change is not sent mid-frame";
    Queue.EndOfFrame();
    EXPECT_EQ(Client->RequestsInFlight(), 1u) << "one save in flight at most";
  }
  Land();
  Queue.EndOfFrame();
  Land();
  Queue.EndOfFrame();
  EXPECT_FALSE(Queue.HasWorkLeft());
  EXPECT_EQ(SavedBodies().size(), 2u);
  EXPECT_EQ(SavedBodies().back(), WriteSaveDocument(Session().Record()));
  EXPECT_EQ(Queue.SavesSent(), 2);
}

TEST_F(SaveQueueTest, AClosedRunSendsTheRecordAsItWasWhenItClosed) {
  Queue.Open();
  Queue.EndOfFrame();  // in flight
  Session().Record().Crowns = 555;
  const std::string atClose = WriteSaveDocument(Session().Record());
  Queue.Close();
  Session().Record() = Player{};  // the next start-up forgets the record
  bool idle = false;
  Queue.WhenIdle([&idle] { idle = true; });
  EXPECT_FALSE(idle) << "the last save waits behind the one in flight";
  Land();
  Queue.EndOfFrame();
  Land();
  EXPECT_TRUE(idle);
  EXPECT_EQ(SavedBodies().back(), atClose);
}

TEST_F(SaveQueueTest, TheOfflineMarkFollowsTheNewestSave) {
  Queue.Open();
  Responder.SetAnswer({503, "busy"});
  Queue.EndOfFrame();
  Land();
  EXPECT_TRUE(Queue.Failing());
  Responder.SetAnswer({200, R"({"Saved":"stored"})"});
  Queue.MarkChanged();
  Queue.EndOfFrame();
  Land();
  EXPECT_FALSE(Queue.Failing()) << "the newest save landed";
}

TEST_F(SaveQueueTest, ASaveWaitsForTheDailyAndHourlyChecks) {
  Client->Hooks.AddDungeonPoints = [](int32_t) {};
  Client->CheckDailyRewards();
  Queue.Open();
  Queue.EndOfFrame();
  EXPECT_EQ(Queue.SavesSent(), 0) << "a new player's first save never races the day's grant";
  Land();
  Queue.EndOfFrame();
  EXPECT_EQ(Queue.SavesSent(), 1);
}

}  // namespace
}  // namespace game::testing
