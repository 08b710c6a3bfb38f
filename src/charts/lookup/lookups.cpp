/*
 * Builds the sixteen knot tables from the generated knot arrays and binds each shared lookup to
 * its table and input variable. KnotWidths runs at compile time, so each band width is ready
 * before any lookup runs. Each KnotTable pairs a knot array with its widths array. Every Lookup
 * function reads ChartLine(1..n) from the shared state gs and overwrites ChartResult, so the
 * caller must fill ChartLine before calling.
 */
#include "charts/lookup/lookups.h"

#include "charts/lookup/generated/lookup_knots.h"

namespace tarvex {

namespace {

// Band k's width sits at index k-1 and index 0 stays zero; for the pressure-altitude knots 0 to
// 14000 by 2000, indices 1 to 7 each hold 2000.
constexpr auto kPAWidths = KnotWidths(lookup_knots::kByPA);
constexpr auto kChartPAWidths = KnotWidths(lookup_knots::kByChartPA);
constexpr auto kDryV1RefFlaps20Widths = KnotWidths(lookup_knots::kDryV1ByRefFlaps20);
constexpr auto kDryV1RefFlaps10Widths = KnotWidths(lookup_knots::kDryV1ByRefFlaps10);
constexpr auto kV1miniRefWidths = KnotWidths(lookup_knots::kV1miniByRef);
constexpr auto kDryVmbeRefWidths = KnotWidths(lookup_knots::kDryVmbeByRef);
constexpr auto kSecondSegGradFlaps20Widths = KnotWidths(lookup_knots::kSecondSegByGradFlaps20);
constexpr auto kSecondSegGradFlaps10Widths = KnotWidths(lookup_knots::kSecondSegByGradFlaps10);
constexpr auto kOAT0Widths = KnotWidths(lookup_knots::kByOAT0);
constexpr auto kOAT2000Widths = KnotWidths(lookup_knots::kByOAT2000);
constexpr auto kOAT4000Widths = KnotWidths(lookup_knots::kByOAT4000);
constexpr auto kOAT5000Widths = KnotWidths(lookup_knots::kByOAT5000);
constexpr auto kOAT8000Widths = KnotWidths(lookup_knots::kByOAT8000);
constexpr auto kOAT10000Widths = KnotWidths(lookup_knots::kByOAT10000);
constexpr auto kOAT12000Widths = KnotWidths(lookup_knots::kByOAT12000);
constexpr auto kOAT14000Widths = KnotWidths(lookup_knots::kByOAT14000);

}  // namespace

namespace knots {
// The spans refer to the arrays above and to the generated knot arrays, which have static storage,
// so these tables stay valid for the whole program.
const KnotTable kPA{lookup_knots::kByPA, kPAWidths};
const KnotTable kChartPA{lookup_knots::kByChartPA, kChartPAWidths};
const KnotTable kDryV1RefFlaps20{lookup_knots::kDryV1ByRefFlaps20, kDryV1RefFlaps20Widths};
const KnotTable kDryV1RefFlaps10{lookup_knots::kDryV1ByRefFlaps10, kDryV1RefFlaps10Widths};
const KnotTable kV1miniRef{lookup_knots::kV1miniByRef, kV1miniRefWidths};
const KnotTable kDryVmbeRef{lookup_knots::kDryVmbeByRef, kDryVmbeRefWidths};
const KnotTable kSecondSegGradFlaps20{lookup_knots::kSecondSegByGradFlaps20,
                                      kSecondSegGradFlaps20Widths};
const KnotTable kSecondSegGradFlaps10{lookup_knots::kSecondSegByGradFlaps10,
                                      kSecondSegGradFlaps10Widths};
const KnotTable kOAT0{lookup_knots::kByOAT0, kOAT0Widths};
const KnotTable kOAT2000{lookup_knots::kByOAT2000, kOAT2000Widths};
const KnotTable kOAT4000{lookup_knots::kByOAT4000, kOAT4000Widths};
const KnotTable kOAT5000{lookup_knots::kByOAT5000, kOAT5000Widths};
const KnotTable kOAT8000{lookup_knots::kByOAT8000, kOAT8000Widths};
const KnotTable kOAT10000{lookup_knots::kByOAT10000, kOAT10000Widths};
const KnotTable kOAT12000{lookup_knots::kByOAT12000, kOAT12000Widths};
const KnotTable kOAT14000{lookup_knots::kByOAT14000, kOAT14000Widths};
}  // namespace knots

namespace {
inline void Lookup(const KnotTable& table, double x) {
  gs.ChartResult = InterpolateKnots(table, gs.ChartLine.data(), x);
}
}  // namespace

void LookupByPA() { Lookup(knots::kPA, gs.PressAlt); }
void LookupByChartPA() { Lookup(knots::kChartPA, gs.ChartPA); }
// These six lookups take their x from ChartResult, the value an earlier chart step left there, and
// then replace it with the result.
void LookupDryV1ByRefFlaps20() { Lookup(knots::kDryV1RefFlaps20, gs.ChartResult); }
void LookupDryV1ByRefFlaps10() { Lookup(knots::kDryV1RefFlaps10, gs.ChartResult); }
void LookupV1miniByRef() { Lookup(knots::kV1miniRef, gs.ChartResult); }
void LookupDryVmbeByRef() { Lookup(knots::kDryVmbeRef, gs.ChartResult); }
void LookupSecondSegByGradFlaps20() { Lookup(knots::kSecondSegGradFlaps20, gs.ChartResult); }
void LookupSecondSegByGradFlaps10() { Lookup(knots::kSecondSegGradFlaps10, gs.ChartResult); }
// All eight OAT lookups read the same OAT, and only their knot tables differ, so the caller picks
// the one that matches the altitude line being read.
void LookupByOAT0() { Lookup(knots::kOAT0, gs.OAT); }
void LookupByOAT2000() { Lookup(knots::kOAT2000, gs.OAT); }
void LookupByOAT4000() { Lookup(knots::kOAT4000, gs.OAT); }
void LookupByOAT5000() { Lookup(knots::kOAT5000, gs.OAT); }
void LookupByOAT8000() { Lookup(knots::kOAT8000, gs.OAT); }
void LookupByOAT10000() { Lookup(knots::kOAT10000, gs.OAT); }
void LookupByOAT12000() { Lookup(knots::kOAT12000, gs.OAT); }
void LookupByOAT14000() { Lookup(knots::kOAT14000, gs.OAT); }

}  // namespace tarvex
