// The wet runway length equivalent to a contaminated runway: the field-length procedures compare
// the wet takeoff distance with it. One straight-piece line per contaminated runway condition
// (2 to 9) and use of the thrust reversers (ice has one for both); the printed lines are
// generated (generated/equiv_wet_length_tables.h).
#include "app/shared_state.h"
#include "charts/wet/generated/equiv_wet_length_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

const PiecewiseLine* EquivWetLengthLine() {
  const int condition = gs.RwyCondition;
  if (condition < 2 || condition > 9) return nullptr;
  const auto& lines =
      gs.WithTR != 0 ? equiv_wet_length::kWithReversers : equiv_wet_length::kWithoutReversers;
  return &lines[condition];
}

void EquivWetLengthChart() {
  if (const PiecewiseLine* line = EquivWetLengthLine()) {
    gs.ChartResult = EvaluateLine(*line, gs.ChartResult);
  }
}

}  // namespace tarvex
