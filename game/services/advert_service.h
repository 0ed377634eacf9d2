// The rewarded video advert service as the game uses it: started once a run with the game id and the
// test-mode flag, one listener told when a placement is ready and how an advert ended, asked whether a
// placement is ready and to show it. Main thread only.
#pragma once

#include <string>

namespace game {

enum class AdvertResult { Finished, Skipped, Failed };

class AdvertListener {
 public:
  virtual ~AdvertListener() = default;
  virtual void OnAdvertReady(const std::string& placementId) = 0;
  virtual void OnAdvertFinished(const std::string& placementId, AdvertResult result) = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  // The listener must outlive its registration (none unregisters).
  virtual void SetListener(AdvertListener* listener) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
};

}  // namespace game
