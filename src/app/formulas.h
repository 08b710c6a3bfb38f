// The two formulas that turn what the pilot types into the quantities the charts are read
// with. Pure functions: they read only their arguments.
#pragma once

namespace tarvex {

// Pressure altitude (ft, whole, rounded down) from the field elevation (ft) and the altimeter
// setting: above 100 it is hPa, otherwise inches of mercury.
double ComputePressAlt(const double& elevation, const double& altimeter);

// Wind component along the runway (kt): positive a headwind, negative a tailwind.
double ComputeHeadwind(const double& windDirection, const double& windSpeed,
                       const double& runwayHeading);

}  // namespace tarvex
