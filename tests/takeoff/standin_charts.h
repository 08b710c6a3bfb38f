// Simple charts of known shape for the takeoff computation's tests: the searches, limits and
// dispatch can be checked against numbers worked out by hand. The test program that links
// standin_charts.cpp runs ComputeTakeoff on them: they are put into the chart table Charts()
// when the program starts and again by every Reset(). A test may replace any further entry of
// Charts() itself; the next Reset() puts the stand-ins back.
#pragma once

#include <string>

namespace tarvex::standin {

// The shapes, adjustable by each test; Reset() restores these defaults.
struct Shapes {
  double climbLimit = 42200;     // lb, before the MTOW cap
  double toflAt20000 = 2500;     // ft, dry field length at 20000 lb
  double toflPerLb = 0.25;       // ft per lb
  double toflPerFt = 0;          // ft of field length per ft of pressure altitude
  double wetFactor = 1.15;       // wet distance / dry field length
  double gradAt20000 = 9;        // % second-segment gradient at 20000 lb
  double gradPerLb = 0.0003;     // % per lb
  double v2At20000 = 100;        // kt
  double v2PerLb = 0.002;        // kt per lb
  double vrBelowV2 = 5;          // kt
  double v1BelowVR = 3;          // kt
  double vmbe = 200;             // kt
  double v1miniAt20000 = 95;     // kt
  double v1miniPerLb = 0.0005;   // kt per lb
  double wetV1 = 120;            // kt
  double wetV1mini = 104;        // kt
  double finalGradAt20000 = 12;  // % gross final-segment gradient at 20000 lb
  double finalGradPerLb = 0.0004;
  double finalGradPerFt = 0.0004;    // % per ft of altitude
  double secondSegWindPerKt = 0.02;  // % per kt of headwind in the second-segment correction
};

Shapes& shapes();

// How often each chart ran since Reset().
struct Calls {
  int dryTOFL = 0;
  int wetTOFL = 0;
  int secondSeg = 0;
  int finalSeg = 0;
  int reqObstacleGrad = 0;
  double mctChartPA = 0;  // where the maximum-continuous N1 was read
  double mctChartOAT = 0;
};
Calls& calls();

// Defaults, no calls counted, every stand-in in Charts() and the program's own charts in the
// other entries.
void Reset();
// Fresh shared state and limits, the stand-ins at their defaults, and a flaps-10 takeoff at
// sea level, ISA (15 deg C), from a 9000 ft runway with thrust reversers.
void SetUpSeaLevelTakeoff();

}  // namespace tarvex::standin
