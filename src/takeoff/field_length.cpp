// The takeoff field length at a weight, the field-length-limited weights on dry, wet and
// contaminated runways, and the field length of a contaminated runway.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/lookup/fitted_line.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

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
    gs.TOFL = RoundHalfUp(gs.TOFL);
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
std::int64_t FirstShortStep(double from, double step, std::int64_t knownShort,
                            LongEnough longEnough) {
  auto at = [&](std::int64_t k) { return from - step * static_cast<double>(k); };
  std::int64_t last = 1;  // the lowest length reached
  if (at(2) >= 2300) {
    // `from` is at most kLongestSearched, so the count and every length are exact.
    last = static_cast<std::int64_t>(std::floor((from - 2300) / step));
    while (at(last) < 2300) --last;
    while (at(last + 1) >= 2300) ++last;
  }
  if (knownShort > 0 && knownShort < last) {
    last = knownShort;
  } else if (longEnough(at(last))) {
    return 0;
  }
  std::int64_t passing = 0, failing = last;  // k = 0 is `from` itself, long enough
  while (failing - passing > 1) {
    const std::int64_t mid = passing + (failing - passing) / 2;
    (longEnough(at(mid)) ? passing : failing) = mid;
  }
  return failing;
}

// The longest runway the contaminated field-length search steps down from (2^52 ft): up to it
// a whole number of 100-ft steps from the runway's length is exact. A longer runway (or an
// infinite one) is searched from this length, where its field length lies just the same.
constexpr double kLongestSearched = 4503599627370496.0;

// The contaminated field length: the runway stepped down from `runway` in 100-ft, then 10-, 1-
// and 0.1-ft steps, each stage from the last length long enough, until a length is too short;
// the length above it is the field length. Nothing shorter than 2300 ft is tried (the first
// step of a stage apart); a search reaching it gives 2300 ft. The last length tried is the last
// one given to `longEnough`.
template <typename LongEnough>
double SearchDown(double runway, LongEnough longEnough) {
  if (runway > kLongestSearched) runway = kLongestSearched;
  double lastLongEnough = runway;
  for (double step : {100.0, 10.0}) {
    // The stage of 10-ft steps ends on the 100-ft step found too short, at the latest.
    const std::int64_t first =
        FirstShortStep(lastLongEnough, step, step == 10 ? 10 : 0, longEnough);
    if (first == 0) return 2300;
    lastLongEnough -= step * static_cast<double>(first - 1);
  }
  double fieldLength = runway;
  for (double step : {1.0, 0.1}) {
    double length = lastLongEnough - step;
    for (;;) {
      if (!longEnough(length)) {
        fieldLength = length + step;
        break;
      }
      lastLongEnough = length;
      length -= step;
      if (length < 2300) return 2300;
    }
  }
  return fieldLength;
}

// The runway length at which the line's equivalent length reaches `equivalent`, on the highest
// piece that does (near enough to guide a search); NaN when a piece is not a rising straight
// line.
double LengthReaching(const PiecewiseLine& line, double equivalent) {
  for (std::size_t k = line.pieces.size(); k-- > 0;) {
    const Piece& p = line.pieces[k];
    if (p.degree != 1 || !(p.c[1] > 0)) return std::nan("");
    const double length = (equivalent - p.c[0]) / p.c[1];
    if (k == 0 || length >= line.breaks[k - 1]) return length;
  }
  return std::nan("");
}

// The contaminated field length with two to four readings of the chart instead of some
// twenty-five: the search is first run on where the line says the wet distance is reached,
// without reading the chart; then the two lengths it ended between are read: the lowest it took
// as long enough (when it took any) and the highest it took as too short. When the chart
// agrees with both, and the line rises without a break from 20 ft below the one to 20 ft above
// the other, the chart agrees with every length the search tried: every length from the first
// up is long enough, every length from the second down too short (within the 20 ft as the line
// rises; beyond them because 10 ft of runway are worth more equivalent length than all the
// line's drops at its breaks together, which the equivalent-length chart's tests hold every
// line to), and the search tried no length between the two. So it is the length the search
// reading the chart at every step gives, and leaves the same last trial behind.
//
// Returns nothing (and the search is to be run in full) where that cannot be shown: near a
// break, down at 2300 ft, or where the chart disagrees. `runwayLongEnough` is the full runway's
// reading, which `longEnough` has just made.
template <typename LongEnough>
std::optional<double> SearchFromLine(const PiecewiseLine& line, double wetDistance,
                                     bool runwayLongEnough, LongEnough longEnough) {
  // Long enough where the equivalent length, rounded to the foot, exceeds the wet distance:
  // from half a foot above it.
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const double reach = runwayLongEnough ? LengthReaching(line, wetDistance + 0.5) : kNone;
  if (std::isnan(reach)) return std::nullopt;
  double lowestLong = kNone, highestShort = -kNone, last = 0;
  const double length = SearchDown(gs.RwyLength, [&](double trial) {
    last = trial;
    if (trial >= reach) {
      lowestLong = std::min(lowestLong, trial);
      return true;
    }
    highestShort = std::max(highestShort, trial);
    return false;
  });
  if (length == 2300) return std::nullopt;  // down at 2300 ft (or just there)
  const double top = lowestLong == kNone ? highestShort : lowestLong;
  const std::size_t piece = PieceIndex(line, highestShort - 20);
  if (piece != PieceIndex(line, top + 20)) return std::nullopt;
  const Piece& p = line.pieces[piece];
  if (p.degree != 1 || !(p.c[1] > 0)) return std::nullopt;
  if (lowestLong != kNone && !longEnough(lowestLong)) return std::nullopt;
  if (longEnough(highestShort)) return std::nullopt;
  // The last length tried, too short, can lie a rounding below the highest one too short (0.1 ft
  // taken ten times from a length is not always 1 ft less): read it too, last, as the search does.
  if (last != highestShort && longEnough(last)) return std::nullopt;
  return length;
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
  gs.TOFL = RoundHalfUpHundredth(gs.TOFL);
  gs.WetTOFL = RoundHalfUpHundredth(gs.WetTOFL);
}

void FindFieldLimitWeight() { gs.TOfieldLimitWeight = SearchFieldLimit(FieldCheck::Dry, 10); }

void FindContamFieldLimitWeight() {
  gs.TOcontamFieldLimitWeight = SearchFieldLimit(FieldCheck::Contaminated, 20);
}

ContamFieldLength ComputeContamFieldLength() {
  // Read the dry field length first, so that the contaminated search leaves the wet distance
  // and the equivalent length of its last trial as it always does.
  ReadDryTOFL();
  const double dry = RoundHalfUpHundredth(gs.TOFL);
  FindContamTOFL();
  const double contaminated = gs.TOFL;
  return {dry > contaminated ? dry : contaminated, contaminated};
}

void FindContamTOFL() {
  // The wet distance depends on the weight and the conditions only, not on the trial length:
  // read it once. It and each trial's equivalent wet length are compared in whole feet, so
  // that a wet distance equal to the full runway's equivalent length, to the foot, takes the
  // runway's length.
  Charts().WetTOFLFlaps20();
  const double wetDistance = RoundHalfUp(gs.WetTOFL);
  double equivalent = 0;
  auto longEnough = [&](double length) {
    gs.TrialRwyLength = length;
    ComputeEquivWetTrialLength();
    equivalent = RoundHalfUp(gs.EquivWetRwyLength);
    return wetDistance < equivalent;
  };

  const bool runwayLongEnough = longEnough(gs.RwyLength);
  if (wetDistance == equivalent) {
    gs.TOFL = gs.RwyLength;
    return;
  }
  // The lengths tried from here on, and the length found, are those of SearchDown reading the
  // chart at every step; from the chart's line most of the readings can be skipped.
  if (const PiecewiseLine* line = Charts().EquivWetLengthLine()) {
    if (const auto length = SearchFromLine(*line, wetDistance, runwayLongEnough, longEnough)) {
      gs.TOFL = *length;
      return;
    }
  }
  gs.TOFL = SearchDown(gs.RwyLength, longEnough);
}

}  // namespace tarvex
