#include "charts/kinds/two_stage_chart.h"

#include <cstddef>

#include "app/shared_state.h"

namespace tarvex::two_stage {

void Read(const Chart& chart, double temperature, double altitude) {
  const Tables& t = chart.tables;
  // Anti-ice off is 0; every other code (a negative one too, which no screen produces) takes
  // the anti-ice-on lines, so that every input has a value.
  const LineSet& set = gs.AntiIce != 0 ? t.antiIceOn : t.antiIceOff;
  std::span<const PiecewiseLine> lines = set.lines;
  if (set.corner != nullptr) {
    gs.ChartBoundary = EvaluateLine(*set.corner, altitude);
    const bool above =
        set.cornerTakesAbove ? !(temperature < gs.ChartBoundary) : temperature > gs.ChartBoundary;
    if (above) lines = set.aboveCorner;
  }
  for (std::size_t k = 0; k < lines.size(); ++k)
    gs.ChartLine[set.firstLine + k] = EvaluateLine(lines[k], temperature);
  const KnotTable& knots = set.altitudeKnots != nullptr ? *set.altitudeKnots : chart.altitudeKnots;
  gs.ChartResult = InterpolateKnots(knots, gs.ChartLine.data() + (set.firstLine - 1), altitude);

  // At exactly the reference weight the altitude lookup is the answer.
  if (gs.CalcWeight != t.referenceWeight) {
    for (std::size_t k = 0; k < t.guides.size(); ++k)
      gs.ChartLine[k + 1] = EvaluateLine(t.guides[k], gs.CalcWeight);
    gs.ChartResult = InterpolateKnots(chart.referenceKnots, gs.ChartLine.data(), gs.ChartResult);
  }

  if (t.corrections != nullptr) ApplyCorrections(*t.corrections);
}

}  // namespace tarvex::two_stage
