// Reads one thrust chart at a pressure altitude and temperature, as the takeoff computation
// sets them (ChartPA, ChartOAT), with the given anti-ice code; the chart's lines at that
// temperature stay in ChartLine(1..n).
#pragma once

#include <array>
#include <ostream>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/thrust/thrust.h"

namespace tarvex::testing {

inline double ReadChart(thrust::Chart chart, Int16 antiIce, double pa, double oat) {
  gs.AntiIce = antiIce;
  gs.ChartPA = pa;
  gs.ChartOAT = oat;
  switch (chart) {
    case thrust::Chart::Takeoff:
      ComputeTakeoffN1();
      return gs.TakeoffN1;
    case thrust::Chart::TakeoffAPR:
      ComputeTakeoffN1APR();
      return gs.TakeoffN1APR;
    default:
      ComputeMCTN1();
      return gs.MCTN1;
  }
}

// One chart with one anti-ice setting, named for the test's name.
struct ChartCase {
  const char* name;
  thrust::Chart chart;
  Int16 antiIce;
  friend void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }
};

// Every thrust chart, anti-ice off and on.
inline constexpr std::array<ChartCase, 6> kEveryChart{{
    {"TakeoffAntiIceOff", thrust::Chart::Takeoff, 0},
    {"TakeoffAntiIceOn", thrust::Chart::Takeoff, 1},
    {"AprAntiIceOff", thrust::Chart::TakeoffAPR, 0},
    {"AprAntiIceOn", thrust::Chart::TakeoffAPR, 1},
    {"MaxContinuousAntiIceOff", thrust::Chart::MaxContinuous, 0},
    {"MaxContinuousAntiIceOn", thrust::Chart::MaxContinuous, 1},
}};

}  // namespace tarvex::testing
