// Climb gradient (%) required to clear an obstacle with flaps 20: one chart for a close-in
// obstacle (under the first-segment line, within 9500 ft) and one for every other obstacle
// within the chart length. Each gradient line gives the distance (ft from the end of the
// takeoff field length) at which a path of that gradient reaches the obstacle height; the
// distances are linear in the height. A boundary distance, a function of the height (for the
// far chart the second-segment reach), chooses the short-range set (17 lines) or the
// long-range set (10 lines far, 14 close-in); the gradient is then interpolated between the two
// lines that bracket the obstacle's distance. Line 0 is the 2.4 % line, line k (1 to 16) the
// (k + 2) % line.
// The printed tables are generated (generated/obstacle_gradient20_tables.h).
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/obstacle_gradient20_tables.h"
#include "charts/lookup/obstacle_lookup.h"

namespace tarvex {

namespace {

constexpr ObstacleChart kFarChart{obstacle20::kFarBoundary, obstacle20::kFarShortSet,
                                  obstacle20::kFarLongSet};
constexpr ObstacleChart kNearChart{obstacle20::kNearBoundary, obstacle20::kNearShortSet,
                                   obstacle20::kNearLongSet};

}  // namespace

void LookupObstacleGradFlaps20() { LookupObstacleGrad(kFarChart); }
void LookupObstacleGradNearFlaps20() { LookupObstacleGrad(kNearChart); }

void ReqObstacleGradFlaps20() { ReadObstacleGrad(kFarChart); }
void ReqObstacleGradNearFlaps20() { ReadObstacleGrad(kNearChart); }

}  // namespace tarvex
