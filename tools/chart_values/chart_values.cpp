// tarvex_chart_values: every chart procedure of the program, driven through the real procedures
// over a dense grid of inputs, and a sample of whole takeoff and landing computations. Each
// result is printed as an exact hex float, one line a point:
//
//   @chart <procedure> <grid> <input names...>      a block of points follows
//   @absent <procedure> <grid>                      the program does not hold that procedure
//   <procedure> <inputs...> | <field>=<value> ...   one point
//
// A point starts from the same state (the program's start state with its fixed weight limits),
// sets its inputs, runs the procedure and prints every numeric shared value the procedure left
// different, bit for bit, from what it found (a whole computation prints every value). Values
// are hex floats (%a); 16-bit codes and flags are printed as integers. Procedures that return a
// value print it as "return=".
//
// The program is built against other commits' trees too (tools/compare_chart_values.py), so
// it includes nothing but the shared state: it names the procedures itself, as weak references,
// and a procedure the tree does not define (absent, renamed or with another signature) is
// reported as absent instead of failing the link. When a procedure is renamed, give it an
// alias here: declare the new name and drive it under the old block name where it is absent.
//
// The chart lines (ChartLine) are printed as one fingerprint of all their elements, "ChartLine#=";
// --lines prints each element instead (to see which line of a point differs).
//
//   tarvex_chart_values [--lines] [--only <procedure>]...
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/shared_state.h"

// A weak declaration lets the link succeed when the tree under test does not define a procedure.
// Its address is then null, which PRESENT tests before anything is called.
#define TV_WEAK __attribute__((weak))

namespace tarvex {
// ---- Lookups (charts/lookup) --------------------------------------------------------------
TV_WEAK void LookupByPA();
TV_WEAK void LookupByChartPA();
TV_WEAK void LookupDryV1ByRefFlaps20();
TV_WEAK void LookupDryV1ByRefFlaps10();
TV_WEAK void LookupV1miniByRef();
TV_WEAK void LookupDryVmbeByRef();
TV_WEAK void LookupSecondSegByGradFlaps20();
TV_WEAK void LookupSecondSegByGradFlaps10();
TV_WEAK void LookupByOAT0();
TV_WEAK void LookupByOAT2000();
TV_WEAK void LookupByOAT4000();
TV_WEAK void LookupByOAT5000();
TV_WEAK void LookupByOAT8000();
TV_WEAK void LookupByOAT10000();
TV_WEAK void LookupByOAT12000();
TV_WEAK void LookupByOAT14000();
// ---- Flaps 10 and the charts of both settings ---------------------------------------------
TV_WEAK void FinalSegGradChart(double temperature, double altitude);
TV_WEAK void LookupFinalSegByAltitude(double altitude);
TV_WEAK void LookupFinalSegByGrad();
TV_WEAK void VenrChart();
TV_WEAK void SecondSegDistChart();
TV_WEAK void AccelSegDistChart();
TV_WEAK void ReqObstacleGradFlaps10();
TV_WEAK void ReqObstacleGradNearFlaps10();
TV_WEAK void LookupObstacleGradFlaps10();
TV_WEAK void LookupObstacleGradNearFlaps10();
TV_WEAK void ClimbLimitWeightFlaps10();
TV_WEAK void AttitudeFlaps10();
TV_WEAK void AttitudeFlaps20();
TV_WEAK void LookupAttitudeByWeightFlaps10();
TV_WEAK void LookupAttitudeByWeightFlaps20();
TV_WEAK void V2Flaps10();
TV_WEAK void VRFlaps10();
TV_WEAK void DryVmbeFlaps10();
TV_WEAK void DryV1Flaps10();
TV_WEAK void SecondSegGradFlaps10();
TV_WEAK void DryTOFLFlaps10();
// Takes the altitude line by const reference; a tree passing it by value would not match this
// symbol.
TV_WEAK void DryTOFLLineFlaps10(const double& altitudeLine);
TV_WEAK void CorrectDryTOFLFlaps10Alt0to2000();
TV_WEAK void CorrectDryTOFLFlaps10Alt3000();
TV_WEAK void CorrectDryTOFLFlaps10Alt4000();
TV_WEAK void CorrectDryTOFLFlaps10Alt5000();
TV_WEAK void CorrectDryTOFLFlaps10Alt6000();
TV_WEAK void CorrectDryTOFLFlaps10Alt8000();
TV_WEAK void CorrectDryTOFLFlaps10Alt10000to12000();
TV_WEAK void CorrectDryTOFLFlaps10Alt14000();
// ---- Flaps 20 -------------------------------------------------------------------------------
TV_WEAK void ClimbLimitWeightFlaps20();
TV_WEAK void SecondSegGradFlaps20();
TV_WEAK void CorrectSecondSegGrad();
TV_WEAK void V2Flaps20();
TV_WEAK void VRFlaps20();
TV_WEAK void DryVmbeFlaps20();
TV_WEAK void DryV1mini();
TV_WEAK void DryV1Flaps20();
TV_WEAK void DryTOFLFlaps20();
TV_WEAK void DryTOFLLineFlaps20(const double& altitudeLine);
TV_WEAK void CorrectDryTOFLFlaps20Alt0to2000();
TV_WEAK void CorrectDryTOFLFlaps20Alt3000to4000();
TV_WEAK void CorrectDryTOFLFlaps20Alt5000();
TV_WEAK void CorrectDryTOFLFlaps20Alt6000to8000();
TV_WEAK void CorrectDryTOFLFlaps20Alt10000to12000();
TV_WEAK void CorrectDryTOFLFlaps20Alt14000();
TV_WEAK void ReqObstacleGradFlaps20();
TV_WEAK void ReqObstacleGradNearFlaps20();
TV_WEAK void LookupObstacleGradFlaps20();
TV_WEAK void LookupObstacleGradNearFlaps20();
// ---- Wet runway ---------------------------------------------------------------------------
TV_WEAK void WetV1mini();
TV_WEAK void WetVmbe();
TV_WEAK void LookupWetVmbeByRef();
TV_WEAK void WetV1Flaps10();
TV_WEAK void WetV1Flaps20();
TV_WEAK void LookupWetV1ByRefFlaps10();
TV_WEAK void LookupWetV1ByRefFlaps20();
TV_WEAK void WetTOFLFlaps10();
TV_WEAK void WetTOFLFlaps20();
TV_WEAK void WetTOFLLineFlaps10(const double& altitudeLine);
TV_WEAK void WetTOFLLineFlaps20(const double& altitudeLine);
TV_WEAK void LookupByOATWet10000();
TV_WEAK void CorrectWetTOFLFlaps20Alt0();
TV_WEAK void CorrectWetTOFLFlaps20Alt2000();
TV_WEAK void CorrectWetTOFLFlaps20Alt4000();
TV_WEAK void CorrectWetTOFLFlaps20Alt6000();
TV_WEAK void CorrectWetTOFLFlaps20Alt8000();
TV_WEAK void CorrectWetTOFLFlaps20Alt10000();
TV_WEAK void CorrectWetTOFLFlaps20Alt12000();
TV_WEAK void CorrectWetTOFLFlaps20Alt14000();
TV_WEAK void CorrectWetTOFLFlaps10Alt0();
TV_WEAK void CorrectWetTOFLFlaps10Alt2000();
TV_WEAK void CorrectWetTOFLFlaps10Alt4000();
TV_WEAK void CorrectWetTOFLFlaps10Alt6000();
TV_WEAK void CorrectWetTOFLFlaps10Alt8000();
TV_WEAK void CorrectWetTOFLFlaps10Alt10000();
TV_WEAK void CorrectWetTOFLFlaps10Alt12000();
TV_WEAK void CorrectWetTOFLFlaps10Alt14000();
// ---- Thrust settings ------------------------------------------------------------------------
TV_WEAK void ComputeTakeoffN1s();
TV_WEAK void ComputeTakeoffN1();
TV_WEAK void ComputeTakeoffN1APR();
TV_WEAK void ComputeMCTN1();
TV_WEAK void ComputeMCTN1AIoff();
TV_WEAK void ComputeMCTN1AIon();
TV_WEAK void LookupTON1ByChartPA();
TV_WEAK void LookupMCTN1ByChartPA();
// ---- Landing ------------------------------------------------------------------------------
TV_WEAK void ComputeLanding();
TV_WEAK void ComputeVref();
TV_WEAK void ComputeDryWetLandingDist();
TV_WEAK void ComputeContamLandingDist();
TV_WEAK void ComputeLDclimbLimitWeight();
TV_WEAK void ComputeLDbrakeLimitWeight();
TV_WEAK void ComputeLDclimbGradient();
TV_WEAK void InterpLDclimbByPA();
TV_WEAK void InterpLDclimbGrid();
TV_WEAK void ComputeApprClimbGradient();
TV_WEAK void InterpApprClimbGrid();
TV_WEAK void FindLDdistWeight();
TV_WEAK void FindLDfactoredWeight();
TV_WEAK void FindLDdistWeightContam();
TV_WEAK void FindLDfactoredWeightContam();
// ---- Takeoff: the chart lookups of the computation and the steps that read the charts ----
TV_WEAK void ComputeTakeoff();
TV_WEAK void ComputeEquivWetRwyLength();
TV_WEAK void ComputeEquivWetTrialLength();
TV_WEAK void ComputeContamLimitWeight();
TV_WEAK void ComputeDeepDrySnowLimit();
TV_WEAK void ComputeDeepSlushLimit();
TV_WEAK void CorrectFinalSegGrad();
TV_WEAK void ApplyFinalSegWind();
// Procedures that return a value are driven through g_return so RunPoint can print "return=".
TV_WEAK double WindFactor(double speed);
TV_WEAK double SecondSegReachFlaps10(double h);
TV_WEAK double SecondSegReachFlaps20(double h);
TV_WEAK double StdPathSecondSegHeight(double secondSegGrad);
TV_WEAK void ComputeClimbLimitWeight();
TV_WEAK void ComputeSecondSegGrad();
TV_WEAK void ComputeTOattitude();
TV_WEAK void ComputeV1();
TV_WEAK void ComputeVR();
TV_WEAK void ComputeV2();
TV_WEAK void ComputeV1mini();
TV_WEAK void ComputeVmbe();
TV_WEAK void ComputeTOFL();
}  // namespace tarvex

namespace {

using namespace tarvex;

// ---- The shared values a point may change ------------------------------------------------

// Every numeric shared value of the computations: fixed limits, inputs, chart scratch, takeoff
// and landing results.
// clang-format off
#define TV_SCALARS(X)                                                                          \
  X(MRW) X(MTOW) X(MLW) X(MZFW) X(MinTOW) X(MinLDW)                                            \
  X(PressAlt) X(OAT) X(ISATemp) X(HeadwindKt) X(RwyLength) X(RwySlope) X(FieldElevation)      \
  X(AntiIce) X(WithTR) X(ProposedWeight) X(RwyCondition) X(FlapsSel) X(ObstacleSIDMode)       \
  X(ObstacleHeight) X(ObstacleDist) X(SIDGradient) X(SIDAltitude) X(TurnBankAngle)            \
  X(ContamDepth) X(VrefIncrement) X(CalcWeight) X(OffChartFlag) X(StdFlightPathOption)        \
  X(NonStdFlightPath) X(SIDgradUnit)                                                          \
  X(ChartPA) X(ChartOAT) X(ChartResult) X(ChartBoundary)                                      \
  X(TOfieldLimitWeight) X(TOclimbLimitWeight) X(TObrakeLimitWeight) X(TOobstacleLimitWeight) \
  X(TOcontamLimitWeight) X(TOcontamFieldLimitWeight) X(TOFL) X(WetTOFL) X(V1) X(VR) X(V2)     \
  X(V1mini) X(Vmbe) X(Vfr) X(Venr) X(Vref) X(SecondSegGrad) X(NetFinalSegGrad)               \
  X(ReqFinalSegGrad) X(ReqObstacleGrad) X(ReqObstacleGradRnd) X(RecommendedAttitude)         \
  X(TakeoffN1) X(TakeoffN1APR) X(MCTN1) X(SearchWeightHi) X(SearchWeightLo)                  \
  X(TrialRwyLength) X(EquivWetRwyLength) X(ObstacleRefDist) X(FlightPathChartLength)         \
  X(LevelOffHeight) X(NetLevelOffHeight) X(SecondSegDist) X(AccelSegDist) X(FinalSegDist)    \
  X(StdPathSecondSegHeight) X(RwyExcess) X(ObstacleSegment) X(ObstacleBeyondChartFlag)        \
  X(StdFlightPathUsed) X(FirstSearch)                                                         \
  X(LDdistLimitWeight) X(LDfactoredLimitWeight) X(LDclimbLimitWeight) X(LDbrakeLimitWeight)  \
  X(LandingDist) X(FactoredLandingDist) X(DryLandingDist) X(DryFactoredLandingDist)          \
  X(ApprClimbGradient) X(LDclimbGradient)
// clang-format on
#define TV_ARRAYS(X) X(ChartLine)

// Describes one slot of a snapshot: its printed name, whether it holds an integer type (printed
// with Integer instead of Hex), and the array it belongs to, if any.
struct FieldInfo {
  std::string name;
  bool integer;
  int array = -1;  // element of the array g_arrays[array], or -1
};

// The arrays (chart lines): printed as one fingerprint of all their elements unless --lines.
struct ArrayInfo {
  // Array name as printed before "#=".
  std::string name;
  // Range of g_fields, and of snapshot slots, that holds this array's elements.
  std::size_t first, count;  // their fields
};

// Index i here names slot i of every snapshot. DescribeFields and Snapshot both expand TV_SCALARS
// and then TV_ARRAYS in the same order, and any new field must go through those lists to keep them
// aligned.
std::vector<FieldInfo> g_fields;
std::vector<ArrayInfo> g_arrays;
// Set by --lines: print array elements one by one instead of a fingerprint.
bool g_lines = false;

// Takes the field itself so the macros can ask about its type without spelling it. The 16-bit
// codes and flags come out integral.
template <class T>
constexpr bool IsInteger(const T&) {
  return std::is_integral_v<T>;
}

// Must run before the first point, because RunPoint sizes its buffers from g_fields. Each array
// adds its ArrayInfo before its elements, so first is the index of element 0.
void DescribeFields() {
#define TV_DESCRIBE(f) g_fields.push_back({#f, IsInteger(gs.f)});
  TV_SCALARS(TV_DESCRIBE)
#undef TV_DESCRIBE
#define TV_DESCRIBE_ARRAY(f)                                                                 \
  g_arrays.push_back({#f, g_fields.size(), gs.f.size()});                                    \
  for (std::size_t k = 0; k < gs.f.size(); ++k)                                              \
    g_fields.push_back({std::string(#f) + "[" + std::to_string(k) + "]", IsInteger(gs.f[k]), \
                        static_cast<int>(g_arrays.size() - 1)});
  TV_ARRAYS(TV_DESCRIBE_ARRAY)
#undef TV_DESCRIBE_ARRAY
}

// out must hold g_fields.size() values. Integer codes convert to double exactly, so comparing
// snapshots bit for bit also compares them.
void Snapshot(double* out) {
  std::size_t i = 0;
#define TV_SNAP(f) out[i++] = static_cast<double>(gs.f);
  TV_SCALARS(TV_SNAP)
#undef TV_SNAP
#define TV_SNAP_ARRAY(f) \
  for (const auto& v : gs.f) out[i++] = static_cast<double>(v);
  TV_ARRAYS(TV_SNAP_ARRAY)
#undef TV_SNAP_ARRAY
}

// ---- Output -----------------------------------------------------------------------------

class Out {
 public:
  // One 1 MiB buffer, written to stdout only when full, on Flush, or at destruction.
  Out() : buf_(1 << 20) {}
  ~Out() { Flush(); }
  void Text(std::string_view s) {
    Room(s.size());
    std::memcpy(buf_.data() + n_, s.data(), s.size());
    n_ += s.size();
  }
  void Char(char c) {
    Room(1);
    buf_[n_++] = c;
  }
  // Shortest decimal that reads back to the same double.
  void Decimal(double v) {
    // Reserves the 40 bytes that to_chars is allowed to use, flushing first if they do not fit.
    Room(40);
    n_ = static_cast<std::size_t>(std::to_chars(buf_.data() + n_, buf_.data() + n_ + 40, v).ptr -
                                  buf_.data());
  }
  // Exact hex float, as %a writes it ("0x1.8p+1", "-0x0p+0", "inf", "nan").
  void Hex(double v) {
    // The sign is written by hand so -0.0 prints as "-0x0p+0" and the sign of a NaN is dropped.
    // std::to_chars in hex gives no "0x", so it is added for finite values only. Example: 3.0
    // gives "1.8p+1", printed as "0x1.8p+1", while infinity prints as "inf".
    Room(48);
    char* p = buf_.data() + n_;
    if (std::signbit(v) && !std::isnan(v)) *p++ = '-';
    const double a = std::fabs(v);
    if (std::isfinite(a)) {
      *p++ = '0';
      *p++ = 'x';
    }
    p = std::to_chars(p, p + 40, a, std::chars_format::hex).ptr;
    n_ = static_cast<std::size_t>(p - buf_.data());
  }
  void Integer(long v) {
    Room(24);
    n_ = static_cast<std::size_t>(std::to_chars(buf_.data() + n_, buf_.data() + n_ + 24, v).ptr -
                                  buf_.data());
  }
  // Writes the buffered bytes to stdout and empties the buffer. Errors are left to ferror at the
  // end of main.
  void Flush() {
    if (n_ > 0) std::fwrite(buf_.data(), 1, n_, stdout);
    n_ = 0;
  }

 private:
  // Never grows the buffer; it only flushes, so each writer reserves its worst case before
  // writing.
  void Room(std::size_t k) {
    if (n_ + k > buf_.size()) Flush();
  }
  std::vector<char> buf_;
  std::size_t n_ = 0;
};

// Global, so its destructor flushes anything left after main returns.
Out out;

// ---- Points ------------------------------------------------------------------------------

SharedState g_start;            // the state every point starts from
// Written by ARG axes before the call, and read by the lambdas that pass operands.
std::array<double, 4> g_arg{};  // operands of the procedures that take them
double g_return = 0;            // value of a procedure that returns one
// Cleared before every call, so a "return=" is printed only for procedures whose lambda sets it.
bool g_returned = false;

using Values = std::vector<double>;

// Inclusive range a, a + step, ... b, each value computed from a (no running sum).
Values R(double a, double b, double step) {
  // Each value is a + i × step, so a long range gathers no rounding from repeated addition. The
  // step × 1e-9 slack keeps b when it comes out a hair above. Example: R(-60, 56, 0.5) gives 233
  // values, from -60 to 56.
  Values v;
  for (int i = 0;; ++i) {
    const double x = a + i * step;
    if (x > b + step * 1e-9) break;
    v.push_back(x);
  }
  return v;
}

// One input of a grid: its printed name, the values it takes, and how a value is written before
// the call.
struct Axis {
  const char* name;
  Values values;
  void (*set)(double);
};

// Casts to the field's own type, so a value given to an integer field is truncated to it.
#define AX(field, vals)                                                           \
  Axis {                                                                          \
#field, vals, [](double v) { gs.field = static_cast<decltype(gs.field)>(v); } \
  }
// Writes operand k of the procedure; label is what the @chart line prints for it.
#define ARG(k, label, vals)                     \
  Axis {                                        \
    label, vals, [](double v) { g_arg[k] = v; } \
  }

std::vector<std::string> g_only;
// Totals reported on stderr at the end.
long g_points = 0;
long g_values = 0;

// With no --only, every procedure is wanted. Otherwise only names given exactly.
bool Wanted(const char* procedure) {
  return g_only.empty() || std::find(g_only.begin(), g_only.end(), procedure) != g_only.end();
}

// One point: start state, inputs, optional preparation, the procedure, the changed values.
void RunPoint(const char* procedure, const std::vector<Axis>& axes, const Values& x,
              void (*prepare)(), void (*call)(), bool full) {
  // Static, so the buffers are allocated once and reused by every point.
  static std::vector<double> before, after;
  before.resize(g_fields.size());
  after.resize(g_fields.size());
  // Each point starts from the same state, so nothing one point leaves behind reaches the next.
  gs = g_start;
  // Inputs are set in axis order before prepare, so prepare sees them (ObstacleCharts reads
  // g_arg[0] there).
  for (std::size_t i = 0; i < axes.size(); ++i) axes[i].set(x[i]);
  if (prepare != nullptr) prepare();
  // Taken after prepare, so values that prepare sets count as found and are printed only if the
  // procedure changes them.
  Snapshot(before.data());
  g_returned = false;
  call();
  Snapshot(after.data());

  // Inputs print as shortest round-trip decimals, so a reader can parse them back to the exact
  // grid values.
  out.Text(procedure);
  for (double v : x) {
    out.Char(' ');
    out.Decimal(v);
  }
  out.Text(" |");
  if (g_returned) {
    out.Text(" return=");
    out.Hex(g_return);
    ++g_values;
  }
  for (std::size_t i = 0; i < g_fields.size(); ++i) {
    // Compared bit for bit: 0.0 and -0.0 differ, while a NaN left as it was counts as unchanged.
    const auto same = [&](std::size_t j) {
      return std::bit_cast<std::uint64_t>(before[j]) == std::bit_cast<std::uint64_t>(after[j]);
    };
    if (g_fields[i].array >= 0 && !g_lines) {
      // The whole array at once: "<name>#=" and a 64-bit FNV-1a fingerprint of every element's
      // bits, when any element changed.
      const ArrayInfo& a = g_arrays[static_cast<std::size_t>(g_fields[i].array)];
      // In full mode the fingerprint prints even when no element changed.
      bool changed = full;
      // 64-bit FNV-1a: offset basis, then xor and multiply by the prime for each byte, low byte
      // first. The hash covers the values after the call.
      std::uint64_t h = 0xcbf29ce484222325ULL;
      for (std::size_t j = a.first; j < a.first + a.count; ++j) {
        changed = changed || !same(j);
        std::uint64_t bits = std::bit_cast<std::uint64_t>(after[j]);
        for (int b = 0; b < 8; ++b, bits >>= 8) h = (h ^ (bits & 0xff)) * 0x100000001b3ULL;
      }
      // Skips to the array's last slot; the loop's ++i then moves past it. This relies on the
      // elements being contiguous, as DescribeFields lays them out.
      i = a.first + a.count - 1;
      if (!changed) continue;
      char text[17];
      // Sixteen hex digits plus the terminator fill text[17] exactly.
      std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
      out.Char(' ');
      out.Text(a.name);
      out.Text("#=");
      out.Text(text);
      ++g_values;
      continue;
    }
    // A scalar is printed only when changed, unless full.
    if (!full && same(i)) continue;
    out.Char(' ');
    out.Text(g_fields[i].name);
    out.Char('=');
    // Integer fields go through long, so a code prints with no fraction or exponent.
    if (g_fields[i].integer)
      out.Integer(static_cast<long>(after[i]));
    else
      out.Hex(after[i]);
    ++g_values;
  }
  out.Char('\n');
  ++g_points;
}

// Returns false for an absent procedure so that Sweep and Sample print no point and never call
// through the null address.
bool Header(const char* procedure, const char* grid, bool present, const std::vector<Axis>& axes) {
  if (!present) {
    out.Text("@absent ");
    out.Text(procedure);
    out.Char(' ');
    out.Text(grid);
    out.Char('\n');
    return false;
  }
  out.Text("@chart ");
  out.Text(procedure);
  out.Char(' ');
  out.Text(grid);
  for (const Axis& a : axes) {
    out.Char(' ');
    out.Text(a.name);
  }
  out.Char('\n');
  return true;
}

// Every point of the product of the axes, the last axis running fastest.
void Sweep(const char* procedure, const char* grid, bool present, std::vector<Axis> axes,
           void (*call)(), void (*prepare)() = nullptr) {
  if (!Wanted(procedure)) return;
  if (!Header(procedure, grid, present, axes)) return;
  // An odometer over the axes: idx holds one index per axis.
  std::vector<std::size_t> idx(axes.size(), 0);
  Values x(axes.size());
  for (;;) {
    for (std::size_t i = 0; i < axes.size(); ++i) x[i] = axes[i].values[idx[i]];
    RunPoint(procedure, axes, x, prepare, call, false);
    // Advances the last axis. When it wraps it resets, and the next axis to the left advances.
    // Example: sizes 2 and 3 give (0,0) (0,1) (0,2) (1,0) (1,1) (1,2), and the sweep ends when
    // axis 0 wraps.
    std::size_t i = axes.size();
    while (i > 0) {
      --i;
      if (++idx[i] < axes[i].values.size()) break;
      idx[i] = 0;
      if (i == 0) return;
    }
    // With no axes the while loop never runs, so this stops the sweep after its one point.
    if (axes.empty()) return;
  }
}

// `count` points drawn from the product of the axes by a fixed pseudo-random sequence; every
// numeric value printed.
void Sample(const char* procedure, const char* grid, bool present, std::vector<Axis> axes,
            int count, void (*call)(), void (*prepare)() = nullptr) {
  if (!Wanted(procedure)) return;
  if (!Header(procedure, grid, present, axes)) return;
  // A fixed seed yields the same points on every tree and run, so outputs from two commits compare
  // line for line.
  std::uint64_t state = 0x5deece66dULL;
  auto next = [&state]() {  // splitmix64
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  Values x(axes.size());
  for (int n = 0; n < count; ++n) {
    for (std::size_t i = 0; i < axes.size(); ++i)
      x[i] = axes[i].values[next() % axes[i].values.size()];
    // Whole computations print every value (full), not only the changed ones.
    RunPoint(procedure, axes, x, prepare, call, true);
  }
}

// An undefined weak function has a null address. The macro must see the function name, not a call.
#define PRESENT(f) (&(f) != nullptr)
// A procedure of no operands, called by name.
#define CALL(f) [] { f(); }

// ---- Grids -------------------------------------------------------------------------------

const Values kAntiIce{0, 1};
const Values kAntiIceCodes{0, 1, 2};
const Values kSlopes{-2.5, 0, 2.5};
const Values kWinds{-10, 0, 20, 50};
const Values kWindsFine{-10, -5, 0, 5, 10, 20, 35, 50};

// Pressure altitude (ft), temperature (deg C) and weight (lb), across and beyond the envelope.
Values PA250() { return R(-1000, 15000, 250); }
Values PA500() { return R(-1000, 15000, 500); }
Values OATHalf() { return R(-60, 56, 0.5); }
Values OAT1() { return R(-55, 55, 1); }
Values W500() { return R(18000, 46000, 500); }
// Coarse grids for the slope, wind and anti-ice combinations: off the chart lines on purpose.
Values PACoarse() { return R(-750, 14250, 1500); }
Values OATCoarse() { return R(-54, 54, 3); }
Values WCoarse() { return R(17000, 45500, 1500); }

// Distinct, unevenly spaced lines for the lookups that read ChartLine as they find it.
void PatternLines() {
  // Line k is 100 + 10k + 0.37k²: 100, 110.37, 121.48 … These are strictly increasing and unevenly
  // spaced, so interpolating between two lines shows which lines were read.
  for (std::size_t k = 0; k < gs.ChartLine.size(); ++k)
    gs.ChartLine[k] = 100 + 10.0 * static_cast<double>(k) + 0.37 * static_cast<double>(k * k);
}

// A chart read over pressure altitude, temperature and weight: dense with no slope or wind,
// then coarse over every slope, wind and anti-ice combination when the chart reads them.
void ThreeD(const char* name, bool present, void (*call)(), bool antiIce, bool corrections) {
  // The dense grid is 33 × 111 × 57 = 208791 points, doubled when anti-ice is an axis.
  std::vector<Axis> dense{AX(PressAlt, PA500()), AX(OAT, OAT1()), AX(CalcWeight, W500())};
  if (antiIce) dense.push_back(AX(AntiIce, kAntiIce));
  Sweep(name, "dense", present, dense, call);
  if (corrections) {
    // The coarse grid is 11 × 37 × 20 × 3 slopes × 4 winds = 97680 points, again doubled with
    // anti-ice.
    std::vector<Axis> coarse{AX(PressAlt, PACoarse()), AX(OAT, OATCoarse()),
                             AX(CalcWeight, WCoarse()), AX(RwySlope, kSlopes),
                             AX(HeadwindKt, kWinds)};
    if (antiIce) coarse.push_back(AX(AntiIce, kAntiIce));
    Sweep(name, "corrections", present, coarse, call);
  }
}

// The anti-ice, slope and wind correction of one altitude line, over the distance it corrects.
void Correction(const char* name, bool present, void (*call)()) {
  // ChartResult carries the distance to correct, 0 to 20000 ft in steps of 20 (1001 values), over
  // 3 anti-ice codes, 3 slopes and 4 winds.
  Sweep(name, "distance", present,
        {AX(ChartResult, R(0, 20000, 20)), AX(AntiIce, kAntiIceCodes), AX(RwySlope, kSlopes),
         AX(HeadwindKt, kWinds)},
        call);
}

// One altitude line of a distance chart; the tabulated lines and a few that are not.
void AltitudeLine(const char* name, bool present, void (*call)()) {
  // g_arg[0] lives past the call, so the const reference the line procedures take stays valid.
  Sweep(name, "line", present,
        {ARG(0, "altitudeLine",
             (Values{-1000, 0, 500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 10000, 12000,
                     14000, 16000})),
         AX(OAT, R(-55, 55, 2)), AX(CalcWeight, W500()), AX(AntiIce, kAntiIce)},
        call);
}

// A lookup over ChartLine as the lookup finds it, along its one input.
void Lookup(const char* name, bool present, Axis input, void (*call)()) {
  // PatternLines runs as prepare, after the input is set and before the snapshot, so the patterned
  // lines are what the lookup finds, and only its own writes print.
  Sweep(name, "lookup", present, {input}, call, PatternLines);
}

// ---- The charts --------------------------------------------------------------------------

void Lookups() {
  Lookup("LookupByPA", PRESENT(LookupByPA), AX(PressAlt, R(-2000, 16000, 50)), CALL(LookupByPA));
  Lookup("LookupByChartPA", PRESENT(LookupByChartPA), AX(ChartPA, R(-2000, 16000, 50)),
         CALL(LookupByChartPA));
  Lookup("LookupDryV1ByRefFlaps20", PRESENT(LookupDryV1ByRefFlaps20),
         AX(ChartResult, R(95, 130, 0.05)), CALL(LookupDryV1ByRefFlaps20));
  Lookup("LookupDryV1ByRefFlaps10", PRESENT(LookupDryV1ByRefFlaps10),
         AX(ChartResult, R(100, 130, 0.05)), CALL(LookupDryV1ByRefFlaps10));
  Lookup("LookupV1miniByRef", PRESENT(LookupV1miniByRef), AX(ChartResult, R(95, 107, 0.01)),
         CALL(LookupV1miniByRef));
  Lookup("LookupDryVmbeByRef", PRESENT(LookupDryVmbeByRef), AX(ChartResult, R(110, 170, 0.05)),
         CALL(LookupDryVmbeByRef));
  Lookup("LookupSecondSegByGradFlaps20", PRESENT(LookupSecondSegByGradFlaps20),
         AX(ChartResult, R(-2, 13, 0.01)), CALL(LookupSecondSegByGradFlaps20));
  Lookup("LookupSecondSegByGradFlaps10", PRESENT(LookupSecondSegByGradFlaps10),
         AX(ChartResult, R(-2, 13, 0.01)), CALL(LookupSecondSegByGradFlaps10));
  // 481 temperatures, -60 to 60 °C, shared by every lookup by temperature.
  const Values oat = R(-60, 60, 0.25);
  Lookup("LookupByOAT0", PRESENT(LookupByOAT0), AX(OAT, oat), CALL(LookupByOAT0));
  Lookup("LookupByOAT2000", PRESENT(LookupByOAT2000), AX(OAT, oat), CALL(LookupByOAT2000));
  Lookup("LookupByOAT4000", PRESENT(LookupByOAT4000), AX(OAT, oat), CALL(LookupByOAT4000));
  Lookup("LookupByOAT5000", PRESENT(LookupByOAT5000), AX(OAT, oat), CALL(LookupByOAT5000));
  Lookup("LookupByOAT8000", PRESENT(LookupByOAT8000), AX(OAT, oat), CALL(LookupByOAT8000));
  Lookup("LookupByOAT10000", PRESENT(LookupByOAT10000), AX(OAT, oat), CALL(LookupByOAT10000));
  Lookup("LookupByOAT12000", PRESENT(LookupByOAT12000), AX(OAT, oat), CALL(LookupByOAT12000));
  Lookup("LookupByOAT14000", PRESENT(LookupByOAT14000), AX(OAT, oat), CALL(LookupByOAT14000));
  Lookup("LookupByOATWet10000", PRESENT(LookupByOATWet10000), AX(OAT, oat),
         CALL(LookupByOATWet10000));
  Lookup("LookupFinalSegByAltitude", PRESENT(LookupFinalSegByAltitude),
         ARG(0, "altitude", R(-1000, 22000, 50)), [] { LookupFinalSegByAltitude(g_arg[0]); });
  Lookup("LookupFinalSegByGrad", PRESENT(LookupFinalSegByGrad), AX(ChartResult, R(0, 14, 0.01)),
         CALL(LookupFinalSegByGrad));
  Lookup("LookupAttitudeByWeightFlaps10", PRESENT(LookupAttitudeByWeightFlaps10),
         AX(CalcWeight, R(16000, 32000, 25)), CALL(LookupAttitudeByWeightFlaps10));
  Lookup("LookupAttitudeByWeightFlaps20", PRESENT(LookupAttitudeByWeightFlaps20),
         AX(CalcWeight, R(16000, 32000, 25)), CALL(LookupAttitudeByWeightFlaps20));
  Lookup("LookupWetVmbeByRef", PRESENT(LookupWetVmbeByRef), AX(ChartResult, R(115, 165, 0.05)),
         CALL(LookupWetVmbeByRef));
  Lookup("LookupWetV1ByRefFlaps10", PRESENT(LookupWetV1ByRefFlaps10),
         AX(ChartResult, R(85, 112, 0.05)), CALL(LookupWetV1ByRefFlaps10));
  Lookup("LookupWetV1ByRefFlaps20", PRESENT(LookupWetV1ByRefFlaps20),
         AX(ChartResult, R(85, 112, 0.05)), CALL(LookupWetV1ByRefFlaps20));
  Lookup("LookupTON1ByChartPA", PRESENT(LookupTON1ByChartPA), AX(ChartPA, R(-1000, 22000, 50)),
         CALL(LookupTON1ByChartPA));
  Lookup("LookupMCTN1ByChartPA", PRESENT(LookupMCTN1ByChartPA), AX(ChartPA, R(-1000, 22000, 50)),
         CALL(LookupMCTN1ByChartPA));
  Lookup("InterpLDclimbByPA", PRESENT(InterpLDclimbByPA), AX(PressAlt, R(2000, 16000, 50)),
         CALL(InterpLDclimbByPA));
  Lookup("InterpLDclimbGrid", PRESENT(InterpLDclimbGrid), AX(ChartResult, R(3, 25, 0.02)),
         CALL(InterpLDclimbGrid));
  Lookup("InterpApprClimbGrid", PRESENT(InterpApprClimbGrid), AX(ChartResult, R(0, 13, 0.02)),
         CALL(InterpApprClimbGrid));
}

// The obstacle charts over height and reference distance; their lookups over the distance on
// the lines the chart filled for another distance (so that each line set is searched through).
void ObstacleCharts() {
  struct Chart {
    const char* name;
    bool present;
    void (*call)();
  };
  const Chart charts[] = {
      {"ReqObstacleGradFlaps10", PRESENT(ReqObstacleGradFlaps10), CALL(ReqObstacleGradFlaps10)},
      {"ReqObstacleGradNearFlaps10", PRESENT(ReqObstacleGradNearFlaps10),
       CALL(ReqObstacleGradNearFlaps10)},
      {"ReqObstacleGradFlaps20", PRESENT(ReqObstacleGradFlaps20), CALL(ReqObstacleGradFlaps20)},
      {"ReqObstacleGradNearFlaps20", PRESENT(ReqObstacleGradNearFlaps20),
       CALL(ReqObstacleGradNearFlaps20)},
  };
  for (const Chart& c : charts) {
    // Both grids start below zero height and distance, so the charts' handling below the first
    // line is recorded too.
    Sweep(c.name, "dense", c.present,
          {AX(ObstacleHeight, R(-50, 6000, 25)), AX(ObstacleRefDist, R(-500, 72000, 250))}, c.call);
    // A finer grid close to the runway end: 2 ft by 50 ft steps.
    Sweep(c.name, "close-in", c.present,
          {AX(ObstacleHeight, R(-20, 400, 2)), AX(ObstacleRefDist, R(-100, 12000, 50))}, c.call);
  }
  // g_arg[0]: the distance at which the chart fills its lines.
  auto lookup = [](const char* name, bool present, void (*call)(), void (*fill)()) {
    Sweep(name, "lookup", present,
          {AX(ObstacleHeight, R(0, 5000, 250)), ARG(0, "fillDist", (Values{0, 3000, 20000})),
           AX(ObstacleRefDist, R(-500, 72000, 500))},
          call, fill);
  };
  lookup("LookupObstacleGradFlaps10",
         PRESENT(LookupObstacleGradFlaps10) && PRESENT(ReqObstacleGradFlaps10),
         CALL(LookupObstacleGradFlaps10), [] {
           const double d = gs.ObstacleRefDist;
           gs.ObstacleRefDist = g_arg[0];
           ReqObstacleGradFlaps10();
           gs.ObstacleRefDist = d;
         });
  lookup("LookupObstacleGradNearFlaps10",
         PRESENT(LookupObstacleGradNearFlaps10) && PRESENT(ReqObstacleGradNearFlaps10),
         CALL(LookupObstacleGradNearFlaps10), [] {
           const double d = gs.ObstacleRefDist;
           gs.ObstacleRefDist = g_arg[0];
           ReqObstacleGradNearFlaps10();
           gs.ObstacleRefDist = d;
         });
  lookup("LookupObstacleGradFlaps20",
         PRESENT(LookupObstacleGradFlaps20) && PRESENT(ReqObstacleGradFlaps20),
         CALL(LookupObstacleGradFlaps20), [] {
           const double d = gs.ObstacleRefDist;
           gs.ObstacleRefDist = g_arg[0];
           ReqObstacleGradFlaps20();
           gs.ObstacleRefDist = d;
         });
  lookup("LookupObstacleGradNearFlaps20",
         PRESENT(LookupObstacleGradNearFlaps20) && PRESENT(ReqObstacleGradNearFlaps20),
         CALL(LookupObstacleGradNearFlaps20), [] {
           const double d = gs.ObstacleRefDist;
           gs.ObstacleRefDist = g_arg[0];
           ReqObstacleGradNearFlaps20();
           gs.ObstacleRefDist = d;
         });
}

void WeightLines() {
  // 8001 weights in 5 lb steps, well past the chart weights at both ends.
  const Values w = R(10000, 50000, 5);
  Sweep("V2Flaps10", "weight", PRESENT(V2Flaps10), {AX(CalcWeight, w)}, CALL(V2Flaps10));
  Sweep("VRFlaps10", "weight", PRESENT(VRFlaps10), {AX(CalcWeight, w)}, CALL(VRFlaps10));
  Sweep("V2Flaps20", "weight", PRESENT(V2Flaps20), {AX(CalcWeight, w)}, CALL(V2Flaps20));
  Sweep("VRFlaps20", "weight", PRESENT(VRFlaps20), {AX(CalcWeight, w)}, CALL(VRFlaps20));
  Sweep("VenrChart", "weight", PRESENT(VenrChart), {AX(CalcWeight, w)}, CALL(VenrChart));
  Sweep("ComputeVref", "weight", PRESENT(ComputeVref), {AX(CalcWeight, w)}, CALL(ComputeVref));
}

void GradientCharts() {
  // 5601 gradients from -3 to 25 in steps of 0.005.
  const Values grad = R(-3, 25, 0.005);
  Sweep("SecondSegDistChart", "gradient", PRESENT(SecondSegDistChart),
        {AX(FlapsSel, (Values{1, 2})), AX(SecondSegGrad, grad)}, CALL(SecondSegDistChart));
  Sweep("AccelSegDistChart", "gradient", PRESENT(AccelSegDistChart),
        {AX(FlapsSel, (Values{1, 2})), AX(SecondSegGrad, grad)}, CALL(AccelSegDistChart));
  const std::vector<Axis> attitude{AX(SecondSegGrad, R(-2, 22, 0.05)),
                                   AX(CalcWeight, R(16000, 32000, 100))};
  Sweep("AttitudeFlaps10", "grid", PRESENT(AttitudeFlaps10), attitude, CALL(AttitudeFlaps10));
  Sweep("AttitudeFlaps20", "grid", PRESENT(AttitudeFlaps20), attitude, CALL(AttitudeFlaps20));
  Sweep("CorrectSecondSegGrad", "grid", PRESENT(CorrectSecondSegGrad),
        {AX(FlapsSel, (Values{1, 2})), AX(TurnBankAngle, (Values{0, 3, 5, 10, 15})),
         AX(HeadwindKt, kWindsFine), AX(V2, R(85, 150, 5)), AX(SecondSegGrad, R(-1, 16, 0.1))},
        CALL(CorrectSecondSegGrad));
  const std::vector<Axis> finalWind{AX(HeadwindKt, kWindsFine),
                                    AX(CalcWeight, R(16000, 46000, 2000)),
                                    AX(NetFinalSegGrad, R(-1, 21, 0.1))};
  Sweep("ApplyFinalSegWind", "grid", PRESENT(ApplyFinalSegWind), finalWind,
        CALL(ApplyFinalSegWind));
  Sweep("CorrectFinalSegGrad", "grid", PRESENT(CorrectFinalSegGrad), finalWind,
        CALL(CorrectFinalSegGrad));
  // Lambdas with a return value store it and set g_returned, which RunPoint prints as "return=" in
  // hex.
  Sweep("WindFactor", "speed", PRESENT(WindFactor), {ARG(0, "speed", R(50, 200, 0.1))}, [] {
    g_return = WindFactor(g_arg[0]);
    g_returned = true;
  });
  Sweep("SecondSegReachFlaps10", "height", PRESENT(SecondSegReachFlaps10),
        {ARG(0, "h", R(-100, 6000, 1))}, [] {
          g_return = SecondSegReachFlaps10(g_arg[0]);
          g_returned = true;
        });
  Sweep("SecondSegReachFlaps20", "height", PRESENT(SecondSegReachFlaps20),
        {ARG(0, "h", R(-100, 6000, 1))}, [] {
          g_return = SecondSegReachFlaps20(g_arg[0]);
          g_returned = true;
        });
  Sweep("StdPathSecondSegHeight", "gradient", PRESENT(StdPathSecondSegHeight),
        {ARG(0, "secondSegGrad", R(-2, 25, 0.01))}, [] {
          g_return = StdPathSecondSegHeight(g_arg[0]);
          g_returned = true;
        });
}

void AltitudeTemperatureCharts() {
  // 65 × 233 × 3 = 45435 points for each climb-limit chart.
  const std::vector<Axis> climb{AX(PressAlt, PA250()), AX(OAT, OATHalf()),
                                AX(AntiIce, kAntiIceCodes)};
  Sweep("ClimbLimitWeightFlaps10", "grid", PRESENT(ClimbLimitWeightFlaps10), climb,
        CALL(ClimbLimitWeightFlaps10));
  Sweep("ClimbLimitWeightFlaps20", "grid", PRESENT(ClimbLimitWeightFlaps20), climb,
        CALL(ClimbLimitWeightFlaps20));
  Sweep("ComputeLDclimbLimitWeight", "grid", PRESENT(ComputeLDclimbLimitWeight), climb,
        CALL(ComputeLDclimbLimitWeight));
  Sweep("ComputeDeepDrySnowLimit", "grid", PRESENT(ComputeDeepDrySnowLimit), climb,
        CALL(ComputeDeepDrySnowLimit));
  Sweep("ComputeDeepSlushLimit", "grid", PRESENT(ComputeDeepSlushLimit), climb,
        CALL(ComputeDeepSlushLimit));
  Sweep("ComputeLDbrakeLimitWeight", "grid", PRESENT(ComputeLDbrakeLimitWeight),
        {AX(PressAlt, PA250()), AX(OAT, OAT1()), AX(RwySlope, kSlopes), AX(HeadwindKt, kWinds)},
        CALL(ComputeLDbrakeLimitWeight));
  // Both climb-limit weights are given, so the contaminated limit can be compared against a low
  // one and a high one.
  Sweep("ComputeContamLimitWeight", "grid", PRESENT(ComputeContamLimitWeight),
        {AX(RwyCondition, R(0, 9, 1)), AX(TOclimbLimitWeight, (Values{30000, 44000})),
         AX(PressAlt, R(-1000, 15000, 1000)), AX(OAT, OAT1()), AX(AntiIce, kAntiIce)},
        CALL(ComputeContamLimitWeight));

  // The thrust procedures read ChartPA and ChartOAT, not PressAlt and OAT, so those are the axes
  // here.
  const std::vector<Axis> thrust{AX(ChartPA, R(-1000, 22000, 250)), AX(ChartOAT, R(-60, 60, 0.5)),
                                 AX(AntiIce, kAntiIce)};
  Sweep("ComputeTakeoffN1s", "grid", PRESENT(ComputeTakeoffN1s), thrust, CALL(ComputeTakeoffN1s));
  Sweep("ComputeTakeoffN1", "grid", PRESENT(ComputeTakeoffN1), thrust, CALL(ComputeTakeoffN1));
  Sweep("ComputeTakeoffN1APR", "grid", PRESENT(ComputeTakeoffN1APR), thrust,
        CALL(ComputeTakeoffN1APR));
  Sweep("ComputeMCTN1", "grid", PRESENT(ComputeMCTN1), thrust, CALL(ComputeMCTN1));
  Sweep("ComputeMCTN1AIoff", "grid", PRESENT(ComputeMCTN1AIoff), thrust, CALL(ComputeMCTN1AIoff));
  Sweep("ComputeMCTN1AIon", "grid", PRESENT(ComputeMCTN1AIon), thrust, CALL(ComputeMCTN1AIon));

  // 1601 lengths from 0 to 16000 ft, in steps of 10.
  const Values length = R(0, 16000, 10);
  Sweep("ComputeEquivWetRwyLength", "length", PRESENT(ComputeEquivWetRwyLength),
        {AX(RwyCondition, R(0, 10, 1)), AX(WithTR, (Values{0, 1})), AX(RwyLength, length)},
        CALL(ComputeEquivWetRwyLength));
  Sweep("ComputeEquivWetTrialLength", "length", PRESENT(ComputeEquivWetTrialLength),
        {AX(RwyCondition, R(0, 10, 1)), AX(WithTR, (Values{0, 1})), AX(TrialRwyLength, length)},
        CALL(ComputeEquivWetTrialLength));
}

void ThreeDCharts() {
  // The two flags choose the anti-ice axis and the coarse correction sweep. Vmbe runs without
  // anti-ice, and V1mini runs with neither.
  ThreeD("DryTOFLFlaps10", PRESENT(DryTOFLFlaps10), CALL(DryTOFLFlaps10), true, true);
  ThreeD("DryTOFLFlaps20", PRESENT(DryTOFLFlaps20), CALL(DryTOFLFlaps20), true, true);
  ThreeD("WetTOFLFlaps10", PRESENT(WetTOFLFlaps10), CALL(WetTOFLFlaps10), true, true);
  ThreeD("WetTOFLFlaps20", PRESENT(WetTOFLFlaps20), CALL(WetTOFLFlaps20), true, true);
  ThreeD("DryV1Flaps10", PRESENT(DryV1Flaps10), CALL(DryV1Flaps10), true, true);
  ThreeD("DryV1Flaps20", PRESENT(DryV1Flaps20), CALL(DryV1Flaps20), true, true);
  ThreeD("WetV1Flaps10", PRESENT(WetV1Flaps10), CALL(WetV1Flaps10), true, true);
  ThreeD("WetV1Flaps20", PRESENT(WetV1Flaps20), CALL(WetV1Flaps20), true, true);
  ThreeD("DryVmbeFlaps10", PRESENT(DryVmbeFlaps10), CALL(DryVmbeFlaps10), false, true);
  ThreeD("DryVmbeFlaps20", PRESENT(DryVmbeFlaps20), CALL(DryVmbeFlaps20), false, true);
  ThreeD("WetVmbe", PRESENT(WetVmbe), CALL(WetVmbe), false, true);
  ThreeD("DryV1mini", PRESENT(DryV1mini), CALL(DryV1mini), false, false);
  ThreeD("WetV1mini", PRESENT(WetV1mini), CALL(WetV1mini), false, false);
  ThreeD("ComputeLDclimbGradient", PRESENT(ComputeLDclimbGradient), CALL(ComputeLDclimbGradient),
         true, false);
  ThreeD("ComputeApprClimbGradient", PRESENT(ComputeApprClimbGradient),
         CALL(ComputeApprClimbGradient), true, false);

  // Like the thrust charts, the second-segment charts read ChartPA and ChartOAT.
  const std::vector<Axis> secondSeg{AX(ChartPA, PA500()), AX(ChartOAT, OAT1()),
                                    AX(CalcWeight, W500()), AX(AntiIce, kAntiIce)};
  Sweep("SecondSegGradFlaps10", "dense", PRESENT(SecondSegGradFlaps10), secondSeg,
        CALL(SecondSegGradFlaps10));
  Sweep("SecondSegGradFlaps20", "dense", PRESENT(SecondSegGradFlaps20), secondSeg,
        CALL(SecondSegGradFlaps20));
  // Temperature and altitude reach the chart as operands through g_arg[0] and g_arg[1].
  Sweep("FinalSegGradChart", "dense", PRESENT(FinalSegGradChart),
        {ARG(0, "temperature", OAT1()), ARG(1, "altitude", R(-1000, 21000, 1000)),
         AX(CalcWeight, W500()), AX(AntiIce, kAntiIce)},
        [] { FinalSegGradChart(g_arg[0], g_arg[1]); });

  AltitudeLine("DryTOFLLineFlaps10", PRESENT(DryTOFLLineFlaps10),
               [] { DryTOFLLineFlaps10(g_arg[0]); });
  AltitudeLine("DryTOFLLineFlaps20", PRESENT(DryTOFLLineFlaps20),
               [] { DryTOFLLineFlaps20(g_arg[0]); });
  AltitudeLine("WetTOFLLineFlaps10", PRESENT(WetTOFLLineFlaps10),
               [] { WetTOFLLineFlaps10(g_arg[0]); });
  AltitudeLine("WetTOFLLineFlaps20", PRESENT(WetTOFLLineFlaps20),
               [] { WetTOFLLineFlaps20(g_arg[0]); });
}

void Corrections() {
// Stringizes the symbol, so each block name is the procedure's own name.
#define TV_CORRECTION(f) Correction(#f, PRESENT(f), CALL(f));
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt0to2000)
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt3000)
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt4000)
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt5000)
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt6000)
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt8000)
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt10000to12000)
  TV_CORRECTION(CorrectDryTOFLFlaps10Alt14000)
  TV_CORRECTION(CorrectDryTOFLFlaps20Alt0to2000)
  TV_CORRECTION(CorrectDryTOFLFlaps20Alt3000to4000)
  TV_CORRECTION(CorrectDryTOFLFlaps20Alt5000)
  TV_CORRECTION(CorrectDryTOFLFlaps20Alt6000to8000)
  TV_CORRECTION(CorrectDryTOFLFlaps20Alt10000to12000)
  TV_CORRECTION(CorrectDryTOFLFlaps20Alt14000)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt0)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt2000)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt4000)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt6000)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt8000)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt10000)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt12000)
  TV_CORRECTION(CorrectWetTOFLFlaps10Alt14000)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt0)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt2000)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt4000)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt6000)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt8000)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt10000)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt12000)
  TV_CORRECTION(CorrectWetTOFLFlaps20Alt14000)
#undef TV_CORRECTION
}

// UnitSystem as an input: 0 "US" (depth in inches), 1 "EU" (depth in mm).
Axis UnitAxis() {
  // UnitSystem is set from text, so it cannot go through AX's numeric cast. The printed input is 0
  // or 1.
  return Axis{"UnitSystem(0US,1EU)", Values{0, 1},
              [](double v) { gs.UnitSystem = v == 0 ? "US" : "EU"; }};
}

void LandingCharts() {
  Sweep("ComputeDryWetLandingDist", "grid", PRESENT(ComputeDryWetLandingDist),
        {AX(RwyCondition, (Values{0, 1})), AX(HeadwindKt, (Values{-10, -5, 0, 10, 20, 50})),
         AX(PressAlt, PA250()), AX(CalcWeight, R(16000, 47000, 250))},
        CALL(ComputeDryWetLandingDist));
  // ContamDepth runs from 0 to 20 in steps of 0.25 (81 values), read as inches or millimetres by
  // UnitSystem.
  Sweep("ComputeContamLandingDist", "grid", PRESENT(ComputeContamLandingDist),
        {UnitAxis(), AX(RwyCondition, R(0, 8, 1)), AX(WithTR, (Values{0, 1})),
         AX(VrefIncrement, (Values{0, 10, 20})), AX(PressAlt, (Values{0, 8000})),
         AX(HeadwindKt, (Values{-10, 0, 20})), AX(CalcWeight, (Values{20000, 30000, 39300})),
         AX(ContamDepth, R(0, 20, 0.25))},
        CALL(ComputeContamLandingDist));
  const std::vector<Axis> dryWet{
      AX(RwyCondition, (Values{0, 1})), AX(PressAlt, (Values{0, 5000, 10000, 14000})),
      AX(HeadwindKt, (Values{-10, 0, 20})), AX(RwyLength, R(1000, 8000, 100))};
  Sweep("FindLDdistWeight", "grid", PRESENT(FindLDdistWeight), dryWet, CALL(FindLDdistWeight));
  Sweep("FindLDfactoredWeight", "grid", PRESENT(FindLDfactoredWeight), dryWet,
        CALL(FindLDfactoredWeight));
  const std::vector<Axis> contam{
      AX(RwyCondition, R(2, 7, 1)),         AX(WithTR, (Values{0, 1})),
      AX(ContamDepth, (Values{0.1, 0.3})),  AX(PressAlt, (Values{0, 8000})),
      AX(HeadwindKt, (Values{-10, 0, 20})), AX(RwyLength, R(1000, 10000, 250))};
  Sweep("FindLDdistWeightContam", "grid", PRESENT(FindLDdistWeightContam), contam,
        CALL(FindLDdistWeightContam));
  Sweep("FindLDfactoredWeightContam", "grid", PRESENT(FindLDfactoredWeightContam), contam,
        CALL(FindLDfactoredWeightContam));
}

// The takeoff computation's steps that choose and read a chart by flap setting and runway
// condition, with slope and wind turning over the points.
long g_turn = 0;
// Point n takes slope kSlopes[n % 3] and wind kWinds[(n / 3) % 4], so any 12 consecutive points
// cover every pair. Example: n = 7 gives slope 0 and a 20 kt wind. Chart altitude, chart
// temperature and field elevation follow the inputs, and the runway is fixed at 6000 ft.
void TurnSlopeAndWind() {
  const long n = g_turn++;
  gs.RwySlope = kSlopes[static_cast<std::size_t>(n % 3)];
  gs.HeadwindKt = kWinds[static_cast<std::size_t>((n / 3) % 4)];
  gs.ChartPA = gs.PressAlt;
  gs.ChartOAT = gs.OAT;
  gs.RwyLength = 6000;
  gs.FieldElevation = gs.PressAlt;
}

void TakeoffSteps() {
  // 2 × 4 × 2 × 16 × 22 × 15 = 84480 points for each step.
  const std::vector<Axis> grid{AX(FlapsSel, (Values{1, 2})), AX(RwyCondition, (Values{0, 1, 3, 7})),
                               AX(AntiIce, kAntiIce),        AX(PressAlt, R(0, 15000, 1000)),
                               AX(OAT, R(-50, 55, 5)),       AX(CalcWeight, R(18000, 46000, 2000))};
  struct Step {
    const char* name;
    bool present;
    void (*call)();
  };
  const Step steps[] = {
      {"ComputeClimbLimitWeight", PRESENT(ComputeClimbLimitWeight), CALL(ComputeClimbLimitWeight)},
      {"ComputeSecondSegGrad", PRESENT(ComputeSecondSegGrad), CALL(ComputeSecondSegGrad)},
      {"ComputeTOattitude", PRESENT(ComputeTOattitude), CALL(ComputeTOattitude)},
      {"ComputeV1", PRESENT(ComputeV1), CALL(ComputeV1)},
      {"ComputeVR", PRESENT(ComputeVR), CALL(ComputeVR)},
      {"ComputeV2", PRESENT(ComputeV2), CALL(ComputeV2)},
      {"ComputeV1mini", PRESENT(ComputeV1mini), CALL(ComputeV1mini)},
      {"ComputeVmbe", PRESENT(ComputeVmbe), CALL(ComputeVmbe)},
      {"ComputeTOFL", PRESENT(ComputeTOFL), CALL(ComputeTOFL)},
  };
  for (const Step& s : steps) {
    // Restarting the turn counter gives every step the same slope and wind at the same point.
    g_turn = 0;
    Sweep(s.name, "grid", s.present, grid, s.call, TurnSlopeAndWind);
  }
}

// Whole computations as the windows run them: every numeric value printed.
void TakeoffWindowInputs() {
  // Pressure altitude is rounded to the nearest foot. OAT is raised to at least ISATemp - 15, i.e.
  // -0.00198 × PA: at 10000 ft, -40 becomes -19.8. CalcWeight is at least MinTOW, so a proposed
  // weight of 0 starts at 20000.
  gs.PressAlt = std::floor(gs.PressAlt + 0.5);
  gs.ChartPA = gs.PressAlt;
  gs.FieldElevation = gs.PressAlt;
  gs.ISATemp = 15 - 0.00198 * gs.PressAlt;
  if (gs.ISATemp - 15 > gs.OAT) gs.OAT = gs.ISATemp - 15;
  gs.CalcWeight = gs.ProposedWeight < gs.MinTOW ? gs.MinTOW : gs.ProposedWeight;
  gs.OffChartFlag = 0;
  gs.Vmbe = 0;
}

// OAT is raised to at least ISATemp - 15, then to at least -40. A proposed weight of 0 becomes
// MLW, 39300.
void LandingWindowInputs() {
  gs.ISATemp = 15 - 0.00198 * gs.PressAlt;
  if (gs.ISATemp - 15 > gs.OAT) gs.OAT = gs.ISATemp - 15;
  if (gs.OAT < -40) gs.OAT = -40;
  gs.FieldElevation = gs.PressAlt;
  if (gs.ProposedWeight == 0) gs.ProposedWeight = gs.MLW;
  gs.CalcWeight = gs.ProposedWeight;
  gs.OffChartFlag = 0;
}

void WholeComputations() {
  // 20000 draws. Repeated values in ProposedWeight, ObstacleSIDMode and TurnBankAngle make the 0
  // cases more frequent.
  Sample("ComputeTakeoff", "sample", PRESENT(ComputeTakeoff),
         {AX(FlapsSel, (Values{1, 2})), AX(RwyCondition, R(0, 9, 1)), AX(AntiIce, kAntiIce),
          AX(WithTR, (Values{0, 1})),
          AX(PressAlt, (Values{0, 1000, 2500, 4000, 5500, 7000, 8500, 10000, 12000, 14000})),
          AX(OAT, (Values{-40, -20, -5, 5, 15, 25, 35, 45})),
          AX(HeadwindKt, (Values{-10, -5, 0, 10, 20, 50})), AX(RwySlope, (Values{-2, -1, 0, 1, 2})),
          AX(RwyLength, (Values{3500, 4500, 5500, 6500, 8000, 10000, 12000})),
          AX(ProposedWeight, (Values{0, 0, 0, 30000, 38000})),
          AX(ObstacleSIDMode, (Values{0, 0, 1, 2, 2})),
          AX(ObstacleHeight, (Values{50, 200, 400, 800, 1500, 3000})),
          AX(ObstacleDist, (Values{1000, 5000, 12000, 25000, 50000})),
          AX(TurnBankAngle, (Values{0, 0, 5, 10, 15})), AX(ContamDepth, (Values{0.1, 0.3})),
          AX(StdFlightPathOption, (Values{0, 1}))},
         20000, CALL(ComputeTakeoff), TakeoffWindowInputs);
  // 10000 draws; depths 3 and 8 matter only when UnitSystem is "EU" (millimetres).
  Sample(
      "ComputeLanding", "sample", PRESENT(ComputeLanding),
      {UnitAxis(), AX(RwyCondition, R(0, 7, 1)), AX(AntiIce, kAntiIce), AX(WithTR, (Values{0, 1})),
       AX(PressAlt, (Values{0, 1000, 2500, 4000, 5500, 7000, 8500, 10000, 12000, 14000})),
       AX(OAT, (Values{-40, -20, -5, 5, 15, 25, 35, 45})),
       AX(HeadwindKt, (Values{-10, -5, 0, 10, 20, 50})), AX(RwySlope, (Values{-2, -1, 0, 1, 2})),
       AX(RwyLength, (Values{2000, 3000, 4000, 5000, 6500, 8000})),
       AX(ProposedWeight, (Values{0, 25000, 32000, 39300})),
       AX(ContamDepth, (Values{0.1, 0.3, 3, 8})), AX(VrefIncrement, (Values{0, 5, 10, 15, 20}))},
      10000, CALL(ComputeLanding), LandingWindowInputs);
}

}  // namespace

// Any unknown argument, or --only with no name after it, prints the usage and exits with 2 before
// any output.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--only" && i + 1 < argc) {
      g_only.push_back(argv[++i]);
    } else if (a == "--lines") {
      g_lines = true;
    } else {
      std::fprintf(stderr, "usage: %s [--lines] [--only <procedure>]...\n", argv[0]);
      return 2;
    }
  }
  // Before anything else, so RunPoint's snapshot buffers have their size.
  DescribeFields();
  // The program's state at start, with the fixed weight limits it sets.
  gs = SharedState{};
  // The unit system and the fixed weight limits every point starts with.
  gs.UnitSystem = "US";
  gs.MRW = 42400;
  gs.MTOW = 42200;
  gs.MLW = 39300;
  gs.MZFW = 29700;
  gs.MinTOW = 20000;
  gs.MinLDW = 20000;
  // Copied into every point by RunPoint, so a point can change the weight limits without affecting
  // the next.
  g_start = gs;

  // The blocks run in a fixed order, so the outputs of two trees line up block by block.
  Lookups();
  ObstacleCharts();
  WeightLines();
  GradientCharts();
  AltitudeTemperatureCharts();
  ThreeDCharts();
  Corrections();
  LandingCharts();
  TakeoffSteps();
  WholeComputations();

  // Marks a complete run, so a truncated output can be told apart.
  out.Text("@end\n");
  // Flushes before ferror, so a failed write of the last bytes still sets the exit status.
  out.Flush();
  std::fprintf(stderr, "tarvex_chart_values: %ld points, %ld values\n", g_points, g_values);
  return std::ferror(stdout) ? 1 : 0;
}
