// Corrections of the flaps-20 dry-runway field length at one altitude line, for engine
// anti-ice, runway slope and wind: the correction step (charts/kinds/correction_step.h) over
// each member's terms, which the generator writes beside the lines
// (generated/fieldlength20_tables.h).
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/kinds/correction_step.h"

namespace tarvex {

namespace fl = fieldlength20;

void CorrectDryTOFLFlaps20Alt0to2000() { ApplyCorrections(fl::kAlt0to2000Corrections); }
void CorrectDryTOFLFlaps20Alt3000to4000() { ApplyCorrections(fl::kAlt3000to4000Corrections); }
void CorrectDryTOFLFlaps20Alt5000() { ApplyCorrections(fl::kAlt5000Corrections); }
void CorrectDryTOFLFlaps20Alt6000to8000() { ApplyCorrections(fl::kAlt6000to8000Corrections); }
void CorrectDryTOFLFlaps20Alt10000to12000() { ApplyCorrections(fl::kAlt10000to12000Corrections); }
void CorrectDryTOFLFlaps20Alt14000() { ApplyCorrections(fl::kAlt14000Corrections); }

}  // namespace tarvex
