// The settings file "All82p.ini": the state of the takeoff and landing windows, the main
// window in use and a few program-wide values, kept between runs and carried across the
// switches between the main windows. This is the file format alone (no windows): the record
// of its 47 fields, their 67-line layout, and the text-file services every state file of the
// program shares (Windows-1252 text with CR LF line ends, replaced only when complete).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared_state.h"

namespace tarvex {

inline constexpr const char* kSettingsFileName = "All82p.ini";
inline constexpr int kSettingsLineCount = 67;

// ---- Text files ------------------------------------------------------------------------
// Texts live in the program as UTF-8; the program's files hold Windows-1252, so that the
// degree sign (176) and the ordinal sign (186) survive. A character Windows-1252 cannot
// hold is written as "?". The five bytes the code page leaves without a character (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as U+0081 and the like and are written back unchanged, so
// that every byte of a file read and written again stays as it was.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view bytes);

// Writes `utf8Text` as Windows-1252 into `path`. The text goes into a temporary file in the
// same folder first, created afresh under a name no file of the folder has (the file's name,
// a random part and ".tmp"); it is flushed to disk, then replaces the old file, and the
// folder is flushed after the replacement. A write that fails at any step leaves the old
// file as it was and no temporary file behind. On failure returns false and puts a message
// that names the file and the problem into `error` (also when the new file is in place but
// its folder could not be flushed to disk).
bool WriteTextFileReplacing(const std::string& path, std::string_view utf8Text, std::string* error);

// Removes what saves cut short by a crash left in `folder`: the temporary files of
// WriteTextFileReplacing for one of `names` ("<name>.<16 hex digits>.tmp", the name matched
// without regard to case), regular files last changed a minute or more ago, so that a save
// under way in another copy of the program keeps its file. No other file is touched. Returns
// how many were removed; a file that cannot be removed is left for the next start.
int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names);

// Reads the whole file as Windows-1252 into UTF-8. On failure returns false with a message
// naming the file and the problem.
bool ReadTextFile(const std::string& path, std::string* utf8Text, std::string* error);

// The lines of a text, split at CR LF (or a lone LF); a final line break ends the last line
// and does not start another.
std::vector<std::string> SplitLines(std::string_view text);

// ---- The settings record -----------------------------------------------------------------
// One value for each field of the file, in the program's terms; the windows fill it before a
// write and apply it after a read.
struct SettingsFields {
  Flag SettingsFlag1 = kFalse;         // field 1
  Flag SettingsFlag2 = kFalse;         // field 2 (splash timer interval)
  Int16 DataReady = 0;                 // field 3
  std::string ActiveScreen;            // field 4
  Flag NightViewFlag = kFalse;         // field 5 (written, not restored)
  std::array<std::string, 16> TOText;  // fields 11-13: Text1(1) to (15) of the takeoff window
  double ObstacleSIDMode = 0;          // field 14
  Int16 UseProposedWeight = 0;         // field 15
  Int16 Flaps = 0;                     // field 17: 1, 2, or 0 for neither (empty line)
  Int16 TOantiIce = 0;                 // field 18
  Int16 TOwithTR = 0;                  // field 19
  Int16 TOautoAPR = 0;                 // field 20
  Int16 TOantiSkid = 0;                // field 21
  Int16 StdFlightPathOption = 0;       // field 22
  Int16 TORwyCondition = 0;            // field 24
  double VrefIncrement = 0;            // field 29 (kt)
  Int16 LDRwyCondition = 0;            // field 32
  Int16 LDantiIce = 0;                 // field 34
  Int16 LDwithTR = 0;                  // field 36
  Int16 LDantiSkid = 0;                // field 38
  std::array<std::string, 10> LDText;  // field 40: Text1(1) to (9) of the landing window
  std::string TOInfo;                  // field 41: airport name and location, takeoff
  std::string LDInfo;                  // field 42: the same, landing
  std::string ArptSearchText;          // field 43
  Flag SIDunitChoice = kFalse;         // field 44: true for %, false for ft/nm
  Int16 TurnBankAngle = 0;             // field 45 (deg)
  double TOcontamDepth = 0;            // field 46
  double LDcontamDepth = 0;            // field 47

  bool operator==(const SettingsFields&) const = default;
};

// List sizes the reader holds the list indexes of fields 24, 29, 32 and 45 within.
inline constexpr int kTakeoffConditionCount = 10;
inline constexpr int kLandingConditionCount = 8;
inline constexpr int kVrefIncrementCount = 5;
inline constexpr int kBankAngleCount = 4;

// The 67 lines of the file, each ended by CR LF (UTF-8; the writer converts).
std::string FormatSettingsFile(const SettingsFields& fields);

// Reads the 67 lines. Returns false, with a message naming the line and what is wrong with
// it, when a line is missing, holds a value of the wrong kind, or gives a list index outside
// its list; a file cut off in the middle of a line (its last line without a line end, and the
// reading failing there) is said to end early.
bool ParseSettingsFile(std::string_view text, SettingsFields* fields, std::string* error);

// The two above with the file: `path` is the full name of the settings file. Error messages
// name the file.
bool WriteSettingsFields(const std::string& path, const SettingsFields& fields, std::string* error);
bool ReadSettingsFields(const std::string& path, SettingsFields* fields, std::string* error);

// The list index the bank-angle list takes for an angle: angle / 5, a half to even.
int BankAngleIndex(Int16 turnBankAngle);
// The list index the Vref-increment list takes for an increment: floor(increment / 5).
int VrefIncrementIndex(double vrefIncrement);

}  // namespace tarvex
