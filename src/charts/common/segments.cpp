// En-route climb speed Venr and the horizontal distances of the second and the acceleration
// segments of the takeoff flight path. These three single-variable charts serve both flap
// settings; Venr serves the landing results too. The printed lines are generated
// (generated/segments_tables.h, from tools/chartgen/printed/segments.txt).
#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/segments_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

// FlapsSel 2 selects the flaps-20 set; every other value the flaps-10 set.
bool Flaps20Set() { return gs.FlapsSel == 2; }

}  // namespace

void VenrChart() {
  gs.ChartResult = EvaluateLine(segments::kVenr, gs.CalcWeight);
  gs.Venr = gs.ChartResult;
}

void SecondSegDistChart() {
  // ChartResult is left as it is: the level-off procedure still holds a value there.
  gs.SecondSegDist =
      EvaluateLine(Flaps20Set() ? segments::kSecondSegDistFlaps20 : segments::kSecondSegDistFlaps10,
                   gs.SecondSegGrad);
}

void AccelSegDistChart() {
  gs.ChartResult = gs.SecondSegGrad;
  gs.ChartResult =
      EvaluateLine(Flaps20Set() ? segments::kAccelSegDistFlaps20 : segments::kAccelSegDistFlaps10,
                   gs.ChartResult);
  gs.AccelSegDist = gs.ChartResult;
}

}  // namespace tarvex
