// The weight-and-balance configuration files in the program folder:
// - "WBconfigNum.txt": one line, the active configuration (1 User Defined, 2 Original);
// - "WBconfig01.txt" (User Defined) and "WBconfig02.txt" (Original): 111 lines, the basic
//   operating weight and its arm, the load, name and arm of the 24 seat stations and the 10
//   baggage areas, the five fuel values and the numbers of stations in use, so that the
//   window reopens with the loading the pilot left;
// - "WBconfig.txt": the base configuration supplied with the program, 109 lines (the same
//   without the fourth and fifth fuel values), read each time the station configuration
//   window is created and never written.
//
// Sequential text files, one value a line, CR LF, Windows-1252: texts in double quotes,
// numbers bare with "." as decimal point. Every reader accepts a value in either form. Every
// write replaces its file only once the new one is complete.
//
// The readers of the two configuration files are tolerant: a missing file, a file that ends
// early, or a value that is not of its target's kind leaves that target as it was, and
// reading goes on. The configuration-number file and the base file must exist and be well
// formed: their readers change nothing and name the file and the problem otherwise.
//
// A file that stands but cannot be read (a folder, a named pipe, a device, a link that leads
// nowhere or into a loop of links, a file over the readers' limit, a read error) may be the only
// copy of the pilot's configuration: no writer replaces it. Nor does a writer replace a file
// whose last reading in this run failed while anything stands at its name, since what the
// program holds is not that file's content. The writers leave such a file as it is and say so
// (src/app/unreadable_file.h): why, told as it was when the reading failed where the file reads
// now, what was not saved and what the pilot can do. A file that is a link is written through
// it: the file it leads to is replaced.
//
// The window texts are passed as plain records, so that the windows keep their boxes and
// labels and this code stays free of them. Arrays are indexed by station number from 1, as
// the shared state's are; element 0 is unused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared_state.h"

namespace tarvex {

inline constexpr const char* kWBconfigNumFileName = "WBconfigNum.txt";
inline constexpr const char* kWBconfigUserDefinedFileName = "WBconfig01.txt";
inline constexpr const char* kWBconfigOriginalFileName = "WBconfig02.txt";
inline constexpr const char* kWBbaseConfigFileName = "WBconfig.txt";
inline constexpr int kWBconfigLineCount = 111;
inline constexpr int kWBbaseConfigLineCount = 109;
inline constexpr int kWBSeatRows = 24;
inline constexpr int kWBBaggageRows = 10;
inline constexpr int kWBFuelValues = 5;
// The most a reader takes of any of the four files; a real one holds about a kilobyte.
inline constexpr std::size_t kWBconfigFileLimit = 1024 * 1024;

// The file of a configuration: "WBconfig01.txt" for 1, "WBconfig02.txt" for any other.
const char* WBconfigFileName(Int16 configNum);

// ---- Window texts ---------------------------------------------------------------------------
// The main weight-and-balance window's values that the files carry.
struct WBMainWindowTexts {
  std::string TextBOW;                                     // hidden BOW box
  std::string TextBOWarm;                                  // hidden BOW-arm box
  std::array<std::string, kWBSeatRows + 1> TextSeat1;      // seat loads
  std::array<std::string, kWBSeatRows + 1> LabelSeat1;     // seat station names
  std::array<std::string, kWBBaggageRows + 1> TextBagg1;   // baggage loads
  std::array<std::string, kWBBaggageRows + 1> LabelBagg1;  // baggage area names
  std::array<std::string, kWBFuelValues + 1> TextFuel;     // TextFuel1 to TextFuel5
  bool operator==(const WBMainWindowTexts&) const = default;
};

// The station configuration window's boxes.
struct WBConfigWindowTexts {
  std::string TextBOW;
  std::string TextBOWarm;
  std::string Text2;                                      // seat stations in use
  std::string Text1;                                      // baggage areas in use
  std::array<std::string, kWBSeatRows + 1> NameSeat1;     // seat station names
  std::array<std::string, kWBSeatRows + 1> TextSeat1;     // seat station arms
  std::array<std::string, kWBBaggageRows + 1> NameBagg1;  // baggage area names
  std::array<std::string, kWBBaggageRows + 1> TextBagg1;  // baggage area arms
  bool operator==(const WBConfigWindowTexts&) const = default;
};

// ---- The file layout ------------------------------------------------------------------------
// The values of a configuration file in file order, as texts (quotes removed).
struct WBconfigRecord {
  std::string BOW;                                       // line 1
  std::string BOWarm;                                    // line 2
  std::array<std::string, kWBSeatRows + 1> SeatLoad;     // lines 3-26
  std::array<std::string, kWBSeatRows + 1> SeatName;     // lines 27-50
  std::array<std::string, kWBSeatRows + 1> SeatArm;      // lines 51-74
  std::array<std::string, kWBBaggageRows + 1> BaggLoad;  // lines 75-84
  std::array<std::string, kWBBaggageRows + 1> BaggName;  // lines 85-94
  std::array<std::string, kWBBaggageRows + 1> BaggArm;   // lines 95-104
  std::array<std::string, kWBFuelValues + 1> Fuel;       // lines 105-109 (base file: 105-107)
  Int16 NumSeats = 0;                                    // line 110 (base file: 108)
  Int16 NumBaggAreas = 0;                                // line 111 (base file: 109)
  bool operator==(const WBconfigRecord&) const = default;
};

// Which writer writes the file decides the form of some lines: the main window writes the BOW,
// its arm and the station arms as bare numbers; the configuration window writes its box texts
// quoted (User Defined), or quoted BOW texts with bare station arms (Original). Load, name and
// fuel texts are always quoted, the two counts always bare.
enum class WBconfigWriter { MainWindow, UserDefinedSetup, OriginalSetup };

// The 111 lines of a configuration file, each ended by CR LF (UTF-8; the file writer converts).
// A double quote inside a text is stored as an apostrophe and a line break as a blank, since
// the quoted form can carry neither.
std::string FormatWBconfigFile(const WBconfigRecord& record, WBconfigWriter writer);

// The values of a sequential file, one a line: a value that begins with a double quote
// (after blanks) is the text up to the next double quote (to the line's end when none
// follows); any other value is the line without surrounding blanks. A final line break ends
// the last line and does not start another. At most `maxValues` are taken (a reader takes
// no more than its file holds).
std::vector<std::string> ParseWBconfigValues(std::string_view text,
                                             std::size_t maxValues = SIZE_MAX);

// A file value read as a number: the number it begins with (blanks ignored, the box texts'
// leading-number rule); a blank value reads 0. False, and `value` untouched, when the text
// does not begin with a number.
bool ConvertWBNumber(std::string_view text, double* value);

// A file value read as a number of stations in use: a number (not blank), rounded to the
// nearest whole number (a half to the even neighbour) and held within 1..`maxCount`.
bool ConvertWBCount(std::string_view text, int maxCount, Int16* count);

// ---- Configuration-number file ----------------------------------------------------------------
// Reads "WBconfigNum.txt" into WBconfigNum. The file must exist and hold 1 or 2; otherwise
// WBconfigNum is left as it was and `error` names the file and the problem.
bool ReadWBconfigNum(std::string* error);
// Writes WBconfigNum into "WBconfigNum.txt", replacing the file. A file there that cannot be
// read is left as it is: false, with the guard's message in `error` and `*leftUnreadable` set.
bool WriteWBconfigNum(std::string* error, bool* leftUnreadable = nullptr);

// ---- Configuration files of configurations 1 and 2 ---------------------------------------
// `ReadWBconfig01` and `ReadWBconfig02`: the file's 111 values into the shared state in file
// order: BOW, BOWarm, SeatWeight, SeatName, SeatArm, BaggWeight, BaggName, BaggArm, FuelLoad(1)
// to (5), NumSeats, NumBaggAreas. Tolerant: what cannot be read keeps its value. A missing file
// is no problem; a file that stands but cannot be read (not a file, a link that leads nowhere,
// too large, a read error) changes nothing and, when `problem` is given, puts a message naming it
// there.
void ReadWBconfig01();
void ReadWBconfig02();
void ReadWBconfigFile(const std::string& path, std::string* problem = nullptr);

// What `ReadWBconfig01`/`ReadWBconfig02` then fill into the windows from the shared state:
// the main window's fuel boxes, seat and baggage names and loads (not its BOW boxes), and the
// configuration window's BOW, BOW arm, count, name and arm boxes. Numbers are written as the
// window writes them (FormatNumber).
void FillMainWindowTexts(WBMainWindowTexts* main);
void FillConfigWindowTexts(WBConfigWindowTexts* config);

// `SaveCurrentSettings`: writes the active configuration's file (WBconfigNum 1 or 2) from the
// main window: BOW, BOWarm, SeatArm, BaggArm, NumSeats and NumBaggAreas from the shared state,
// the loads, names and fuel texts from `main`. False, with a message naming the file, when it
// cannot be written (the old file stays) or when no configuration 1 or 2 is active. A file
// there that cannot be read is left as it is: false, the guard's message in `error` and
// `*leftUnreadable` set.
bool SaveCurrentSettings(const WBMainWindowTexts& main, std::string* error,
                         bool* leftUnreadable = nullptr);

// `LoadCurrentSettings`: the active configuration's file (WBconfig01 for 1, WBconfig02
// otherwise) into the main window's BOW boxes, load boxes, name labels and fuel boxes, and into
// SeatArm, BaggArm, NumSeats and NumBaggAreas. Tolerant, like the readers above; a file that
// stands but cannot be read changes nothing and is named in `problem`.
void LoadCurrentSettings(WBMainWindowTexts* main, std::string* problem = nullptr);

// ---- Station configuration window -------------------------------------------------------------
// `LoadWBsettings`: the base file "WBconfig.txt" into the configuration window's BOW, name and
// arm boxes, the main window's seat, baggage and first three fuel boxes, and NumSeats and
// NumBaggAreas (with their texts in Text2 and Text1). The file must exist, hold its 109 values
// and give whole station counts within 1..24 and 1..10; otherwise nothing changes and `error`
// names the file and the problem.
bool LoadWBsettings(WBConfigWindowTexts* config, WBMainWindowTexts* main, std::string* error);

// `SaveWBsettings`: stores the configuration window's entries in the shared state and writes
// the active configuration's file. User Defined: BOW and BOWarm (leading numbers of their
// boxes), the station names and arms (an empty arm box becomes "0") and the counts (whole
// numbers of Text2 and Text1, held within their limits); the file holds the window's texts.
// Original: BOW and BOWarm only (names, arms and counts stay); the file holds the BOW texts,
// the main window's station names and the arms in memory. False when the file cannot be
// written (the state is stored all the same) or when no configuration 1 or 2 is active. A file
// there that cannot be read is left as it is and nothing is stored: false, the guard's message
// in `error` and `*leftUnreadable` set.
bool SaveWBsettings(WBConfigWindowTexts* config, const WBMainWindowTexts& main, std::string* error,
                    bool* leftUnreadable = nullptr);

}  // namespace tarvex
