// A loopback port that takes connections and never answers: for the request time limit.
#pragma once

#include <string>

namespace game::testing {

class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  std::string BaseUrl() const;  // http://127.0.0.1:PORT/api/

 private:
  int Listener = -1;
  int Port = 0;
};

}  // namespace game::testing
