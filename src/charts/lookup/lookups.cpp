#include "charts/lookup/lookups.h"

namespace tarvex {

namespace {

constexpr std::array<double, 8> kPAKnots{0, 2000, 4000, 6000, 8000, 10000, 12000, 14000};
constexpr std::array<double, 11> kDryV1RefFlaps20Knots{100,   102.5, 105,   107.5, 110,  112.5,
                                                       115,   117.5, 120,   122.5, 125};
constexpr std::array<double, 8> kDryV1RefFlaps10Knots{107.5, 110,   112.5, 115,
                                                      117.5, 120,   122.5, 125};
constexpr std::array<double, 5> kV1miniRefKnots{99, 100, 101, 102, 103};
constexpr std::array<double, 7> kDryVmbeRefKnots{117.5, 125, 132.5, 140, 147.5, 155, 162.5};
constexpr std::array<double, 6> kSecondSegGradFlaps20Knots{0, 2, 4, 6, 8, 10};
constexpr std::array<double, 6> kSecondSegGradFlaps10Knots{2, 4, 6, 8, 10, 11};
constexpr std::array<double, 9> kOAT0Knots{-40, -20, 0, 15, 30, 35, 40, 45, 50};
constexpr std::array<double, 10> kOAT2000Knots{-40, -20, 0, 15, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT4000Knots{-40, -20, 0, 15, 20, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT5000Knots{-40, -20, 0, 10, 15, 20, 25, 30, 35, 40, 45};
constexpr std::array<double, 12> kOAT8000Knots{-40, -20, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40};
constexpr std::array<double, 11> kOAT10000Knots{-40, -20, -10, 0, 5, 10, 15, 20, 25, 30, 35};
constexpr std::array<double, 11> kOAT12000Knots{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30};
constexpr std::array<double, 10> kOAT14000Knots{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25};

constexpr auto kPAWidths = KnotWidths(kPAKnots);
constexpr auto kDryV1RefFlaps20Widths = KnotWidths(kDryV1RefFlaps20Knots);
constexpr auto kDryV1RefFlaps10Widths = KnotWidths(kDryV1RefFlaps10Knots);
constexpr auto kV1miniRefWidths = KnotWidths(kV1miniRefKnots);
constexpr auto kDryVmbeRefWidths = KnotWidths(kDryVmbeRefKnots);
constexpr auto kSecondSegGradFlaps20Widths = KnotWidths(kSecondSegGradFlaps20Knots);
constexpr auto kSecondSegGradFlaps10Widths = KnotWidths(kSecondSegGradFlaps10Knots);
constexpr auto kOAT0Widths = KnotWidths(kOAT0Knots);
constexpr auto kOAT2000Widths = KnotWidths(kOAT2000Knots);
constexpr auto kOAT4000Widths = KnotWidths(kOAT4000Knots);
constexpr auto kOAT5000Widths = KnotWidths(kOAT5000Knots);
constexpr auto kOAT8000Widths = KnotWidths(kOAT8000Knots);
constexpr auto kOAT10000Widths = KnotWidths(kOAT10000Knots);
constexpr auto kOAT12000Widths = KnotWidths(kOAT12000Knots);
constexpr auto kOAT14000Widths = KnotWidths(kOAT14000Knots);

}  // namespace

namespace knots {
const KnotTable kPA{kPAKnots, kPAWidths};
const KnotTable kDryV1RefFlaps20{kDryV1RefFlaps20Knots, kDryV1RefFlaps20Widths};
const KnotTable kDryV1RefFlaps10{kDryV1RefFlaps10Knots, kDryV1RefFlaps10Widths};
const KnotTable kV1miniRef{kV1miniRefKnots, kV1miniRefWidths};
const KnotTable kDryVmbeRef{kDryVmbeRefKnots, kDryVmbeRefWidths};
const KnotTable kSecondSegGradFlaps20{kSecondSegGradFlaps20Knots, kSecondSegGradFlaps20Widths};
const KnotTable kSecondSegGradFlaps10{kSecondSegGradFlaps10Knots, kSecondSegGradFlaps10Widths};
const KnotTable kOAT0{kOAT0Knots, kOAT0Widths};
const KnotTable kOAT2000{kOAT2000Knots, kOAT2000Widths};
const KnotTable kOAT4000{kOAT4000Knots, kOAT4000Widths};
const KnotTable kOAT5000{kOAT5000Knots, kOAT5000Widths};
const KnotTable kOAT8000{kOAT8000Knots, kOAT8000Widths};
const KnotTable kOAT10000{kOAT10000Knots, kOAT10000Widths};
const KnotTable kOAT12000{kOAT12000Knots, kOAT12000Widths};
const KnotTable kOAT14000{kOAT14000Knots, kOAT14000Widths};
}  // namespace knots

namespace {
inline void Lookup(const KnotTable& table, double x) {
  gs.ChartResult = InterpolateKnots(table, gs.ChartLine.data(), x);
}
}  // namespace

void LookupByPA() { Lookup(knots::kPA, gs.PressAlt); }
void LookupByChartPA() { Lookup(knots::kPA, gs.ChartPA); }
void LookupDryV1ByRefFlaps20() { Lookup(knots::kDryV1RefFlaps20, gs.ChartResult); }
void LookupDryV1ByRefFlaps10() { Lookup(knots::kDryV1RefFlaps10, gs.ChartResult); }
void LookupV1miniByRef() { Lookup(knots::kV1miniRef, gs.ChartResult); }
void LookupDryVmbeByRef() { Lookup(knots::kDryVmbeRef, gs.ChartResult); }
void LookupSecondSegByGradFlaps20() { Lookup(knots::kSecondSegGradFlaps20, gs.ChartResult); }
void LookupSecondSegByGradFlaps10() { Lookup(knots::kSecondSegGradFlaps10, gs.ChartResult); }
void LookupByOAT0() { Lookup(knots::kOAT0, gs.OAT); }
void LookupByOAT2000() { Lookup(knots::kOAT2000, gs.OAT); }
void LookupByOAT4000() { Lookup(knots::kOAT4000, gs.OAT); }
void LookupByOAT5000() { Lookup(knots::kOAT5000, gs.OAT); }
void LookupByOAT8000() { Lookup(knots::kOAT8000, gs.OAT); }
void LookupByOAT10000() { Lookup(knots::kOAT10000, gs.OAT); }
void LookupByOAT12000() { Lookup(knots::kOAT12000, gs.OAT); }
void LookupByOAT14000() { Lookup(knots::kOAT14000, gs.OAT); }

}  // namespace tarvex
