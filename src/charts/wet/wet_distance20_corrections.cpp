// Corrections of the flaps-20 wet-runway takeoff distance at one altitude line, for engine
// anti-ice (from 4000 ft up), runway slope and wind: the correction step
// (charts/kinds/correction_step.h) over each altitude line's terms, which the generator writes
// beside the lines (generated/wetdist20_tables.h).
#include "charts/kinds/correction_step.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace wd = wetdist20;

void CorrectWetTOFLFlaps20Alt0() { ApplyCorrections(wd::kAlt0Corrections); }
void CorrectWetTOFLFlaps20Alt2000() { ApplyCorrections(wd::kAlt2000Corrections); }
void CorrectWetTOFLFlaps20Alt4000() { ApplyCorrections(wd::kAlt4000Corrections); }
void CorrectWetTOFLFlaps20Alt6000() { ApplyCorrections(wd::kAlt6000Corrections); }
void CorrectWetTOFLFlaps20Alt8000() { ApplyCorrections(wd::kAlt8000Corrections); }
void CorrectWetTOFLFlaps20Alt10000() { ApplyCorrections(wd::kAlt10000Corrections); }
void CorrectWetTOFLFlaps20Alt12000() { ApplyCorrections(wd::kAlt12000Corrections); }
void CorrectWetTOFLFlaps20Alt14000() { ApplyCorrections(wd::kAlt14000Corrections); }

}  // namespace tarvex
