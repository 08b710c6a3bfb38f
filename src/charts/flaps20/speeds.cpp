// Takeoff safety speed V2 and rotation speed VR with flaps 20: each a chain of pieces in the
// weight alone, with no altitude or temperature lines. Below its first break each speed is
// constant; above its last it rises linearly without limit. Neighbouring pieces meet only to
// within 0.002 kt at their breaks, as the flight manual's fits do; nothing blends them.
#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/speeds20_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

// Neither procedure touches ChartLine or ChartResult. (The constant lowest piece of V2 is
// the printed 109.251 kt, stored as it stands.)
void V2Flaps20() { gs.V2 = EvaluateLine(speeds20::kV2, gs.CalcWeight); }

void VRFlaps20() { gs.VR = EvaluateLine(speeds20::kVR, gs.CalcWeight); }

}  // namespace tarvex
