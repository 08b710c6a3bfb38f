// The files around the airport database: names matched without regard to case, and the check
// that a coded file holds well-formed airport or runway data. The date stamps of the editions
// (date_stamps.h), the replacement of the data files all together (install.h, its journal in
// install_journal.h) and the deployment settings file "Tarvex.cfg" (deployment_settings.h)
// have headers of their own, which this one includes for the callers that use several.
#pragma once

#include <string>
#include <string_view>

#include "airport_db/date_stamps.h"
#include "airport_db/deployment_settings.h"
#include "airport_db/install.h"

namespace tarvex {

inline constexpr const char* kCdAirportFileName = "Osam87.ini";
inline constexpr const char* kCdRunwayFileName = "Sesta87.ini";

// The path of the file `name` in `folder`, matched without regard to case: the existing
// file's own name when one matches, else `folder`/`name`. When several names match (a folder
// that tells letter case apart), the one spelt exactly as `name` is taken, else the first in
// byte order, so that every reader and writer of a file takes the same one.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// `name` with its capitals A to Z made small: names are compared so, without regard to case.
std::string LowerCaseName(std::string name);

// ---- Checks ------------------------------------------------------------------------------
enum class DataKind { Airports, Runways };

// True when `bytes` decode under `offset` as well-formed data of `kind`: at least one
// record; every line that is not empty decodes to printable characters only, ends with a
// comma and holds at least the fields the readers use (23 for an airport, 26 for a runway),
// with its key fields present (airport site key and identifier; runway site key). Otherwise
// false with a message saying which line is wrong and how.
bool CheckCodedData(std::string_view bytes, int offset, DataKind kind, std::string* error);

}  // namespace tarvex
