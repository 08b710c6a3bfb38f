// Thrust setting charts: takeoff N1, takeoff N1 with APR and maximum-continuous N1, read at
// ChartPA and ChartOAT with AntiIce (0 off, any other value on).
#pragma once

namespace tarvex {

void ComputeTakeoffN1s();     // ComputeTakeoffN1, then ComputeTakeoffN1APR
void ComputeTakeoffN1();      // writes TakeoffN1
void ComputeTakeoffN1APR();   // writes TakeoffN1APR
void ComputeMCTN1();          // writes MCTN1

}  // namespace tarvex
