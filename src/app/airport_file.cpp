#include "app/airport_file.h"

#include "app/text_file.h"
#include "app/unreadable_file.h"

namespace tarvex {

std::string FormatAirportFile(const std::vector<std::string>& items) {
  std::string text;
  for (std::string item : items) {
    // The format has no escape for a double quote: one inside a text would end the item
    // when read back, so it is stored as an apostrophe.
    for (char& c : item)
      if (c == '"') c = '\'';
    text += "\"" + item + "\"\r\n";
  }
  return text;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> ParseSequentialItems(std::string_view text, std::size_t maxItems) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Passes over the rest of an item and its separator: up to and including the next comma,
  // or the line end (CR LF, CR or LF).
  auto skipSeparator = [&] {
    while (i < n && text[i] != ',' && !IsLineEnd(text[i])) ++i;
    if (i >= n) return;
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    ++i;
  };
  while (items.size() < maxItems) {
    while (i < n && IsBlank(text[i])) ++i;
    if (i >= n) break;
    if (text[i] == '"') {
      const std::size_t start = i + 1;
      std::size_t close = text.find('"', start);
      if (close == std::string_view::npos) close = n;  // unclosed: the rest of the file
      items.emplace_back(text.substr(start, close - start));
      i = close < n ? close + 1 : n;
      skipSeparator();
    } else {
      std::size_t end = i;
      while (end < n && text[end] != ',' && !IsLineEnd(text[end])) ++end;
      std::size_t last = end;
      while (last > i && IsBlank(text[last - 1])) --last;
      items.emplace_back(text.substr(i, last - i));
      i = end;
      skipSeparator();
    }
  }
  return items;
}

namespace {

// The takeoff and landing windows open these files again: one that stands and cannot be read
// may be the pilot's only copy of an airport's data.
constexpr LeftFileWords kAirportFileWords{
    "the airport data were not saved",
    "Save them under another name, or move that file away and save again.", ""};

}  // namespace

std::string AirportFileToLeave(const std::string& path) {
  return FileToLeave(path, kAirportFileLimit, kAirportFileWords);
}

bool WriteAirportFile(const std::string& path, const std::vector<std::string>& items,
                      std::string* error) {
  return WriteFileTheProgramReads(path, FormatAirportFile(items), kAirportFileLimit,
                                  kAirportFileWords, error);
}

bool ReadAirportFile(const std::string& path, std::size_t count, std::vector<std::string>* items,
                     std::string* error) {
  std::string text;
  if (!ReadTextFile(path, kAirportFileLimit, &text, error)) return false;
  std::vector<std::string> read = ParseSequentialItems(text, count);
  if (read.size() < count) {
    if (error)
      *error = "The airport file \"" + path + "\" holds " + std::to_string(read.size()) +
               " of its " + std::to_string(count) + " items.";
    return false;
  }
  *items = std::move(read);
  return true;
}

}  // namespace tarvex
