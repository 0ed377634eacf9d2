/*
 * Keeps the current advert service, with a tips service as the fallback.
 */
#include "game/services/advert_service.h"

#include "game/services/tips_advert_service.h"

namespace game {

namespace {
AdvertService* installed = nullptr;
}  // namespace

AdvertService& AdvertService::Current() {
  static TipsAdvertService tips;
  return installed ? *installed : tips;
}

// The pointer is not owned, so the service must outlive its use; null brings the tips service
// back.
void AdvertService::Install(AdvertService* service) { installed = service; }

}  // namespace game
