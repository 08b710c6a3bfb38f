// The generator's mirror of the thrust charts agrees with the program to the bit: every check
// the generator reports (tools/chartgen/thrust.py) holds for these procedures too.
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "charts/thrust/generated/thrust_probes.h"
#include "charts/thrust/thrust.h"

namespace tarvex {
namespace {

TEST(ThrustProbes, ProgramReproducesTheGeneratorsMirrorExactly) {
  int mismatches = 0;
  for (const auto& row : thrust_tables::kProbes) {
    ResetSharedState();
    gs.AntiIce = static_cast<Int16>(row[1]);
    gs.ChartPA = row[2];
    gs.ChartOAT = row[3];
    double got = 0;
    switch (static_cast<int>(row[0])) {
      case 0:
        ComputeTakeoffN1();
        got = gs.TakeoffN1;
        break;
      case 1:
        ComputeTakeoffN1APR();
        got = gs.TakeoffN1APR;
        break;
      default:
        ComputeMCTN1();
        got = gs.MCTN1;
        break;
    }
    EXPECT_EQ(got, row[4]) << "chart " << row[0] << " anti-ice " << row[1] << " at " << row[2]
                           << " ft, " << row[3] << " deg C";
    if (got != row[4] && ++mismatches > 10) break;
  }
}

}  // namespace
}  // namespace tarvex
