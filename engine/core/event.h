// A list of listeners called in the order they were added. Listeners may add or remove listeners, or the
// event's owner may be destroyed, while the event is raised: the call goes on with the list it started with.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    auto copy = std::make_shared<std::vector<Listener>>(*Listeners);
    copy->push_back(std::move(listener));
    Listeners = std::move(copy);
  }
  void RemoveAllListeners() { Listeners = std::make_shared<std::vector<Listener>>(); }
  size_t ListenerCount() const { return Listeners->size(); }

  void Invoke(Args... args) const {
    std::shared_ptr<const std::vector<Listener>> held = Listeners;  // survives listeners that change the list
    for (const Listener& listener : *held) listener(args...);
  }

 private:
  std::shared_ptr<const std::vector<Listener>> Listeners = std::make_shared<std::vector<Listener>>();
};

}  // namespace engine
