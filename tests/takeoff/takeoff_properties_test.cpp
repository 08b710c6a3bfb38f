// Properties of ComputeTakeoff over a grid of cases on stand-in charts that vary with
// altitude, temperature and weight: the takeoff weight within its limits, V1 within its
// limits, a longer runway never lowering the field-length-limited weight.
#include "takeoff_properties.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/shared_state.h"
#include "app/startup.h"
#include "standin_charts.h"
#include "support/shared_state_test.h"
#include "takeoff/takeoff.h"

namespace tarvex {
namespace {

// One input combination for ComputeTakeoff; condition and flaps are Int16 codes copied into
// gs.RwyCondition and gs.FlapsSel.
struct Case {
  double pressAlt, oat, rwy, headwind;
  Int16 condition, flaps;
  double mode, obstacleHeight, obstacleDist;
};

// Builds the label passed as `where`, so a failing expectation names every input of its case.
std::string Describe(const Case& c) {
  std::ostringstream os;
  os << "PA " << c.pressAlt << " OAT " << c.oat << " rwy " << c.rwy << " wind " << c.headwind
     << " cond " << c.condition << " flaps " << c.flaps << " mode " << c.mode << " obstacle "
     << c.obstacleHeight << "/" << c.obstacleDist;
  return os.str();
}

// Writes each Case field into the shared state gs and runs ComputeTakeoff; all results are then
// read from gs.
void RunCase(const Case& c) {
  gs.PressAlt = c.pressAlt;
  gs.OAT = c.oat;
  // ISA temperature from pressure altitude, e.g. 8000 ft gives 15 - 15.84 = -0.84 °C.
  gs.ISATemp = 15 - 0.00198 * c.pressAlt;
  gs.RwyLength = c.rwy;
  gs.HeadwindKt = c.headwind;
  gs.RwyCondition = c.condition;
  gs.FlapsSel = c.flaps;
  gs.ObstacleSIDMode = c.mode;
  gs.ObstacleHeight = c.obstacleHeight;
  gs.ObstacleDist = c.obstacleDist;
  // Cleared so a case whose takeoff leaves Vmbe unset does not carry over the previous case's
  // value.
  gs.Vmbe = 0;
  ComputeTakeoff();
}

class TakeoffProperties : public tarvex::testing::SharedStateTest {
 protected:
  void SetUp() override {
    tarvex::testing::SharedStateTest::SetUp();
    SetCountsAndLimits();
    standin::Reset();
    standin::shapes().toflPerFt = 0.3;
    standin::shapes().vmbe = 139;
    gs.WithTR = 1;
  }
};

// 2 × 4 × 4 × 3 × 3 × 3 = 864 cases, all with a 5 kt tailwind and a 700 ft obstacle at 25000 ft.
TEST_F(TakeoffProperties, ResultsStayWithinEveryLimit) {
  int onChart = 0, total = 0;
  for (Int16 flaps : {1, 2}) {
    for (Int16 condition : {0, 1, 3, 8}) {
      for (double pa : {0.0, 4000.0, 8000.0, 14000.0}) {
        for (double oat : {-30.0, 15.0, 45.0}) {
          for (double rwy : {3500.0, 6000.0, 11000.0}) {
            for (double mode : {0.0, 1.0, 2.0}) {
              const Case c{pa, oat, rwy, -5, condition, flaps, mode, 700, 25000};
              RunCase(c);
              testing::ExpectTakeoffProperties(Describe(c));
              onChart += gs.OffChartFlag == 0;
              ++total;
            }
          }
        }
      }
    }
  }
  // ExpectTakeoffProperties returns early off the chart, so more than 288 of the 864 cases must be
  // on it.
  EXPECT_GT(onChart, total / 3);
}

TEST_F(TakeoffProperties, LongerRunwayNeverLowersTheFieldLimit) {
  for (Int16 condition : {0, 1, 2, 9}) {
    for (double pa : {0.0, 6000.0, 12000.0}) {
      double previous = 0;
      // 37 runway lengths per condition and altitude; previous starts at 0, so the first length
      // always passes.
      for (double rwy = 3000; rwy <= 12000; rwy += 250) {
        RunCase({pa, 20, rwy, 0, condition, 1, 0, 0, 0});
        EXPECT_GE(gs.TOfieldLimitWeight, previous)
            << "cond " << condition << " PA " << pa << " rwy " << rwy;
        previous = gs.TOfieldLimitWeight;
      }
    }
  }
}

}  // namespace
}  // namespace tarvex
