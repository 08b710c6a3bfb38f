// The takeoff field length at a weight, the field-length-limited weights on dry, wet and
// contaminated runways, and the field length of a contaminated runway.
#include <cmath>

#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

double RoundHundredth(double x) { return std::floor(100 * x + 0.5) / 100; }
double RoundWholeFoot(double x) { return std::floor(x + 0.5); }

// Which distance a field-length search compares with which length.
enum class FieldCheck { Dry, Contaminated };

// Does the runway hold the field length at the weight just evaluated?
bool Fits(FieldCheck check) {
  return check == FieldCheck::Dry ? gs.RwyLength >= gs.TOFL : gs.EquivWetRwyLength >= gs.WetTOFL;
}
double Distance(FieldCheck check) { return check == FieldCheck::Dry ? gs.TOFL : gs.WetTOFL; }
double Available(FieldCheck check) {
  return check == FieldCheck::Dry ? gs.RwyLength : gs.EquivWetRwyLength;
}

// The heaviest weight whose field length fits: coarse steps of (MTOW - MinTOW) / 20 down from
// MTOW, then `fineSteps` fine steps down from the last weight that did not fit, and a linear
// interpolation between the last two trials. Returns 0 (and sets OffChartFlag) when no weight
// above MinTOW fits.
double SearchFieldLimit(FieldCheck check, int fineSteps) {
  const double coarse = (gs.MTOW - gs.MinTOW) / 20;
  const double fine = coarse / fineSteps;

  gs.CalcWeight = gs.MTOW;
  ComputeTOFL();
  bool fits;
  if (check == FieldCheck::Dry) {
    gs.TOFL = RoundWholeFoot(gs.TOFL);
    fits = gs.TOFL <= gs.RwyLength;
  } else {
    fits = gs.WetTOFL <= gs.EquivWetRwyLength;
  }
  gs.SearchWeightHi = gs.MTOW;
  gs.SearchWeightLo = gs.MTOW - coarse;
  gs.CalcWeight = gs.SearchWeightLo;

  if (!fits) {
    for (;;) {
      ComputeTOFL();
      if (Fits(check)) break;
      gs.SearchWeightHi = gs.CalcWeight;
      gs.SearchWeightLo = gs.CalcWeight - coarse;
      gs.CalcWeight = gs.SearchWeightLo;
      if (std::floor(gs.MinTOW) >= std::floor(gs.SearchWeightLo)) {
        gs.OffChartFlag = -1;
        return 0;
      }
    }
  }

  gs.CalcWeight = gs.SearchWeightHi;
  ComputeTOFL();
  double lengthHi = Distance(check);
  gs.SearchWeightLo = gs.CalcWeight - fine;
  gs.CalcWeight = gs.SearchWeightLo;
  for (;;) {
    ComputeTOFL();
    const double lengthLo = Distance(check);
    if (Fits(check)) {
      double weight;
      if (lengthHi <= Available(check)) {
        // The heavier weight fits as well (it can only be MTOW): it is the limit. The
        // interpolation would divide by zero where the chart gives the same length at both
        // weights.
        weight = gs.SearchWeightHi;
      } else {
        // lengthHi > available >= lengthLo, so the difference is positive.
        weight = gs.SearchWeightHi - (lengthHi - Available(check)) *
                                         (gs.SearchWeightHi - gs.SearchWeightLo) /
                                         (lengthHi - lengthLo);
      }
      if (weight > gs.MTOW) weight = gs.MTOW;
      gs.CalcWeight = weight;
      return weight;
    }
    gs.SearchWeightHi = gs.CalcWeight;
    gs.SearchWeightLo = gs.CalcWeight - fine;
    gs.CalcWeight = gs.SearchWeightLo;
    lengthHi = lengthLo;
    if (std::floor(gs.MinTOW) >= std::floor(gs.SearchWeightLo)) {
      gs.OffChartFlag = -1;
      return 0;
    }
  }
}

// The dry field length of the flap setting into TOFL, as its chart leaves it.
void ReadDryTOFL() { (gs.FlapsSel == 1 ? Charts().DryTOFLFlaps10 : Charts().DryTOFLFlaps20)(); }

// The first of the lengths `from` - k `step` (k = 1, 2, ...) that is too short by `longEnough`,
// among those the contaminated field-length search reaches: the first always, then each one
// down to 2300 ft as long as those above it were long enough; 0 when every length reached is
// long enough. `knownShort` is a k whose length is known to be too short (0: none known).
//
// It is the length that trying each step in turn, from `from` down, would stop at, found
// without trying them all. On every line 10 ft of runway are worth
// more equivalent length than the line ever drops where it changes piece (the equivalent-length
// chart's tests hold the lines to it), so along these steps the lengths long enough lie above
// those too short, and halving finds the first short one, at a cost that does not grow with
// the runway's length. When none is too short the last length tried is the lowest one reached,
// as when trying each in turn. (`from` less a whole number of feet is exact.)
template <typename LongEnough>
int FirstShortStep(double from, double step, int knownShort, LongEnough longEnough) {
  auto at = [&](int k) { return from - step * k; };
  int last = 1;  // the lowest length reached
  if (at(2) >= 2300) {
    last = static_cast<int>(std::floor((from - 2300) / step));
    while (at(last) < 2300) --last;
    while (at(last + 1) >= 2300) ++last;
  }
  if (knownShort > 0 && knownShort < last) {
    last = knownShort;
  } else if (longEnough(at(last))) {
    return 0;
  }
  int passing = 0, failing = last;  // k = 0 is `from` itself, long enough
  while (failing - passing > 1) {
    const int mid = passing + (failing - passing) / 2;
    (longEnough(at(mid)) ? passing : failing) = mid;
  }
  return failing;
}

}  // namespace

void ComputeTOFL() {
  // The dry field length, on every runway condition.
  ReadDryTOFL();
  if (gs.RwyCondition == 1) {
    (gs.FlapsSel == 1 ? Charts().WetTOFLFlaps10 : Charts().WetTOFLFlaps20)();
    if (gs.WetTOFL > gs.TOFL) gs.TOFL = gs.WetTOFL;
  } else if (gs.RwyCondition >= 2) {
    // Contaminated: the flaps-20 wet distance against the equivalent wet runway; TOFL keeps
    // the dry field length.
    ComputeEquivWetRwyLength();
    Charts().WetTOFLFlaps20();
  }
  gs.TOFL = RoundHundredth(gs.TOFL);
  gs.WetTOFL = RoundHundredth(gs.WetTOFL);
}

void FindFieldLimitWeight() { gs.TOfieldLimitWeight = SearchFieldLimit(FieldCheck::Dry, 10); }

void FindContamFieldLimitWeight() {
  gs.TOcontamFieldLimitWeight = SearchFieldLimit(FieldCheck::Contaminated, 20);
}

ContamFieldLength ComputeContamFieldLength() {
  // Read the dry field length first, so that the contaminated search leaves the wet distance
  // and the equivalent length of its last trial as it always does.
  ReadDryTOFL();
  const double dry = RoundHundredth(gs.TOFL);
  FindContamTOFL();
  const double contaminated = gs.TOFL;
  if (dry > gs.TOFL) gs.TOFL = dry;
  return {gs.TOFL, contaminated};
}

void FindContamTOFL() {
  // The wet distance depends on the weight and the conditions only, not on the trial length:
  // read it once. It and each trial's equivalent wet length are compared in whole feet, so
  // that a wet distance equal to the full runway's equivalent length, to the foot, takes the
  // runway's length.
  Charts().WetTOFLFlaps20();
  const double wetDistance = RoundWholeFoot(gs.WetTOFL);
  double equivalent = 0;
  auto longEnough = [&](double length) {
    gs.TrialRwyLength = length;
    ComputeEquivWetTrialLength();
    equivalent = RoundWholeFoot(gs.EquivWetRwyLength);
    return wetDistance < equivalent;
  };

  longEnough(gs.RwyLength);
  if (wetDistance == equivalent) {
    gs.TOFL = gs.RwyLength;
    return;
  }
  // The runway is stepped down in 100-ft, then 10-, 1- and 0.1-ft steps, each stage from the
  // last length long enough, until a length is too short; the length above it is the field
  // length. Nothing shorter than 2300 ft is tried (the first step of a stage apart).
  double lastLongEnough = gs.RwyLength;
  for (double step : {100.0, 10.0}) {
    // The stage of 10-ft steps ends on the 100-ft step found too short, at the latest.
    const int first = FirstShortStep(lastLongEnough, step, step == 10 ? 10 : 0, longEnough);
    if (first == 0) {
      gs.TOFL = 2300;
      return;
    }
    lastLongEnough -= step * (first - 1);
  }
  for (double step : {1.0, 0.1}) {
    double length = lastLongEnough - step;
    for (;;) {
      if (!longEnough(length)) {
        gs.TOFL = length + step;
        break;
      }
      lastLongEnough = length;
      length -= step;
      if (length < 2300) {
        gs.TOFL = 2300;
        return;
      }
    }
  }
}

}  // namespace tarvex
