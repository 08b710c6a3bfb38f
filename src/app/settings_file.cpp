#include "app/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "app/numbers.h"

namespace tarvex {

namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F (0 where the code page has no character).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; a malformed byte is taken as Windows-1252 itself, so
// that text that is not UTF-8 passes through unchanged.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  auto cont = [&](std::size_t k) {
    return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
  };
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]) & 0x3F; };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && cont(1)) {
    const char32_t cp = ((b0 & 0x1F) << 6) | byte(1);
    i += 2;
    return cp;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    const char32_t cp = ((b0 & 0x0F) << 12) | (byte(1) << 6) | byte(2);
    i += 3;
    return cp;
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    const char32_t cp = ((b0 & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
    i += 4;
    return cp;
  }
  ++i;
  if (b0 >= 0x80 && b0 < 0xA0 && kHighControls[b0 - 0x80] != 0) return kHighControls[b0 - 0x80];
  return b0;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Boolean(Flag f) { return f != 0 ? "#TRUE#" : "#FALSE#"; }

}  // namespace

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    // The five bytes the code page leaves without a character (0x81, 0x8D, 0x8F, 0x90 and
    // 0x9D) read as U+0081 and the like, and are written back as the same byte.
    const bool undefinedByte = cp >= 0x80 && cp < 0xA0 && kHighControls[cp - 0x80] == 0;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || undefinedByte) {
      out += static_cast<char>(cp);
      continue;
    }
    char mapped = '?';
    for (int k = 0; k < 32; ++k) {
      if (kHighControls[k] == cp) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      const char32_t cp = kHighControls[b - 0x80];
      AppendUtf8(out, cp != 0 ? cp : b);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

namespace {

// A name for the temporary file of a write, in the folder of `path`: the file's own name, a
// random part and ".tmp". Long names are cut so that the temporary name stays within what a
// folder entry may hold.
std::string TemporaryName(const std::filesystem::path& path) {
  static std::mt19937_64 random{[] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
           static_cast<std::uint64_t>(::getpid());
  }()};
  std::string base = path.filename().string();
  if (base.size() > 200) base.resize(200);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
  return (path.parent_path() / (base + suffix)).string();
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder entry of a rename to disk. A file system that cannot flush a folder
// (EINVAL, ENOTSUP), or a folder that may be written but not read, is left as it is.
bool FlushFolder(const std::filesystem::path& folder, int* problem) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *problem = errno;
    return errno == EACCES || errno == EPERM;
  }
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
  if (!ok) *problem = errno;
  ::close(fd);
  return ok;
}

}  // namespace

bool WriteTextFileReplacing(const std::string& path, std::string_view utf8Text,
                            std::string* error) {
  namespace fs = std::filesystem;
  const std::string bytes = Utf8ToWindows1252(utf8Text);
  const fs::path target(path);
  // The temporary file is created afresh under a name no file of the folder has, so that no
  // file of the pilot's is ever overwritten or removed by it.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (error)
      *error = "The file \"" + path + "\" could not be written: " + std::strerror(errno) + ".";
    return false;
  }
  auto fail = [&](int problem) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    if (error)
      *error = "The file \"" + path + "\" could not be written: " + std::strerror(problem) + ".";
    return false;
  };
  // The new file is whole on the disk before it takes the old one's place.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  int problem = 0;
  if (!FlushFolder(target.parent_path(), &problem)) {
    if (error)
      *error = "The file \"" + path +
               "\" was written, but its folder could not be flushed to disk (" +
               std::strerror(problem) + "): the new file may be lost if the computer stops now.";
    return false;
  }
  return true;
}

int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
  namespace fs = std::filesystem;
  auto lower = [](std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  };
  // "<name>.<16 hex digits>.tmp": the name, then 22 characters.
  auto isTemporaryOf = [&](const std::string& file, const std::string& name) {
    constexpr std::size_t kTail = 1 + 16 + 4;
    if (file.size() != name.size() + kTail || lower(file.substr(0, name.size())) != lower(name))
      return false;
    const std::string tail = file.substr(name.size());
    if (tail[0] != '.' || tail.substr(17) != ".tmp") return false;
    return tail.find_first_not_of("0123456789abcdef", 1) == 17;
  };
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    bool ours = false;
    for (const std::string& name : names) ours = ours || isTemporaryOf(file, name);
    std::error_code statError;
    if (!ours || !fs::is_regular_file(it->symlink_status(statError)) || statError) continue;
    const auto changed = fs::last_write_time(it->path(), statError);
    if (statError || now - changed < std::chrono::minutes(1)) continue;
    stale.push_back(it->path());
  }
  for (const fs::path& path : stale) {
    std::error_code removeError;
    if (fs::remove(path, removeError)) ++removed;
  }
  return removed;
}

bool ReadTextFile(const std::string& path, std::string* utf8Text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) {
      std::error_code ec;
      *error = std::filesystem::exists(path, ec) ? "The file \"" + path + "\" could not be opened."
                                                 : "The file \"" + path + "\" is missing.";
    }
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "The file \"" + path + "\" could not be read.";
    return false;
  }
  *utf8Text = Windows1252ToUtf8(bytes);
  return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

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
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  bool Text(std::string* out) {
    const std::string* line = Next("a text in double quotes");
    if (!line) return false;
    const std::string trimmed = Trim(*line);
    // The text runs from the first quote to the last, so that a quote inside a box's text
    // reads back whole.
    if (trimmed.size() < 2 || trimmed.front() != '"' || trimmed.back() != '"')
      return Wrong("a text in double quotes", *line);
    *out = trimmed.substr(1, trimmed.size() - 2);
    return true;
  }

  bool Boolean(Flag* out) {
    const std::string* line = Next("#TRUE# or #FALSE#");
    if (!line) return false;
    const std::string trimmed = Trim(*line);
    if (trimmed == "#TRUE#") {
      *out = kTrue;
    } else if (trimmed == "#FALSE#") {
      *out = kFalse;
    } else {
      return Wrong("#TRUE# or #FALSE#", *line);
    }
    return true;
  }

  bool Number(double* out, bool emptyReadsZero = false) {
    const std::string* line = Next("a number");
    if (!line) return false;
    const std::string trimmed = Trim(*line);
    if (trimmed.empty() && emptyReadsZero) {
      *out = 0;
      return true;
    }
    if (!IsNumber(trimmed)) return Wrong("a number", *line);
    *out = LeadingNumber(trimmed);
    return true;
  }

  // A number read into a 16-bit value: rounded, a half to even.
  bool Integer(Int16* out, bool emptyReadsZero = false) {
    double value = 0;
    if (!Number(&value, emptyReadsZero)) return false;
    if (value < -32768.5 || value > 32767.5) return Wrong("a whole number", lines_[index_ - 1]);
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
  std::size_t lineCount() const { return lines_.size(); }

 private:
  static std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
  }

  static bool IsNumber(const std::string& s) {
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

  const std::string* Next(const char* expected) {
    if (index_ >= lines_.size()) {
      error_ = "line " + std::to_string(index_ + 1) + " is missing (" + expected +
               " expected; the file has " + std::to_string(lines_.size()) + " of " +
               std::to_string(kSettingsLineCount) + " lines)";
      failedLine_ = index_ + 1;
      return nullptr;
    }
    return &lines_[index_++];
  }

  bool Wrong(const char* expected, const std::string& found) {
    error_ = "line " + std::to_string(index_) + " should hold " + expected + " but reads \"" +
             found + "\"";
    failedLine_ = index_;
    return false;
  }

  std::vector<std::string> lines_;
  std::size_t index_ = 0;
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
  LineReader r(SplitLines(text));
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
  return WriteTextFileReplacing(path, FormatSettingsFile(fields), error);
}

bool ReadSettingsFields(const std::string& path, SettingsFields* fields, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text, error)) return false;
  std::string problem;
  if (!ParseSettingsFile(text, fields, &problem)) {
    if (error) *error = "The settings file \"" + path + "\" is damaged: " + problem + ".";
    return false;
  }
  return true;
}

}  // namespace tarvex
