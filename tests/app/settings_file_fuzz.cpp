// Fuzz harness of the readers of the program's own text files (clang: libFuzzer; other compilers:
// its seeds once): the settings file and the airport file. Every byte survives a read and a
// rewrite; a settings file that reads is written back to the same fields, and cut off inside a line
// it is said to end early.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/airport_file.h"
#include "app/settings_file.h"
#include "app/text_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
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
  return 0;
}
