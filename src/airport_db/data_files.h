// The files around the airport database: names matched without regard to case, the check
// that a coded file holds well-formed airport or runway data, the date stamps of the
// editions, the replacement of the data files all together, and the deployment settings
// file "Tarvex.cfg".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

inline constexpr const char* kInstalledStampFileName = "DBdatumc.txt";
inline constexpr const char* kCdStampFileName = "DBdatumCD.txt";
inline constexpr const char* kCdAirportFileName = "Osam87.ini";
inline constexpr const char* kCdRunwayFileName = "Sesta87.ini";
inline constexpr const char* kDeploymentSettingsFileName = "Tarvex.cfg";

// The path of the file `name` in `folder`, matched without regard to case: the existing
// file's own name when one matches, else `folder`/`name`.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// Reads a file's bytes unchanged. On failure returns false with a message naming the file.
bool ReadBinaryFile(const std::string& path, std::string* bytes, std::string* error);

// Why a file operation failed, as the update window reports it.
enum class FileFailure { None, NotFound, DeviceIO, Access, Other };

// ---- Checks ------------------------------------------------------------------------------
enum class DataKind { Airports, Runways };

// True when `bytes` decode under `offset` as well-formed data of `kind`: at least one
// record; every line that is not empty decodes to printable characters only, ends with a
// comma and holds at least the fields the readers use (23 for an airport, 26 for a runway),
// with its key fields present (airport site key and identifier; runway site key). Otherwise
// false with a message saying which line is wrong and how.
bool CheckCodedData(std::string_view bytes, int offset, DataKind kind, std::string* error);

// ---- Date stamps -------------------------------------------------------------------------
// The first value of a stamp file's text: up to the first comma or line end, a quoted value
// without its quotes, surrounding blanks dropped.
std::string StampFirstValue(std::string_view text);
// The numeric value of a stamp text: the number at its start, 0 when there is none.
double StampNumber(std::string_view text);
// True when the stamp's first value is a whole number above 0 in digits alone (a usable
// edition stamp, such as 20150401).
bool StampParses(std::string_view text);

// ---- Replacing files ---------------------------------------------------------------------
struct FileReplacement {
  std::string path;   // the file to replace or create
  std::string bytes;  // its new content, written unchanged
};

// Writes every file into a temporary file beside its target, and only when all are complete
// puts them in place; when putting one in place fails, the ones already replaced are put
// back as they were. Returns false with the reason and a message naming the file when any
// step fails; the old files are then unchanged.
bool ReplaceFilesTogether(const std::vector<FileReplacement>& files, FileFailure* failure,
                          std::string* error);

// ---- Deployment settings -----------------------------------------------------------------
// "Tarvex.cfg" in the program folder: lines "Key=Value"; blank lines and lines starting with
// "#" or ";" are comments. Keys: DataCodeOffset (a whole number 0 to 100) and
// UpdateServerHost (a host name or address, optionally ":port"). A key not given keeps its
// default.
struct DeploymentSettings {
  int DataCodeOffset;
  std::string UpdateServerHost;
};
DeploymentSettings DefaultDeploymentSettings();

// Parses the file's text into `settings` (which keeps what the text does not set). A line
// that is not a known key with a valid value gives false with a message naming the line; the
// other lines still apply.
bool ParseDeploymentSettings(std::string_view text, DeploymentSettings* settings,
                             std::string* error);

// Reads "Tarvex.cfg" of `folder` into adb's settings. A missing file keeps the defaults and
// is no error; a damaged one gives false with a message naming the file, the good lines
// applied and the others at their defaults.
bool LoadDeploymentSettings(const std::string& folder, std::string* error);

}  // namespace tarvex
