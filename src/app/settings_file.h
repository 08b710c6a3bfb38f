// The settings file "All82p.ini": the state of the takeoff and landing windows, the main
// window in use and a few program-wide values, kept between runs and carried across the
// switches between the main windows. This is the file format alone (no windows): the record
// of its 47 fields and the table of its 67 lines that the writer, the reader and the windows
// all follow. The file is written and read through the text-file services (app/text_file.h).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "app/shared_state.h"

namespace tarvex {

inline constexpr const char* kSettingsFileName = "All82p.ini";
// The most the reader takes of the file; a real one holds a few hundred bytes.
inline constexpr std::size_t kSettingsFileLimit = 1024 * 1024;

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

// The list index the bank-angle list takes for an angle: angle / 5, a half to even.
int BankAngleIndex(Int16 turnBankAngle);
// The list index the Vref-increment list takes for an increment: floor(increment / 5).
int VrefIncrementIndex(double vrefIncrement);

// ---- The lines of the file -----------------------------------------------------------------
// How a line is written and read.
enum class SettingsKind {
  kBoolean,          // #TRUE# or #FALSE#
  kWhole,            // a whole number, read into 16 bits (rounded, a half to even)
  kFlaps,            // 1 or 2; an empty line for any other value, which reads 0
  kNumberReadWhole,  // a number written as it stands and read as a whole number (16 bits)
  kNumber,           // a number
  kText,             // a text in double quotes
  kFixedWhole,       // a placeholder: the fixed number written, a whole number read and dropped
  kFixedText,        // a placeholder: the fixed text written in quotes, any quoted text dropped
};

// A box of a window's row of input boxes: Text1(index) of the takeoff window (TOText) or of the
// landing window (LDText).
struct TakeoffBox {
  int index;
  bool operator==(const TakeoffBox&) const = default;
};
struct LandingBox {
  int index;
  bool operator==(const LandingBox&) const = default;
};

// The record's value a line holds (none on a placeholder line).
using SettingsValue =
    std::variant<std::monostate, Int16 SettingsFields::*, double SettingsFields::*,
                 std::string SettingsFields::*, TakeoffBox, LandingBox>;
// The shared value a line keeps (none for what only the windows hold).
using SettingsShared = std::variant<std::monostate, Int16 SharedState::*, double SharedState::*,
                                    std::string SharedState::*>;

// A value that chooses an item of a list must lie within it.
struct SettingsList {
  int (*indexOf)(double value) = nullptr;  // the list index the value chooses
  int count = 0;
  const char* what = nullptr;  // the value as a damaged file's message names it
};

struct SettingsLine {
  int line = 0;  // from 1
  SettingsKind kind = SettingsKind::kFixedText;
  SettingsValue value;          // what the line holds of the record
  const char* fixed = nullptr;  // a placeholder's text
  SettingsShared shared;        // the shared value it keeps, taken into the record for a write
  bool restored = false;        // and put back from the record as it stands after a read
  SettingsList list;
};

namespace settings_lines {

using enum SettingsKind;
using F = SettingsFields;
using S = SharedState;

constexpr SettingsLine Fixed(int line, SettingsKind kind, const char* text) {
  return {line, kind, SettingsValue(), text, SettingsShared(), false, SettingsList()};
}
// A value only the windows hold (a box's text, the flap options).
constexpr SettingsLine Shown(int line, SettingsKind kind, SettingsValue value) {
  return {line, kind, value, nullptr, SettingsShared(), false, SettingsList()};
}
// A value of the shared state that is written from it; reading leaves the shared value to the
// windows (or to nothing).
template <class T>
constexpr SettingsLine WrittenFrom(int line, SettingsKind kind, T F::*value, T S::*shared,
                                   SettingsList list = {}) {
  return {line, kind, SettingsValue(value), nullptr, SettingsShared(shared), false, list};
}
// A value of the shared state, written from it and read back into it.
template <class T>
constexpr SettingsLine Kept(int line, SettingsKind kind, T F::*value, T S::*shared,
                            SettingsList list = {}) {
  return {line, kind, SettingsValue(value), nullptr, SettingsShared(shared), true, list};
}

inline constexpr SettingsList kTakeoffConditionList{[](double v) { return static_cast<int>(v); },
                                                    kTakeoffConditionCount,
                                                    "the takeoff runway condition"};
inline constexpr SettingsList kVrefIncrementList{[](double v) { return VrefIncrementIndex(v); },
                                                 kVrefIncrementCount,
                                                 "the Vref increment list index"};
inline constexpr SettingsList kLandingConditionList{[](double v) { return static_cast<int>(v); },
                                                    kLandingConditionCount,
                                                    "the landing runway condition"};
inline constexpr SettingsList kBankAngleList{
    [](double v) { return BankAngleIndex(static_cast<Int16>(v)); }, kBankAngleCount,
    "the turn bank angle list index"};

// Every line of the file in order: how it is written and read, and what it holds.
inline constexpr SettingsLine kAll[] = {
    Kept(1, kBoolean, &F::SettingsFlag1, &S::SettingsFlag1),
    Kept(2, kBoolean, &F::SettingsFlag2, &S::SettingsFlag2),
    Kept(3, kWhole, &F::DataReady, &S::DataReady),
    Kept(4, kText, &F::ActiveScreen, &S::ActiveScreen),
    WrittenFrom(5, kBoolean, &F::NightViewFlag, &S::NightViewFlag),  // a start is in day colours
    Fixed(6, kFixedWhole, "0"),
    Fixed(7, kFixedWhole, "0"),
    Fixed(8, kFixedWhole, "0"),
    Fixed(9, kFixedText, "item 9"),
    Fixed(10, kFixedText, "Takeoff Text"),
    Shown(11, kText, TakeoffBox{1}),
    Shown(12, kText, TakeoffBox{2}),
    Shown(13, kText, TakeoffBox{3}),
    Shown(14, kText, TakeoffBox{4}),
    Shown(15, kText, TakeoffBox{5}),
    Shown(16, kText, TakeoffBox{6}),
    Shown(17, kText, TakeoffBox{7}),
    Shown(18, kText, TakeoffBox{8}),
    Shown(19, kText, TakeoffBox{9}),
    Shown(20, kText, TakeoffBox{10}),
    Shown(21, kText, TakeoffBox{11}),
    Shown(22, kText, TakeoffBox{12}),
    Shown(23, kText, TakeoffBox{13}),
    Shown(24, kText, TakeoffBox{14}),
    Shown(25, kText, TakeoffBox{15}),
    Kept(26, kNumberReadWhole, &F::ObstacleSIDMode, &S::ObstacleSIDMode),
    Kept(27, kWhole, &F::UseProposedWeight, &S::UseProposedWeight),
    Fixed(28, kFixedText, "Takeoff Config"),
    Shown(29, kFlaps, &F::Flaps),
    Kept(30, kWhole, &F::TOantiIce, &S::TOantiIce),
    Kept(31, kWhole, &F::TOwithTR, &S::TOwithTR),
    Kept(32, kWhole, &F::TOautoAPR, &S::TOautoAPR),
    Kept(33, kWhole, &F::TOantiSkid, &S::TOantiSkid),
    Kept(34, kWhole, &F::StdFlightPathOption, &S::StdFlightPathOption),
    Fixed(35, kFixedText, "-Contam TO:-"),
    Kept(36, kWhole, &F::TORwyCondition, &S::TORwyCondition, kTakeoffConditionList),
    Fixed(37, kFixedText, "-ABCDEFG1-"),
    Fixed(38, kFixedText, "Landing Data"),
    Fixed(39, kFixedText, "-ABCDEFG2-"),
    Fixed(40, kFixedText, "------------"),
    // Read back through the landing window's Vref list, whose click handler sets it.
    WrittenFrom(41, kNumberReadWhole, &F::VrefIncrement, &S::SavedVrefIncrement,
                kVrefIncrementList),
    Fixed(42, kFixedText, "-ABCDEFG3-"),
    Fixed(43, kFixedText, "-Land Contam-"),
    Kept(44, kWhole, &F::LDRwyCondition, &S::LDRwyCondition, kLandingConditionList),
    Fixed(45, kFixedText, "-Land AIS-"),
    Kept(46, kWhole, &F::LDantiIce, &S::LDantiIce),
    Fixed(47, kFixedText, "-Land TR-"),
    Kept(48, kWhole, &F::LDwithTR, &S::LDwithTR),
    Fixed(49, kFixedText, "-Land ASKL-"),
    Kept(50, kWhole, &F::LDantiSkid, &S::LDantiSkid),
    Fixed(51, kFixedText, "Landing Textboxes"),
    Shown(52, kText, LandingBox{1}),
    Shown(53, kText, LandingBox{2}),
    Shown(54, kText, LandingBox{3}),
    Shown(55, kText, LandingBox{4}),
    Shown(56, kText, LandingBox{5}),
    Shown(57, kText, LandingBox{6}),
    Shown(58, kText, LandingBox{7}),
    Shown(59, kText, LandingBox{8}),
    Shown(60, kText, LandingBox{9}),
    Shown(61, kText, &F::TOInfo),
    Shown(62, kText, &F::LDInfo),
    Kept(63, kText, &F::ArptSearchText, &S::ArptSearchText),
    Kept(64, kBoolean, &F::SIDunitChoice, &S::SIDunitChoice),
    Kept(65, kWhole, &F::TurnBankAngle, &S::TurnBankAngle, kBankAngleList),
    Kept(66, kNumber, &F::TOcontamDepth, &S::TOcontamDepth),
    Kept(67, kNumber, &F::LDcontamDepth, &S::LDcontamDepth),
};

// Each line's number is its place, each value's kind fits the line's kind, and a placeholder
// holds nothing but its text.
constexpr bool WellFormed() {
  int line = 0;
  for (const SettingsLine& l : kAll) {
    if (l.line != ++line) return false;
    const bool fixed = l.kind == kFixedWhole || l.kind == kFixedText;
    if (fixed != (l.fixed != nullptr) || fixed != (l.value.index() == 0)) return false;
    const bool whole = std::holds_alternative<Int16 F::*>(l.value);
    const bool number = std::holds_alternative<double F::*>(l.value);
    const bool text = !fixed && !whole && !number;
    if (whole != (l.kind == kBoolean || l.kind == kWhole || l.kind == kFlaps)) return false;
    if (number != (l.kind == kNumberReadWhole || l.kind == kNumber)) return false;
    if (text != (l.kind == kText)) return false;
    if (l.restored && l.shared.index() == 0) return false;
    if (l.list.count > 0 && !whole && !number) return false;
  }
  return true;
}
static_assert(WellFormed());

}  // namespace settings_lines

inline constexpr const auto& kSettingsLines = settings_lines::kAll;
inline constexpr int kSettingsLineCount = static_cast<int>(std::size(kSettingsLines));

// The record's value a line holds, by the line's kind: a whole number or Boolean, a number, a
// text. `Fields` is SettingsFields, const or not.
template <class Fields>
auto& WholeOf(Fields& fields, const SettingsLine& line) {
  return fields.*std::get<Int16 SettingsFields::*>(line.value);
}
template <class Fields>
auto& NumberOf(Fields& fields, const SettingsLine& line) {
  return fields.*std::get<double SettingsFields::*>(line.value);
}
template <class Fields>
auto& TextOf(Fields& fields, const SettingsLine& line) {
  if (const auto* box = std::get_if<TakeoffBox>(&line.value)) return fields.TOText[box->index];
  if (const auto* box = std::get_if<LandingBox>(&line.value)) return fields.LDText[box->index];
  return fields.*std::get<std::string SettingsFields::*>(line.value);
}

// Copies the shared value a line holds into the record (before a write), and puts it back from
// the record when the line restores it (after a read); other lines are left alone.
void TakeSharedValue(const SharedState& state, const SettingsLine& line, SettingsFields* fields);
void RestoreSharedValue(const SettingsFields& fields, const SettingsLine& line, SharedState* state);

// The file's lines, each ended by CR LF (UTF-8; the writer converts).
std::string FormatSettingsFile(const SettingsFields& fields);

// Reads the lines. Returns false, with a message naming the line and what is wrong with
// it, when a line is missing, holds a value of the wrong kind, or gives a list index outside
// its list; a file cut off in the middle of a line (its last line without a line end, and the
// reading failing there) is said to end early.
bool ParseSettingsFile(std::string_view text, SettingsFields* fields, std::string* error);

// The two above with the file: `path` is the full name of the settings file. Error messages
// name the file. The writer leaves what stands at the name as it is when the reader cannot
// read it (a folder, a named pipe, a device, a link that leads nowhere, a file over the
// reader's limit, a read error): the file may hold the pilot's settings.
bool WriteSettingsFields(const std::string& path, const SettingsFields& fields, std::string* error);
bool ReadSettingsFields(const std::string& path, SettingsFields* fields, std::string* error);

}  // namespace tarvex
