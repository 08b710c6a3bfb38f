// Which wet-runway charts the program holds. Each entry names the chart's procedure once the
// chart is built into the program; until then it stays null and the takeoff computation
// reports a takeoff that needs it off the chart.
#include "charts/wet/wet.h"

namespace tarvex {

WetProcedures& WetCharts() {
  static WetProcedures charts{
      /*WetV1mini=*/&WetV1mini,
      /*WetVmbe=*/&WetVmbe,
      /*WetV1Flaps10=*/&WetV1Flaps10,
      /*WetV1Flaps20=*/&WetV1Flaps20,
      /*WetTOFLFlaps10=*/&WetTOFLFlaps10,
      /*WetTOFLFlaps20=*/&WetTOFLFlaps20,
  };
  return charts;
}

}  // namespace tarvex
