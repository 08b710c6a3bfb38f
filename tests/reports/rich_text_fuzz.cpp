// Fuzz harness of the rich text reader (clang: libFuzzer; other compilers: its seeds once). Any
// bytes either read or are refused with a problem; what reads is valid UTF-8, and a document once
// saved reads back as the same document however often it is saved and opened again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reports/rich_text.h"

namespace {

bool ValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80             ? 0
                      : (b & 0xE0) == 0xC0 ? 1
                      : (b & 0xF0) == 0xE0 ? 2
                      : (b & 0xF8) == 0xF0 ? 3
                                           : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0))
      return false;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tarvex::RichDocument read;
  std::string problem;
  if (!tarvex::ParseRtf(bytes, &read, &problem)) {
    Check(!problem.empty());
    return 0;
  }
  for (const auto& paragraph : read.paragraphs)
    for (const auto& run : paragraph.runs) Check(ValidUtf8(run.text) && ValidUtf8(run.font));
  Check(ValidUtf8(tarvex::PlainText(read)));

  // Saved, opened, saved and opened again: the second reading is the first.
  tarvex::RichDocument once;
  tarvex::RichDocument twice;
  Check(tarvex::ParseRtf(tarvex::FormatRtf(read), &once, &problem));
  Check(tarvex::ParseRtf(tarvex::FormatRtf(once), &twice, &problem));
  Check(twice == once);
  return 0;
}
