// The contaminated field length (FindContamTOFL) against its definition: the runway stepped down
// from its full length in 100-ft, then 10-, 1- and 0.1-ft steps, each length tried in turn, each
// stage from the last length long enough, down to 2300 ft. The search halves the 100-ft and
// 10-ft steps instead of trying them all, and mostly reads the chart only where the line says
// the search ends; it must give the same length, and leave the same trial behind, on every
// contaminant, with and without reversers, on runways of every length and at every wet
// distance, the lengths where an equivalent-length line changes piece, the runways too short
// and the searches down to 2300 ft included.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/equiv_wet_length_tables.h"
#include "support/shared_state_test.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {
namespace {

double wetDistance = 0;
void FixedWetDistance() { gs.WetTOFL = wetDistance; }

// Every length tried in turn.
void SteppedDown() {
  Charts().WetTOFLFlaps20();
  const double wet = std::floor(gs.WetTOFL + 0.5);
  double equivalent = 0;
  auto longEnough = [&](double length) {
    gs.TrialRwyLength = length;
    ComputeEquivWetTrialLength();
    equivalent = std::floor(gs.EquivWetRwyLength + 0.5);
    return wet < equivalent;
  };
  longEnough(gs.RwyLength);
  if (wet == equivalent) {
    gs.TOFL = gs.RwyLength;
    return;
  }
  double lastLongEnough = gs.RwyLength;
  for (double step : {100.0, 10.0, 1.0, 0.1}) {
    double length = lastLongEnough - step;
    for (;;) {
      if (!longEnough(length)) {
        gs.TOFL = length + step;
        break;
      }
      lastLongEnough = length;
      length -= step;
      if (std::floor(length) < 2300) {
        gs.TOFL = 2300;
        return;
      }
    }
  }
}

class ContaminatedFieldLength : public testing::SharedStateTest {
 protected:
  void SetUp() override {
    testing::SharedStateTest::SetUp();
    Charts().WetTOFLFlaps20 = &FixedWetDistance;
  }
  void TearDown() override { ResetCharts(); }

  // Both ways at one case; false (after reporting) when they differ.
  bool Same(Int16 condition, Int16 reversers, double runway, double wet) {
    gs.RwyCondition = condition;
    gs.WithTR = reversers;
    gs.RwyLength = runway;
    wetDistance = wet;
    SteppedDown();
    const double length = gs.TOFL, trial = gs.TrialRwyLength, equivalent = gs.EquivWetRwyLength;
    FindContamTOFL();
    ++cases;
    if (gs.TOFL == length && gs.TrialRwyLength == trial && gs.EquivWetRwyLength == equivalent) {
      return true;
    }
    ADD_FAILURE() << "condition " << condition << ", reversers " << reversers << ", runway "
                  << runway << " ft, wet distance " << wet << " ft: " << gs.TOFL
                  << " ft, stepped down " << length << " ft (last trial " << gs.TrialRwyLength
                  << " ft, stepped down " << trial << " ft)";
    return false;
  }
  int cases = 0;
};

TEST_F(ContaminatedFieldLength, TheSameLengthAsEveryStepTriedInTurn) {
  const std::vector<double> runways{2300,   2350, 2399.9, 2405.5, 4000,    5555.5,
                                    7777.7, 9000, 9999.9, 12000,  14321.4, 18000};
  int failed = 0;
  for (Int16 condition = 1; condition <= 9; ++condition) {
    for (Int16 reversers : {0, 1}) {
      for (double runway : runways) {
        // From nothing to beyond the longest runway's equivalent, in odd steps, whole and not.
        for (double wet = 0; wet <= 19000; wet += 47.3) {
          if (!Same(condition, reversers, runway, wet) && ++failed >= 10) FAIL();
          if (!Same(condition, reversers, runway, std::floor(wet)) && ++failed >= 10) FAIL();
        }
      }
    }
  }
  EXPECT_GT(cases, 40000);
}

// A 100-ft step that lands on a break, or just beside it, where the line drops a little, with
// every wet distance around the equivalent length there.
TEST_F(ContaminatedFieldLength, TheSameLengthWhereALineChangesPiece) {
  int failed = 0;
  for (Int16 condition = 2; condition <= 9; ++condition) {
    for (Int16 reversers : {0, 1}) {
      const auto& lines =
          reversers != 0 ? equiv_wet_length::kWithReversers : equiv_wet_length::kWithoutReversers;
      for (double b : lines[condition].breaks) {
        for (double beside : {-0.5, -0.001, 0.0, 0.001, 0.5, 1.5}) {
          gs.RwyCondition = condition;
          gs.WithTR = reversers;
          gs.TrialRwyLength = b + beside;
          ComputeEquivWetTrialLength();
          const double there = std::floor(gs.EquivWetRwyLength);
          for (int steps : {1, 2, 7, 40}) {
            for (double wet = there - 3; wet <= there + 3; wet += 0.5) {
              if (!Same(condition, reversers, b + beside + 100.0 * steps, wet) && ++failed >= 10) {
                FAIL();
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(cases, 5000);
}

// A test's own equivalent-length chart goes into the table with its own line, or with none:
// the search then reads that chart at every step, and finds what trying each step gives.
void StandInChart() { gs.ChartResult = 0.8 * gs.ChartResult - 150; }
const PiecewiseLine* NoLine() { return nullptr; }

TEST_F(ContaminatedFieldLength, AChartOfATestsOwnWithNoLineIsReadAtEveryStep) {
  Charts().EquivWetLengthChart = &StandInChart;
  Charts().EquivWetLengthLine = &NoLine;
  for (double wet : {2000.0, 3333.3, 6000.0, 9100.0}) {
    EXPECT_TRUE(Same(4, 1, 12000, wet));
    EXPECT_TRUE(Same(9, 0, 7777.7, wet));
  }
}

// The core takes any runway length: the search's steps are counted without overflow and it
// ends, on every length. Where the wet distance is reached far short of the runway, the field
// length is the same to within a 0.1-ft step as on an 18000-ft runway (the steps fall on other
// lengths); an infinite runway is searched from 2^52 ft, and no length is made up for NaN.
TEST_F(ContaminatedFieldLength, EveryRunwayLengthEndsTheSearch) {
  const double huge[] = {2.15e11, 2.2e11 + 0.3, 3.7e13, 4503599627370496.0, 1e16, 1e300, INFINITY};
  for (Int16 condition : {2, 5, 9}) {
    for (Int16 reversers : {0, 1}) {
      for (double wet : {3000.0, 9000.0}) {
        gs.RwyCondition = condition;
        gs.WithTR = reversers;
        wetDistance = wet;
        gs.RwyLength = 18000;
        FindContamTOFL();
        const double onLongRunway = gs.TOFL;
        for (double runway : huge) {
          gs.RwyLength = runway;
          FindContamTOFL();
          EXPECT_NEAR(gs.TOFL, onLongRunway, 0.1 + 1e-6)
              << "condition " << condition << ", reversers " << reversers << ", runway " << runway
              << " ft, wet distance " << wet << " ft";
        }
        gs.RwyLength = NAN;
        FindContamTOFL();
        EXPECT_TRUE(std::isnan(gs.TOFL)) << gs.TOFL;
      }
    }
  }
}

}  // namespace
}  // namespace tarvex
