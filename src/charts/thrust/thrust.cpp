// The thrust setting charts (module MdlCodeN1): the line tables come from the chart-data
// generator (tools/chartgen/thrust.py); this file reads them the way the flight manual's
// charts are read.
#include "charts/thrust/thrust.h"

#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/lookup/lookups.h"
#include "charts/thrust/generated/thrust_tables.h"

namespace tarvex {

namespace {

using namespace thrust_tables;

constexpr auto kTakeoffWidths = KnotWidths(kTakeoffAltitudes);
constexpr auto kMCTWidths = KnotWidths(kMCTAltitudes);
const KnotTable kTakeoffTable{kTakeoffAltitudes, kTakeoffWidths};
const KnotTable kMCTTable{kMCTAltitudes, kMCTWidths};

const thrust::LineSet kTakeoffOff{true, kTakeoffN1OffSplit, kTakeoffN1OffWarmLines,
                                  kTakeoffN1OffColdLines};
const thrust::LineSet kTakeoffOn{false, 0, kTakeoffN1OnLines, {}};
const thrust::LineSet kAPROff{true, kTakeoffN1APROffSplit, kTakeoffN1APROffWarmLines,
                              kTakeoffN1APROffColdLines};
const thrust::LineSet kAPROn{true, kTakeoffN1APROnSplit, kTakeoffN1APROnWarmLines,
                             kTakeoffN1APROnColdLines};
const thrust::LineSet kMCTOff{true, kMCTN1OffSplit, kMCTN1OffWarmLines, kMCTN1OffColdLines};
const thrust::LineSet kMCTOn{true, kMCTN1OnSplit, kMCTN1OnWarmLines, kMCTN1OnColdLines};

// Every line of the set at ChartOAT into ChartLine(1..n): the set's one split test, then each
// line's own band tests.
void FillLines(const thrust::LineSet& set) {
  const double t = gs.ChartOAT;
  // With a split set, a temperature exactly at splitTemp is not above it and reads the cold lines;
  // a set without a split always reads warm.
  const std::span<const PiecewiseLine> lines =
      (!set.split || t > set.splitTemp) ? set.warm : set.cold;
  // Line k goes to ChartLine[k + 1], so element 0 is never written, and elements past this set's
  // line count keep what an earlier chart left there.
  for (std::size_t k = 0; k < lines.size(); ++k) gs.ChartLine[k + 1] = EvaluateLine(lines[k], t);
}

}  // namespace

void LookupTON1ByChartPA() {
  // The takeoff and APR charts share these altitude knots, so both procedures interpolate through
  // this one lookup.
  gs.ChartResult = InterpolateKnots(kTakeoffTable, gs.ChartLine.data(), gs.ChartPA);
}

void LookupMCTN1ByChartPA() {
  gs.ChartResult = InterpolateKnots(kMCTTable, gs.ChartLine.data(), gs.ChartPA);
}

void ComputeTakeoffN1() {
  // Only AntiIce exactly 0 selects the anti-ice-off lines; any other value reads the anti-ice-on
  // set.
  FillLines(gs.AntiIce == 0 ? kTakeoffOff : kTakeoffOn);
  LookupTON1ByChartPA();
  gs.TakeoffN1 = gs.ChartResult;
}

void ComputeTakeoffN1APR() {
  FillLines(gs.AntiIce == 0 ? kAPROff : kAPROn);
  LookupTON1ByChartPA();
  gs.TakeoffN1APR = gs.ChartResult;
}

void ComputeTakeoffN1s() {
  // Both calls overwrite ChartLine and ChartResult, so afterwards ChartResult holds the APR value
  // and TakeoffN1 survives only in its named field.
  ComputeTakeoffN1();
  ComputeTakeoffN1APR();
}

void ComputeMCTN1AIoff() {
  FillLines(kMCTOff);
  LookupMCTN1ByChartPA();
  gs.MCTN1 = gs.ChartResult;
}

void ComputeMCTN1AIon() {
  FillLines(kMCTOn);
  LookupMCTN1ByChartPA();
  gs.MCTN1 = gs.ChartResult;
}

void ComputeMCTN1() {
  // Same choice as in ComputeTakeoffN1: 0 is off, any other value is on.
  if (gs.AntiIce == 0)
    ComputeMCTN1AIoff();
  else
    ComputeMCTN1AIon();
}

namespace thrust {

const LineSet& Lines(Chart chart, bool antiIce) {
  switch (chart) {
    case Chart::Takeoff:
      return antiIce ? kTakeoffOn : kTakeoffOff;
    case Chart::TakeoffAPR:
      return antiIce ? kAPROn : kAPROff;
    // Chart::MaxContinuous and any other value land here, so the maximum-continuous set is the
    // fallback.
    default:
      return antiIce ? kMCTOn : kMCTOff;
  }
}

std::span<const double> Knots(Chart chart) {
  if (chart == Chart::MaxContinuous) return kMCTAltitudes;
  // Both Takeoff and TakeoffAPR return the takeoff altitudes, matching the table
  // LookupTON1ByChartPA uses.
  return kTakeoffAltitudes;
}

}  // namespace thrust

}  // namespace tarvex
