#include "weight_balance/wb_config_files.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "app/numbers.h"
#include "app/startup.h"
#include "app/text_file.h"
#include "app/unreadable_file.h"

namespace tarvex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// True when the text begins (after blanks) with a number: an optional sign and then a digit,
// or a point followed by a digit.
bool BeginsWithNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && IsBlank(s[i])) ++i;
  if (i < s.size() && IsDigit(s[i])) return true;
  return i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1]);
}

// A text as one quoted value: the quoted form has no escape for a double quote, and a line
// break would split the value into two lines.
std::string QuotedValue(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += '\'';
    else if (c == '\r' || c == '\n')
      out += ' ';
    else
      out += c;
  }
  out += '"';
  return out;
}

// A value that the writer puts bare: a number's text, with nothing that could break the line.
std::string BareValue(const std::string& text) {
  std::string out;
  for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
  return out;
}

// True when the whole text (blanks around it aside) is a plain decimal number: an optional
// sign, digits and at most one decimal point, with at least one digit.
bool IsPlainNumber(std::string_view s, double* value) {
  s = Trimmed(s);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i]))
      digit = true;
    else if (s[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  if (!digit) return false;
  *value = LeadingNumber(s);
  return true;
}

std::string CountText(Int16 count) { return std::to_string(count); }

// Takes the values of a file in order; a value past the end of the file reads as absent.
class ValueCursor {
 public:
  explicit ValueCursor(std::vector<std::string> values) : values_(std::move(values)) {}

  const std::string* Next() { return next_ < values_.size() ? &values_[next_++] : nullptr; }

  void Text(std::string* target) {
    if (const std::string* v = Next()) *target = *v;
  }
  void Number(double* target) {
    if (const std::string* v = Next()) ConvertWBNumber(*v, target);
  }
  void Count(Int16* target, int maxCount) {
    if (const std::string* v = Next()) ConvertWBCount(*v, maxCount, target);
  }

 private:
  std::vector<std::string> values_;
  std::size_t next_ = 0;
};

// The files whose last reading in this run failed, with the reader's message: what the program
// holds of them is not their content, even once they could be read again.
std::map<std::string, std::string>& UnreadFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

// Notes the outcome of a reading of `path`: `problem` empty when it was read (or is missing).
void NoteReading(const std::string& path, const std::string& problem) {
  if (problem.empty())
    UnreadFiles().erase(path);
  else
    UnreadFiles()[path] = problem;
}

// The bytes of one of the four files, or the reader's message in `error` (which names a link
// that leads nowhere as the link it is: it stands at the name).
bool ReadWBfile(const std::string& path, std::string* bytes, std::string* error,
                ReadFailure* failure) {
  return ReadBinaryFile(path, kWBconfigFileLimit, bytes, error, failure);
}

// The values of a tolerant reader's file; none when it cannot be read, with the message in
// `problem` unless the file is missing.
std::vector<std::string> ReadValuesTolerant(const std::string& path, std::string* problem) {
  std::string error;
  ReadFailure failure = ReadFailure::None;
  std::string bytes;
  problem->clear();
  if (!ReadWBfile(path, &bytes, &error, &failure)) {
    if (failure != ReadFailure::Missing) *problem = error;
    return {};
  }
  return ParseWBconfigValues(Windows1252ToUtf8(bytes), kWBconfigLineCount);
}

// What each writer says when it leaves its file as it is. The main window's saves (its
// switches, Exit) add what follows for the window, the moving of what cannot be read included.
constexpr LeftFileWords kMainWindowWords{
    "the loading typed in this window was not saved", "",
    "W&B Configuration reads it again and keeps the loading typed here (Cancel there); after "
    "that it can be written."};
constexpr LeftFileWords kConfigWindowWords{
    "the stations typed here were not saved",
    "Move it out of the program folder, then Save again; or Cancel.",
    "Cancel, then choose W&B Configuration again, which reads it again; Save then writes it."};
constexpr LeftFileWords kConfigChoiceWords{
    "the choice of configuration is not kept for the next opening",
    "Move it out of the program folder; the next choice of configuration then writes a new one.",
    "The weight-and-balance window reads it again when it next opens."};

// The last reading of `path` in this run, where it failed.
std::optional<FailedReading> FailedLastReading(const std::string& path) {
  const auto unread = UnreadFiles().find(path);
  if (unread == UnreadFiles().end()) return std::nullopt;
  return FailedReading{unread->second, "when the weight-and-balance window last read it"};
}

// True when the file at `path` is to be left as it is (it cannot be read now, or its last
// reading in this run failed while anything stands at its name), with the guard's message in
// `error`; `*leftUnreadable` says which.
bool LeaveAsItIs(const std::string& path, const LeftFileWords& words, std::string* error,
                 bool* leftUnreadable) {
  const std::optional<FailedReading> earlier = FailedLastReading(path);
  std::string left = FileToLeave(path, kWBconfigFileLimit, words, earlier ? &*earlier : nullptr);
  if (leftUnreadable) *leftUnreadable = !left.empty();
  if (left.empty()) return false;
  if (error) *error = std::move(left);
  return true;
}

// Writes `text` into `path` unless the file there is to be left as it is: then false, with the
// guard's message in `error` and `*leftUnreadable` set.
bool WriteWBfile(const std::string& path, const std::string& text, const LeftFileWords& words,
                 std::string* error, bool* leftUnreadable) {
  const std::optional<FailedReading> earlier = FailedLastReading(path);
  if (!WriteFileTheProgramReads(path, text, kWBconfigFileLimit, words, error, leftUnreadable,
                                earlier ? &*earlier : nullptr))
    return false;
  // The file holds what the program holds.
  UnreadFiles().erase(path);
  return true;
}

bool WriteRecord(Int16 configNum, const WBconfigRecord& record, WBconfigWriter writer,
                 std::string* error, bool* leftUnreadable) {
  const LeftFileWords& words =
      writer == WBconfigWriter::MainWindow ? kMainWindowWords : kConfigWindowWords;
  return WriteWBfile(ProgramFile(WBconfigFileName(configNum)), FormatWBconfigFile(record, writer),
                     words, error, leftUnreadable);
}

bool NoActiveConfiguration(std::string* error) {
  if (error)
    *error = "No weight-and-balance configuration is active (configuration number " +
             std::to_string(gs.WBconfigNum) + "); nothing was saved.";
  return false;
}

}  // namespace

const char* WBconfigFileName(Int16 configNum) {
  return configNum == 1 ? kWBconfigUserDefinedFileName : kWBconfigOriginalFileName;
}

std::string FormatWBconfigFile(const WBconfigRecord& r, WBconfigWriter writer) {
  const bool quotedBOW = writer != WBconfigWriter::MainWindow;
  const bool quotedArms = writer == WBconfigWriter::UserDefinedSetup;
  std::string text;
  auto line = [&text](const std::string& value) { text += value + "\r\n"; };
  auto value = [&](const std::string& v, bool quoted) {
    line(quoted ? QuotedValue(v) : BareValue(v));
  };

  value(r.BOW, quotedBOW);
  value(r.BOWarm, quotedBOW);
  for (int i = 1; i <= kWBSeatRows; ++i) value(r.SeatLoad[i], true);
  for (int i = 1; i <= kWBSeatRows; ++i) value(r.SeatName[i], true);
  for (int i = 1; i <= kWBSeatRows; ++i) value(r.SeatArm[i], quotedArms);
  for (int j = 1; j <= kWBBaggageRows; ++j) value(r.BaggLoad[j], true);
  for (int j = 1; j <= kWBBaggageRows; ++j) value(r.BaggName[j], true);
  for (int j = 1; j <= kWBBaggageRows; ++j) value(r.BaggArm[j], quotedArms);
  for (int k = 1; k <= kWBFuelValues; ++k) value(r.Fuel[k], true);
  line(CountText(r.NumSeats));
  line(CountText(r.NumBaggAreas));
  return text;
}

std::vector<std::string> ParseWBconfigValues(std::string_view text, std::size_t maxValues) {
  std::vector<std::string> values;
  std::size_t position = 0;
  std::string_view line;
  while (values.size() < maxValues && NextLine(text, &position, &line)) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (!line.empty() && line.front() == '"') {
      line.remove_prefix(1);
      const std::size_t close = line.find('"');
      values.emplace_back(line.substr(0, close));
    } else {
      values.emplace_back(Trimmed(line));
    }
  }
  return values;
}

bool ConvertWBNumber(std::string_view text, double* value) {
  if (Trimmed(text).empty()) {
    *value = 0;
    return true;
  }
  if (!BeginsWithNumber(text)) return false;
  *value = LeadingNumber(text);
  return true;
}

bool ConvertWBCount(std::string_view text, int maxCount, Int16* count) {
  if (!BeginsWithNumber(text)) return false;
  const double whole = std::nearbyint(LeadingNumber(text));
  *count = static_cast<Int16>(std::clamp(whole, 1.0, static_cast<double>(maxCount)));
  return true;
}

// ---- Configuration-number file ----------------------------------------------------------------

bool ReadWBconfigNum(std::string* error) {
  const std::string path = ProgramFile(kWBconfigNumFileName);
  std::string bytes;
  std::string readError;
  ReadFailure failure = ReadFailure::None;
  const bool read = ReadWBfile(path, &bytes, &readError, &failure);
  NoteReading(path, read || failure == ReadFailure::Missing ? std::string() : readError);
  if (!read) {
    if (failure == ReadFailure::Missing) readError = "The file \"" + path + "\" is missing.";
    if (error) *error = readError;
    return false;
  }
  const std::vector<std::string> values = ParseWBconfigValues(Windows1252ToUtf8(bytes), 1);
  auto fail = [&](const std::string& what) {
    if (error) *error = "The configuration-number file \"" + path + "\" " + what + ".";
    return false;
  };
  if (values.empty()) return fail("is empty");
  const std::string_view v = Trimmed(values[0]);
  double number = 0;
  if (IsPlainNumber(v, &number) && (number == 1 || number == 2)) {
    gs.WBconfigNum = static_cast<Int16>(number);
    return true;
  }
  return fail("holds \"" + TextForMessage(v) +
              "\" where the configuration number 1 (User Defined) or 2 (Original) belongs");
}

bool WriteWBconfigNum(std::string* error, bool* leftUnreadable) {
  return WriteWBfile(ProgramFile(kWBconfigNumFileName), CountText(gs.WBconfigNum) + "\r\n",
                     kConfigChoiceWords, error, leftUnreadable);
}

// ---- Configuration files of configurations 1 and 2 ---------------------------------------

void ReadWBconfigFile(const std::string& path, std::string* problem) {
  std::string unread;
  ValueCursor in(ReadValuesTolerant(path, &unread));
  // Every value of the state comes from this reading: its outcome is the file's.
  NoteReading(path, unread);
  if (problem) *problem = unread;
  in.Number(&gs.BOW);
  in.Number(&gs.BOWarm);
  for (int i = 1; i <= kWBSeatRows; ++i) in.Number(&gs.SeatWeight[i]);
  for (int i = 1; i <= kWBSeatRows; ++i) in.Text(&gs.SeatName[i]);
  for (int i = 1; i <= kWBSeatRows; ++i) in.Number(&gs.SeatArm[i]);
  for (int j = 1; j <= kWBBaggageRows; ++j) in.Number(&gs.BaggWeight[j]);
  for (int j = 1; j <= kWBBaggageRows; ++j) in.Text(&gs.BaggName[j]);
  for (int j = 1; j <= kWBBaggageRows; ++j) in.Number(&gs.BaggArm[j]);
  for (int k = 1; k <= kWBFuelValues; ++k) in.Number(&gs.FuelLoad[k]);
  in.Count(&gs.NumSeats, kWBSeatRows);
  in.Count(&gs.NumBaggAreas, kWBBaggageRows);
}

void ReadWBconfig01() { ReadWBconfigFile(ProgramFile(kWBconfigUserDefinedFileName)); }

void ReadWBconfig02() { ReadWBconfigFile(ProgramFile(kWBconfigOriginalFileName)); }

void FillMainWindowTexts(WBMainWindowTexts* m) {
  for (int k = 1; k <= kWBFuelValues; ++k) m->TextFuel[k] = FormatNumber(gs.FuelLoad[k]);
  for (int i = 1; i <= kWBSeatRows; ++i) {
    m->LabelSeat1[i] = gs.SeatName[i];
    m->TextSeat1[i] = FormatNumber(gs.SeatWeight[i]);
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    m->LabelBagg1[j] = gs.BaggName[j];
    m->TextBagg1[j] = FormatNumber(gs.BaggWeight[j]);
  }
}

void FillConfigWindowTexts(WBConfigWindowTexts* c) {
  c->TextBOW = FormatNumber(gs.BOW);
  c->TextBOWarm = FormatNumber(gs.BOWarm);
  c->Text2 = CountText(gs.NumSeats);
  c->Text1 = CountText(gs.NumBaggAreas);
  for (int i = 1; i <= kWBSeatRows; ++i) {
    c->NameSeat1[i] = gs.SeatName[i];
    c->TextSeat1[i] = FormatNumber(gs.SeatArm[i]);
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    c->NameBagg1[j] = gs.BaggName[j];
    c->TextBagg1[j] = FormatNumber(gs.BaggArm[j]);
  }
}

bool SaveCurrentSettings(const WBMainWindowTexts& m, std::string* error, bool* leftUnreadable) {
  if (gs.WBconfigNum != 1 && gs.WBconfigNum != 2) return NoActiveConfiguration(error);
  WBconfigRecord r;
  r.BOW = FormatNumber(gs.BOW);
  r.BOWarm = FormatNumber(gs.BOWarm);
  for (int i = 1; i <= kWBSeatRows; ++i) {
    r.SeatLoad[i] = m.TextSeat1[i];
    r.SeatName[i] = m.LabelSeat1[i];
    r.SeatArm[i] = FormatNumber(gs.SeatArm[i]);
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    r.BaggLoad[j] = m.TextBagg1[j];
    r.BaggName[j] = m.LabelBagg1[j];
    r.BaggArm[j] = FormatNumber(gs.BaggArm[j]);
  }
  for (int k = 1; k <= kWBFuelValues; ++k) r.Fuel[k] = m.TextFuel[k];
  r.NumSeats = gs.NumSeats;
  r.NumBaggAreas = gs.NumBaggAreas;
  return WriteRecord(gs.WBconfigNum, r, WBconfigWriter::MainWindow, error, leftUnreadable);
}

void LoadCurrentSettings(WBMainWindowTexts* m, std::string* problem) {
  const std::string path = ProgramFile(WBconfigFileName(gs.WBconfigNum));
  std::string unread;
  ValueCursor in(ReadValuesTolerant(path, &unread));
  // This reading fills part of the state only: a failure is noted, a success clears nothing.
  if (!unread.empty()) NoteReading(path, unread);
  if (problem) *problem = unread;
  in.Text(&m->TextBOW);
  in.Text(&m->TextBOWarm);
  for (int i = 1; i <= kWBSeatRows; ++i) in.Text(&m->TextSeat1[i]);
  for (int i = 1; i <= kWBSeatRows; ++i) in.Text(&m->LabelSeat1[i]);
  for (int i = 1; i <= kWBSeatRows; ++i) in.Number(&gs.SeatArm[i]);
  for (int j = 1; j <= kWBBaggageRows; ++j) in.Text(&m->TextBagg1[j]);
  for (int j = 1; j <= kWBBaggageRows; ++j) in.Text(&m->LabelBagg1[j]);
  for (int j = 1; j <= kWBBaggageRows; ++j) in.Number(&gs.BaggArm[j]);
  for (int k = 1; k <= kWBFuelValues; ++k) in.Text(&m->TextFuel[k]);
  in.Count(&gs.NumSeats, kWBSeatRows);
  in.Count(&gs.NumBaggAreas, kWBBaggageRows);
}

// ---- Station configuration window -------------------------------------------------------------

bool LoadWBsettings(WBConfigWindowTexts* config, WBMainWindowTexts* main, std::string* error) {
  const std::string path = ProgramFile(kWBbaseConfigFileName);
  std::string text;
  if (!ReadTextFile(path, kWBconfigFileLimit, &text, error)) return false;
  const std::vector<std::string> values = ParseWBconfigValues(text, kWBbaseConfigLineCount);
  auto fail = [&](const std::string& what) {
    if (error) *error = "The base configuration file \"" + path + "\" " + what + ".";
    return false;
  };
  if (values.size() < static_cast<std::size_t>(kWBbaseConfigLineCount))
    return fail("holds " + std::to_string(values.size()) + " of its " +
                std::to_string(kWBbaseConfigLineCount) + " values");

  // The counts are checked before anything changes.
  auto count = [&](int line, int maxCount, const char* what, Int16* out) {
    const std::string_view v = Trimmed(values[static_cast<std::size_t>(line - 1)]);
    double number = 0;
    if (!IsPlainNumber(v, &number) || number != std::floor(number) || number < 1 ||
        number > maxCount)
      return fail("gives \"" + TextForMessage(v) + "\" on line " + std::to_string(line) +
                  " where the number of " + what + " in use, 1 to " + std::to_string(maxCount) +
                  ", belongs");
    *out = static_cast<Int16>(number);
    return true;
  };
  Int16 seats = 0;
  Int16 areas = 0;
  if (!count(108, kWBSeatRows, "seat stations", &seats)) return false;
  if (!count(109, kWBBaggageRows, "baggage areas", &areas)) return false;

  std::size_t n = 0;
  auto next = [&]() -> const std::string& { return values[n++]; };
  config->TextBOW = next();
  config->TextBOWarm = next();
  for (int i = 1; i <= kWBSeatRows; ++i) main->TextSeat1[i] = next();
  for (int i = 1; i <= kWBSeatRows; ++i) config->NameSeat1[i] = next();
  for (int i = 1; i <= kWBSeatRows; ++i) config->TextSeat1[i] = next();
  for (int j = 1; j <= kWBBaggageRows; ++j) main->TextBagg1[j] = next();
  for (int j = 1; j <= kWBBaggageRows; ++j) config->NameBagg1[j] = next();
  for (int j = 1; j <= kWBBaggageRows; ++j) config->TextBagg1[j] = next();
  for (int k = 1; k <= 3; ++k) main->TextFuel[k] = next();
  gs.NumSeats = seats;
  config->Text2 = CountText(seats);
  gs.NumBaggAreas = areas;
  config->Text1 = CountText(areas);
  return true;
}

bool SaveWBsettings(WBConfigWindowTexts* c, const WBMainWindowTexts& m, std::string* error,
                    bool* leftUnreadable) {
  const Int16 configNum = gs.WBconfigNum;
  if (leftUnreadable) *leftUnreadable = false;
  if (configNum != 1 && configNum != 2) return NoActiveConfiguration(error);
  // A file that cannot be read is left as it is before anything is stored.
  if (LeaveAsItIs(ProgramFile(WBconfigFileName(configNum)), kConfigWindowWords, error,
                  leftUnreadable))
    return false;
  gs.BOW = LeadingNumber(c->TextBOW);
  gs.BOWarm = LeadingNumber(c->TextBOWarm);
  for (int i = 1; i <= kWBSeatRows; ++i)
    if (c->TextSeat1[i].empty()) c->TextSeat1[i] = "0";
  for (int j = 1; j <= kWBBaggageRows; ++j)
    if (c->TextBagg1[j].empty()) c->TextBagg1[j] = "0";

  WBconfigRecord r;
  r.BOW = c->TextBOW;
  r.BOWarm = c->TextBOWarm;
  for (int i = 1; i <= kWBSeatRows; ++i) r.SeatLoad[i] = m.TextSeat1[i];
  for (int j = 1; j <= kWBBaggageRows; ++j) r.BaggLoad[j] = m.TextBagg1[j];
  for (int k = 1; k <= kWBFuelValues; ++k) r.Fuel[k] = m.TextFuel[k];

  if (configNum == 1) {
    for (int i = 1; i <= kWBSeatRows; ++i) {
      gs.SeatName[i] = c->NameSeat1[i];
      gs.SeatArm[i] = LeadingNumber(c->TextSeat1[i]);
      r.SeatName[i] = c->NameSeat1[i];
      r.SeatArm[i] = c->TextSeat1[i];
    }
    for (int j = 1; j <= kWBBaggageRows; ++j) {
      gs.BaggName[j] = c->NameBagg1[j];
      gs.BaggArm[j] = LeadingNumber(c->TextBagg1[j]);
      r.BaggName[j] = c->NameBagg1[j];
      r.BaggArm[j] = c->TextBagg1[j];
    }
    // The Save command has already held the count boxes within their limits; holding the
    // stored counts too keeps every station loop inside the rows that exist.
    gs.NumSeats =
        static_cast<Int16>(std::clamp(LeadingWholeNumber(c->Text2), 1.0, double{kWBSeatRows}));
    gs.NumBaggAreas =
        static_cast<Int16>(std::clamp(LeadingWholeNumber(c->Text1), 1.0, double{kWBBaggageRows}));
    r.NumSeats = gs.NumSeats;
    r.NumBaggAreas = gs.NumBaggAreas;
    return WriteRecord(configNum, r, WBconfigWriter::UserDefinedSetup, error, leftUnreadable);
  }

  // Original: the names and arms are locked; the file takes the names the main window shows
  // and the arms and counts in memory.
  for (int i = 1; i <= kWBSeatRows; ++i) {
    r.SeatName[i] = m.LabelSeat1[i];
    r.SeatArm[i] = FormatNumber(gs.SeatArm[i]);
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    r.BaggName[j] = m.LabelBagg1[j];
    r.BaggArm[j] = FormatNumber(gs.BaggArm[j]);
  }
  r.NumSeats = gs.NumSeats;
  r.NumBaggAreas = gs.NumBaggAreas;
  return WriteRecord(configNum, r, WBconfigWriter::OriginalSetup, error, leftUnreadable);
}

}  // namespace tarvex
