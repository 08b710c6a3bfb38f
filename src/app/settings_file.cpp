#include "app/settings_file.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/numbers.h"
#include "app/text_file.h"
#include "app/unreadable_file.h"

namespace tarvex {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Boolean(Flag f) { return f != 0 ? "#TRUE#" : "#FALSE#"; }

}  // namespace

int BankAngleIndex(Int16 turnBankAngle) {
  return static_cast<int>(std::nearbyint(turnBankAngle / 5.0));
}

int VrefIncrementIndex(double vrefIncrement) {
  return static_cast<int>(std::floor(vrefIncrement / 5));
}

namespace {

std::string FormatLine(const SettingsFields& f, const SettingsLine& line) {
  switch (line.kind) {
    case SettingsKind::kBoolean:
      return Boolean(WholeOf(f, line));
    case SettingsKind::kWhole:
      return FormatNumber(WholeOf(f, line));
    case SettingsKind::kFlaps: {
      const Int16 flaps = WholeOf(f, line);
      return flaps == 1 || flaps == 2 ? FormatNumber(flaps) : std::string();
    }
    case SettingsKind::kNumberReadWhole:
    case SettingsKind::kNumber:
      return FormatNumber(NumberOf(f, line));
    case SettingsKind::kText:
      return Quoted(TextOf(f, line));
    case SettingsKind::kFixedWhole:
      return line.fixed;
    case SettingsKind::kFixedText:
      return Quoted(line.fixed);
  }
  return std::string();
}

}  // namespace

void TakeSharedValue(const SharedState& state, const SettingsLine& line, SettingsFields* f) {
  if (const auto* whole = std::get_if<Int16 SharedState::*>(&line.shared)) {
    WholeOf(*f, line) = state.**whole;
  } else if (const auto* number = std::get_if<double SharedState::*>(&line.shared)) {
    NumberOf(*f, line) = state.**number;
  } else if (const auto* text = std::get_if<std::string SharedState::*>(&line.shared)) {
    TextOf(*f, line) = state.**text;
  }
}

void RestoreSharedValue(const SettingsFields& f, const SettingsLine& line, SharedState* state) {
  if (!line.restored) return;
  if (const auto* whole = std::get_if<Int16 SharedState::*>(&line.shared)) {
    state->** whole = WholeOf(f, line);
  } else if (const auto* number = std::get_if<double SharedState::*>(&line.shared)) {
    state->** number = NumberOf(f, line);
  } else if (const auto* text = std::get_if<std::string SharedState::*>(&line.shared)) {
    state->** text = TextOf(f, line);
  }
}

std::string FormatSettingsFile(const SettingsFields& f) {
  std::string text;
  for (const SettingsLine& line : kSettingsLines) text += FormatLine(f, line) + "\r\n";
  return text;
}

namespace {

// Reads the lines of the settings file one value at a time, by kind, and remembers the first
// problem it meets.
class LineReader {
 public:
  // The lines are taken from the text one at a time, as they are read, with nothing copied.
  explicit LineReader(std::string_view text) : text_(text) {}

  bool Text(std::string* out) {
    if (!Next("a text in double quotes")) return false;
    const std::string_view trimmed = Trim(line_);
    // The text runs from the first quote to the last, so that a quote inside a box's text
    // reads back whole.
    if (trimmed.size() < 2 || trimmed.front() != '"' || trimmed.back() != '"')
      return Wrong("a text in double quotes");
    *out = trimmed.substr(1, trimmed.size() - 2);
    return true;
  }

  bool Boolean(Flag* out) {
    if (!Next("#TRUE# or #FALSE#")) return false;
    const std::string_view trimmed = Trim(line_);
    if (trimmed == "#TRUE#") {
      *out = kTrue;
    } else if (trimmed == "#FALSE#") {
      *out = kFalse;
    } else {
      return Wrong("#TRUE# or #FALSE#");
    }
    return true;
  }

  bool Number(double* out, bool emptyReadsZero = false) {
    if (!Next("a number")) return false;
    const std::string_view trimmed = Trim(line_);
    if (trimmed.empty() && emptyReadsZero) {
      *out = 0;
      return true;
    }
    if (!IsNumber(trimmed)) return Wrong("a number");
    *out = LeadingNumber(trimmed);
    return true;
  }

  // A number read into a 16-bit value: rounded, a half to even.
  bool Integer(Int16* out, bool emptyReadsZero = false) {
    double value = 0;
    if (!Number(&value, emptyReadsZero)) return false;
    if (value < -32768.5 || value > 32767.5) return Wrong("a whole number");
    *out = ToInt16(value);
    return true;
  }

  bool Skip() {
    std::string ignored;
    return Text(&ignored);
  }

  // A list index read from the line just read must lie within the list.
  bool IndexWithin(int index, int count, const char* what) {
    if (index >= 0 && index < count) return true;
    error_ = "line " + std::to_string(index_) + ": " + what + " " + std::to_string(index) +
             " is outside its list (0 to " + std::to_string(count - 1) + ")";
    failedLine_ = index_;
    return false;
  }

  const std::string& error() const { return error_; }
  // The line (from 1) where reading failed; the one after the last when a line is missing.
  std::size_t failedLine() const { return failedLine_; }
  std::size_t lineCount() const { return LineCount(text_); }

 private:
  static std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view();
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
  }

  static bool IsNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool digit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
      if (s[i] >= '0' && s[i] <= '9') {
        digit = true;
      } else if (s[i] == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
      bool expDigit = false;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        expDigit = true;
      }
      if (!expDigit) return false;
    }
    return digit && i == s.size();
  }

  // The next line into line_; at the end of the text (every line read) a message that says
  // which line is missing.
  bool Next(const char* expected) {
    if (!NextLine(text_, &position_, &line_)) {
      error_ = "line " + std::to_string(index_ + 1) + " is missing (" + expected +
               " expected; the file has " + std::to_string(index_) + " of " +
               std::to_string(kSettingsLineCount) + " lines)";
      failedLine_ = index_ + 1;
      return false;
    }
    ++index_;
    return true;
  }

  // The line just read does not hold what it should: the message quotes it, cut to a
  // readable length.
  bool Wrong(const char* expected) {
    error_ = "line " + std::to_string(index_) + " should hold " + expected + " but reads \"" +
             TextForMessage(line_) + "\"";
    failedLine_ = index_;
    return false;
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::string_view line_;  // the line read last
  std::size_t index_ = 0;  // its number, from 1
  std::size_t failedLine_ = 0;
  std::string error_;
};

// Reads one line into the record; a placeholder's value is dropped.
bool ReadValue(LineReader& r, const SettingsLine& line, SettingsFields& f) {
  Int16 whole = 0;
  switch (line.kind) {
    case SettingsKind::kBoolean:
      return r.Boolean(&WholeOf(f, line));
    case SettingsKind::kWhole:
      return r.Integer(&WholeOf(f, line));
    case SettingsKind::kFlaps:
      return r.Integer(&WholeOf(f, line), /*emptyReadsZero=*/true);
    case SettingsKind::kNumberReadWhole:
      if (!r.Integer(&whole)) return false;
      NumberOf(f, line) = whole;
      return true;
    case SettingsKind::kNumber:
      return r.Number(&NumberOf(f, line));
    case SettingsKind::kText:
      return r.Text(&TextOf(f, line));
    case SettingsKind::kFixedWhole:
      return r.Integer(&whole);
    case SettingsKind::kFixedText:
      return r.Skip();
  }
  return false;
}

// Reads one line, and checks the list index its value chooses.
bool ReadLine(LineReader& r, const SettingsLine& line, SettingsFields& f) {
  if (!ReadValue(r, line, f)) return false;
  if (line.list.count == 0) return true;
  const double value = std::holds_alternative<Int16 SettingsFields::*>(line.value)
                           ? WholeOf(f, line)
                           : NumberOf(f, line);
  return r.IndexWithin(line.list.indexOf(value), line.list.count, line.list.what);
}

}  // namespace

bool ParseSettingsFile(std::string_view text, SettingsFields* out, std::string* error) {
  LineReader r(text);
  SettingsFields f;
  bool ok = true;
  for (const SettingsLine& line : kSettingsLines) {
    ok = ReadLine(r, line, f);
    if (!ok) break;
  }
  if (!ok) {
    // A last line without its line end that reading failed on (or just after) is a file cut
    // off in the middle of that line, not a line holding a wrong value.
    const bool endsMidLine = !text.empty() && text.back() != '\n';
    if (error)
      *error = endsMidLine && r.failedLine() >= r.lineCount()
                   ? "the file ends early, in the middle of line " + std::to_string(r.lineCount()) +
                         " of " + std::to_string(kSettingsLineCount)
                   : r.error();
    return false;
  }
  *out = f;
  return true;
}

bool WriteSettingsFields(const std::string& path, const SettingsFields& fields,
                         std::string* error) {
  // What stands at the name and cannot be read is not the program's to replace.
  // Its callers (the switches, Exit) add what follows for the window and what the pilot can do.
  static constexpr LeftFileWords kWords{"the settings were not saved", "", ""};
  return WriteFileTheProgramReads(path, FormatSettingsFile(fields), kSettingsFileLimit, kWords,
                                  error);
}

bool ReadSettingsFields(const std::string& path, SettingsFields* fields, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, kSettingsFileLimit, &text, error)) return false;
  std::string problem;
  if (!ParseSettingsFile(text, fields, &problem)) {
    if (error) *error = "The settings file \"" + path + "\" is damaged: " + problem + ".";
    return false;
  }
  return true;
}

}  // namespace tarvex
