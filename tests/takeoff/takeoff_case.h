// One takeoff case on the program's own charts, as the takeoff window would hand it over: the
// inputs, a line naming them for a failure message, and a run of ComputeTakeoff.
#pragma once

#include <sstream>
#include <string>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "takeoff/takeoff.h"

namespace tarvex::testing {

struct TakeoffCase {
  Int16 flaps = 1;
  Int16 condition = 0;
  double mode = 0;  // 0 none, 1 SID, 2 obstacle
  double pressAlt = 0, oat = 15, slope = 0, headwind = 0, rwy = 8000;
  Int16 antiIce = 0;
  Int16 withTR = 1;                 // thrust reversers
  Int16 stdFlightPath = 0;          // the standard-flight-path option
  double height = 0, distance = 0;  // equivalent obstacle (a SID's as the screen forms it)
  double proposed = 0;              // lb, the proposed weight (0 none)
};

inline std::string Describe(const TakeoffCase& c) {
  std::ostringstream os;
  os << "flaps " << (c.flaps == 1 ? 10 : 20) << " runway condition " << c.condition << " mode "
     << c.mode << " PA " << c.pressAlt << " OAT " << c.oat << " slope " << c.slope << " wind "
     << c.headwind << " rwy " << c.rwy << " anti-ice " << c.antiIce << " reversers " << c.withTR
     << " standard path " << c.stdFlightPath << " obstacle " << c.height << " ft at " << c.distance
     << " ft";
  if (c.proposed != 0) os << " proposed " << c.proposed << " lb";
  return os.str();
}

// Fresh shared state with the case's inputs, then ComputeTakeoff.
inline void RunTakeoffCase(const TakeoffCase& c) {
  ResetSharedState();
  SetCountsAndLimits();
  gs.FlapsSel = c.flaps;
  gs.RwyCondition = c.condition;
  gs.WithTR = c.withTR;
  gs.PressAlt = c.pressAlt;
  gs.FieldElevation = c.pressAlt;
  gs.OAT = c.oat;
  gs.ISATemp = 15 - 0.00198 * c.pressAlt;
  gs.RwyLength = c.rwy;
  gs.RwySlope = c.slope;
  gs.HeadwindKt = c.headwind;
  gs.AntiIce = c.antiIce;
  gs.StdFlightPathOption = c.stdFlightPath;
  gs.ObstacleSIDMode = c.mode;
  gs.ObstacleHeight = c.height;
  gs.ObstacleDist = c.distance;
  gs.SIDAltitude = c.pressAlt + c.height;
  gs.ProposedWeight = c.proposed;
  gs.Vmbe = 0;
  ComputeTakeoff();
}

}  // namespace tarvex::testing
