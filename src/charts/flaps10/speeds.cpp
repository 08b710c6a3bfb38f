// Takeoff safety speed V2 and rotation speed VR with flaps 10: piecewise linear in the weight,
// with no altitude or temperature lines. The pieces meet only approximately at their breaks
// (steps up to about 0.07 kt), as the flight manual's fits do; nothing blends them.
#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/speeds10_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

// Neither procedure touches ChartLine or ChartResult.
void V2Flaps10() { gs.V2 = EvaluateLine(speeds10::kV2, gs.CalcWeight); }

void VRFlaps10() { gs.VR = EvaluateLine(speeds10::kVR, gs.CalcWeight); }

}  // namespace tarvex
