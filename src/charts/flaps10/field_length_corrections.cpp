// Corrections of the flaps-10 dry-runway field length at one altitude line, for engine
// anti-ice, runway slope and wind: the correction step (charts/kinds/correction_step.h) over
// each member's terms, which the generator writes beside the lines
// (generated/fieldlength10_tables.h). The 0-2000 ft member has no anti-ice term; its slope and
// wind terms are the 3000-ft ones.
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/kinds/correction_step.h"

namespace tarvex {

namespace fl = fieldlength10;

void CorrectDryTOFLFlaps10Alt0to2000() { ApplyCorrections(fl::kAlt0to2000Corrections); }
void CorrectDryTOFLFlaps10Alt3000() { ApplyCorrections(fl::kAlt3000Corrections); }
void CorrectDryTOFLFlaps10Alt4000() { ApplyCorrections(fl::kAlt4000Corrections); }
void CorrectDryTOFLFlaps10Alt5000() { ApplyCorrections(fl::kAlt5000Corrections); }
void CorrectDryTOFLFlaps10Alt6000() { ApplyCorrections(fl::kAlt6000Corrections); }
void CorrectDryTOFLFlaps10Alt8000() { ApplyCorrections(fl::kAlt8000Corrections); }
void CorrectDryTOFLFlaps10Alt10000to12000() { ApplyCorrections(fl::kAlt10000to12000Corrections); }
void CorrectDryTOFLFlaps10Alt14000() { ApplyCorrections(fl::kAlt14000Corrections); }

}  // namespace tarvex
