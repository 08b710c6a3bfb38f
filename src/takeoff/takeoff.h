// The takeoff computation. It takes no arguments and returns nothing: the takeoff window
// writes the inputs into the shared state, calls ComputeTakeoff and reads the results back;
// a failure shows only as OffChartFlag = -1.
#pragma once

namespace tarvex {

void ComputeTakeoff();

}  // namespace tarvex
