// The decoders of the airport report: the fuel list, the runway surface and condition, the
// magnetic heading of a runway end and the slope of a runway end. Each works on the records
// of the last search and leaves its result in `adb` (airport_records.h).
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// The numeric value of a data field: the number at its start after leading blanks (a sign,
// digits, one "." as decimal point); 0 when the field does not begin with a number.
double FieldValue(std::string_view field);

// FuelAvailText from fuel codes run together ("100LLA" -> "100LL, Jet A"); the codes found
// are taken out of `tBuffer`, longer codes before the shorter ones inside them.
void ReadFuel(std::string& tBuffer);

// SurfaceText from a surface code with an optional condition suffix ("ASPH-G" ->
// "ASPHALT(Good) "); the codes found are taken out of `Crap`.
void FindRWYsurface(std::string& Crap);

// MagVariation (airport field 14), TrueHeading and MagHeading of runway `J` of RwyRec: its
// base end when `B` is 1, else its reciprocal end. MagHeading is -9999 when the end's true
// heading field is empty.
void FindMagHeading(int J, int B);

// ThisEndSlope of runway end `e` (2k - 1 base end, 2k reciprocal end of runway k): the rise
// towards the other end in % of the length, rounded to hundredths half up; 0 when the length
// is 0, an end elevation is missing, or the slope is below 0.02 % in size.
void ComputeEndSlope(int e);

}  // namespace tarvex
