// Fuzz harness of the readers of the program's own text files (clang: libFuzzer; other compilers:
// its seeds once): the settings file and the airport file. Every byte survives a read and a
// rewrite; a settings file that reads is written back to the same fields, and cut off inside a line
// it is said to end early. The lines taken one at a time are the lines split at once, and any text
// quoted in a message is valid UTF-8 of at most its length in characters. A link whose target is
// any text is told as found earlier in the same words as the reader's message turned to then.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/airport_file.h"
#include "app/settings_file.h"
#include "app/text_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The number of characters of a valid UTF-8 text; -1 when it is not valid UTF-8.
long Utf8Characters(std::string_view s) {
  long count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > s.size()) return -1;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
    i += length;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = tarvex::Windows1252ToUtf8(bytes);
  Check(tarvex::Utf8ToWindows1252(text) == bytes);

  tarvex::SettingsFields fields;
  std::string problem;
  if (tarvex::ParseSettingsFile(text, &fields, &problem)) {
    // Written again it has the file's lines, one for each of the table, and reads back.
    Check(tarvex::SplitLines(tarvex::FormatSettingsFile(fields)).size() ==
          static_cast<std::size_t>(tarvex::kSettingsLineCount));
    tarvex::SettingsFields back;
    Check(tarvex::ParseSettingsFile(tarvex::FormatSettingsFile(fields), &back, &problem));
    Check(tarvex::FormatSettingsFile(back) == tarvex::FormatSettingsFile(fields));
    // The same file cut off inside a line (not at a line end) reads as one that ends early,
    // unless what is left of its last line still reads whole.
    const std::string whole = tarvex::FormatSettingsFile(fields);
    const std::size_t cut = size % whole.size();
    tarvex::SettingsFields cutFields;
    std::string cutProblem;
    if (cut > 0 && whole[cut - 1] != '\n' &&
        !tarvex::ParseSettingsFile(std::string_view(whole).substr(0, cut), &cutFields, &cutProblem))
      Check(cutProblem.rfind("the file ends early, in the middle of line ", 0) == 0);
  } else {
    Check(!problem.empty());
  }

  const std::vector<std::string> items = tarvex::ParseSequentialItems(text, 14);
  Check(items.size() <= 14);
  if (items.size() == 14) {
    const std::vector<std::string> again =
        tarvex::ParseSequentialItems(tarvex::FormatAirportFile(items), 14);
    Check(again.size() == 14);
  }

  // Any text the program holds, valid UTF-8 or not, converts without harm.
  (void)tarvex::Utf8ToWindows1252(bytes);

  const std::vector<std::string> lines = tarvex::SplitLines(bytes);
  Check(tarvex::LineCount(bytes) == lines.size());
  std::size_t position = 0;
  std::string_view line;
  for (const std::string& expected : lines)
    Check(tarvex::NextLine(bytes, &position, &line) && line == expected);
  Check(!tarvex::NextLine(bytes, &position, &line));

  for (const std::string_view quoted : {bytes, std::string_view(text)}) {
    const std::size_t most = size % 100;
    const std::string shown = tarvex::TextForMessage(quoted, most);
    const bool cut = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0 &&
                     Utf8Characters(shown) > static_cast<long>(most);
    const long characters = Utf8Characters(shown) - (cut ? 3 : 0);
    Check(characters >= 0 && characters <= static_cast<long>(most));
    for (char c : shown) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  // Whatever a link's target holds, the reason told then is the reason told now, turned.
  const std::string path = "/folder/All82p.ini";
  for (const tarvex::FileEntry::Kind kind :
       {tarvex::FileEntry::Kind::DanglingLink, tarvex::FileEntry::Kind::LinkLoop,
        tarvex::FileEntry::Kind::Link, tarvex::FileEntry::Kind::Unseen}) {
    tarvex::FileEntry entry;
    entry.kind = kind;
    entry.link = std::string(bytes.substr(0, size / 2));
    if (kind == tarvex::FileEntry::Kind::DanglingLink) entry.missing = bytes.substr(size / 2);
    entry.error = 13;  // EACCES
    const std::string message =
        "The file \"" + path + "\" cannot be read: " + tarvex::EntryReason(entry) + ".";
    Check(tarvex::ReadProblem(path, message, tarvex::Tense::Then) ==
          tarvex::EntryReason(entry, tarvex::Tense::Then));
  }
  Check(tarvex::ReadProblem(path, tarvex::FileTooLargeMessage(path, size), tarvex::Tense::Then)
            .starts_with("it was too large to be read: it held more than "));
  return 0;
}
