// An outside-change watcher that keeps what it was told, for tests that wait for a word to arrive.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "server/storage/storage.h"

namespace server::testing {

class RecordingChanges final : public OutsideChanges {
 public:
  void Changed(std::string_view device) override { Note([&] { Devices.emplace(device); }); }
  void ChangedAny() override { Note([&] { ++Any; }); }
  void Blind() override { Note([&] { ++Blinds; Seeing = false; }); }
  void See() override { Note([&] { ++Sees; Seeing = true; }); }

  // Whether the condition, read under the lock, came true within five seconds.
  template <typename Condition>
  bool WaitFor(Condition condition) {
    std::unique_lock lock(Mutex);
    return Told.wait_for(lock, std::chrono::seconds(5), [&] { return condition(*this); });
  }
  void Forget() {
    std::lock_guard lock(Mutex);
    Devices.clear();
    Any = Blinds = Sees = 0;
  }
  // Whether a change of the device was told, by name or as any; for conditions, read under the lock.
  bool Heard(const std::string& device) const { return Any > 0 || Devices.contains(device); }
  // The same, taking the lock.
  bool HeardNow(const std::string& device) {
    std::lock_guard lock(Mutex);
    return Heard(device);
  }

  std::set<std::string, std::less<>> Devices;
  int Any = 0;
  int Blinds = 0;
  int Sees = 0;
  bool Seeing = true;

 private:
  template <typename Change>
  void Note(Change change) {
    {
      std::lock_guard lock(Mutex);
      change();
    }
    Told.notify_all();
  }

  std::mutex Mutex;
  std::condition_variable Told;
};

}  // namespace server::testing
