// Climb gradient (%) required to clear an obstacle with flaps 10: one chart for a close-in
// obstacle (under the first-segment line, within 9500 ft) and one for every other obstacle
// within the chart length. Each gradient line gives the distance (ft from the end of the
// takeoff field length) at which a path of that gradient reaches the obstacle height; the
// distances are linear in the height. A boundary distance, a function of the height, chooses
// one of two line sets; the gradient is then interpolated between the two lines that bracket
// the obstacle's distance. Line 0 is the 2.4 % line, line k (1 to 17) the (k + 2) % line.
// The printed tables are generated (generated/obstacle_gradient10_tables.h).
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/obstacle_gradient10_tables.h"
#include "charts/lookup/obstacle_lookup.h"

namespace tarvex {

namespace {

constexpr ObstacleChart kFarChart{obstacle10::kFarBoundary, obstacle10::kFarFirstSet,
                                  obstacle10::kFarSecondSet, 9};
constexpr ObstacleChart kNearChart{obstacle10::kNearBoundary, obstacle10::kNearFirstSet,
                                   obstacle10::kNearSecondSet, 12};

}  // namespace

void LookupObstacleGradFlaps10() { LookupObstacleGrad(kFarChart); }
void LookupObstacleGradNearFlaps10() { LookupObstacleGrad(kNearChart); }

void ReqObstacleGradFlaps10() { ReadObstacleGrad(kFarChart); }
void ReqObstacleGradNearFlaps10() { ReadObstacleGrad(kNearChart); }

}  // namespace tarvex
