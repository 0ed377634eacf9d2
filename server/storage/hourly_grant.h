// The arithmetic of the hourly grant, shared by every storage backend so they cannot disagree.
#pragma once

#include <cstdint>
#include <optional>

#include "server/storage/storage.h"

namespace server {

struct HourlyGrant {
  int32_t Points = 0;
  int64_t NextAnchor = 0;  // the grant clock after this grant: the anchor moved on by the hours granted
};

// The grant due at `now` for a grant clock started at `anchor`: none when no full hour has passed (or the
// clock reads earlier than the anchor). The partial hour in progress is kept; hours beyond the cap are not.
std::optional<HourlyGrant> ComputeHourlyGrant(int64_t anchor, int64_t now, const HourlyRule& rule);

}  // namespace server
