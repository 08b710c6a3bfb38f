#include "reports/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "app/text_file.h"

namespace tarvex {

namespace {

// Deeper nesting than any editor writes: a file nested deeper is damaged or hostile.
constexpr int kMaxGroupDepth = 200;
constexpr int kDefaultHalfPoints = 24;
// Longer than any font name a system holds: the rest of a longer name is not kept, so that a
// damaged font table cannot make every run of the document carry a huge name.
constexpr std::size_t kMaxFontNameBytes = 255;
constexpr char32_t kReplacement = 0xFFFD;

// The next code point of a UTF-8 text; a stray or cut-off byte stands for itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t extra = b >= 0xF8 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  bool whole = extra > 0 && i + extra < s.size();
  for (std::size_t k = 1; whole && k <= extra; ++k)
    whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  if (!whole) {
    ++i;
    return b;
  }
  char32_t cp = b & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += extra + 1;
  return cp;
}

// Destinations whose text is not shown in the document.
bool SkippedDestination(const std::string& word) {
  static const std::set<std::string> kSkipped = {"colortbl",     "stylesheet", "info",
                                                 "pict",         "object",     "header",
                                                 "headerl",      "headerr",    "headerf",
                                                 "footer",       "footerl",    "footerr",
                                                 "footerf",      "footnote",   "fldinst",
                                                 "xe",           "tc",         "bkmkstart",
                                                 "bkmkend",      "listtable",  "listoverridetable",
                                                 "rsidtbl",      "themedata",  "colorschememapping",
                                                 "latentstyles", "datastore",  "xmlnstbl",
                                                 "generator",    "filetbl",    "revtbl",
                                                 "pgdsctbl",     "mmathPr",    "wgrffmtfilter",
                                                 "nonshppict",   "shppict",    "template",
                                                 "operator",     "author",     "title"};
  return kSkipped.count(word) != 0;
}

// The UTF-8 text of each Windows-1252 byte.
const std::string& Windows1252Char(unsigned char b) {
  static const std::array<std::string, 256> kTable = [] {
    std::array<std::string, 256> table;
    for (int i = 0; i < 256; ++i)
      table[static_cast<std::size_t>(i)] = Windows1252ToUtf8(std::string(1, static_cast<char>(i)));
    return table;
  }();
  return kTable[b];
}

struct CharState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = kDefaultHalfPoints;
  int font = -1;  // font number; -1 the default font
  int unicodeSkip = 1;
  bool skip = false;       // inside a destination that is not shown
  bool fontTable = false;  // inside the font table: text names the fonts
};

class RtfReader {
 public:
  RtfReader(std::string_view bytes, RichDocument* doc) : in_(bytes), doc_(doc) {}

  bool Run(std::string* problem) {
    std::size_t start = 0;
    while (start < in_.size() &&
           (in_[start] == ' ' || in_[start] == '\r' || in_[start] == '\n' || in_[start] == '\t'))
      ++start;
    if (in_.substr(start, 5) != "{\\rtf") return Fail(problem, "it does not begin as rich text");
    pos_ = start;
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        if (static_cast<int>(stack_.size()) >= kMaxGroupDepth)
          return Fail(problem, "its groups are nested too deeply");
        FlushHighSurrogate();
        stack_.push_back(state_);
        pendingDestination_ = true;
      } else if (c == '}') {
        if (stack_.empty()) return Fail(problem, "a group is closed that was never opened");
        FlushHighSurrogate();
        if (state_.fontTable && !stack_.back().fontTable) fontNumber_ = -1;
        state_ = stack_.back();
        stack_.pop_back();
        pendingDestination_ = false;
        if (stack_.empty()) {
          EndParagraph();
          return true;
        }
      } else if (c == '\\') {
        if (!ControlWord(problem)) return false;
      } else if (c == '\r' || c == '\n' || c == '\0') {
        // Line ends of the file are not text.
      } else {
        pendingDestination_ = false;
        Byte(static_cast<unsigned char>(c));
      }
    }
    return Fail(problem, "it ends before its last group is closed");
  }

 private:
  static bool Fail(std::string* problem, const char* what) {
    if (problem) *problem = what;
    return false;
  }

  bool ControlWord(std::string* problem) {
    if (pos_ >= in_.size()) return Fail(problem, "it ends inside a control word");
    const char c = in_[pos_];
    const bool first = pendingDestination_;
    pendingDestination_ = false;
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\'': {
          if (pos_ + 2 > in_.size() || !std::isxdigit(static_cast<unsigned char>(in_[pos_])) ||
              !std::isxdigit(static_cast<unsigned char>(in_[pos_ + 1])))
            return Fail(problem, "a character code is cut off");
          const int code = std::stoi(std::string(in_.substr(pos_, 2)), nullptr, 16);
          pos_ += 2;
          if (skipChars_ > 0) {
            --skipChars_;
          } else {
            Byte(static_cast<unsigned char>(code));
          }
          return true;
        }
        case '*':
          // A destination this reader does not know: its text is not shown.
          state_.skip = true;
          return true;
        case '\\':
        case '{':
        case '}':
          Byte(static_cast<unsigned char>(c));
          return true;
        case '~':
          Code(0xA0);
          return true;
        case '_':
          Code('-');
          return true;
        case '\r':
        case '\n':
          Word("par", false, 0);
          return true;
        default:
          return true;  // \- and other symbols show nothing
      }
    }
    std::string word;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) &&
           word.size() < 32)
      word += in_[pos_++];
    bool hasParam = false;
    long param = 0;
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      if (digits < 9) param = param * 10 + (in_[pos_] - '0');
      ++digits;
      ++pos_;
      hasParam = true;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (word == "bin") {
      // Binary data, such as the bytes of a picture: read as nothing, whatever they hold.
      if (hasParam && !negative && (param > 0 || digits > 9)) {
        if (digits > 9 || static_cast<std::size_t>(param) > in_.size() - pos_)
          return Fail(problem, "its binary data are cut off");
        pos_ += static_cast<std::size_t>(param);
      }
      if (skipChars_ > 0) --skipChars_;  // the data stand for one character
      return true;
    }
    if (first && SkippedDestination(word)) {
      state_.skip = true;
      return true;
    }
    Word(word, hasParam, param);
    return true;
  }

  void Word(const std::string& w, bool hasParam, long p) {
    const auto on = [&] { return !hasParam || p != 0; };
    if (state_.skip) return;
    if (w == "fonttbl") {
      state_.fontTable = true;
      return;
    }
    if (w == "u") {
      UnicodeCode(p);
      skipChars_ = state_.unicodeSkip;
      return;
    }
    if (w == "uc") {
      state_.unicodeSkip = static_cast<int>(std::clamp<long>(p, 0, 8));
      return;
    }
    if (state_.fontTable) {
      if (w == "f") {
        FlushHighSurrogate();
        fontNumber_ = static_cast<int>(p);
        fontNames_[fontNumber_].clear();
        ++fontTableChanges_;
      } else if (w == "tab") {
        FontName("\t");  // as an earlier writer wrote a tab in a font name
      } else if (w == "line") {
        FontName("\n");
      } else {
        WordCode(w);
      }
      return;
    }
    if (w == "f") {
      state_.font = static_cast<int>(p);
    } else if (w == "par") {
      EndParagraph();
    } else if (w == "line") {
      Text("\n");
    } else if (w == "tab") {
      Text("\t");
    } else if (w == "pard") {
      leftIndent_ = 0;
      align_ = RichAlign::Left;
    } else if (w == "plain") {
      state_.bold = state_.italic = state_.underline = false;
      state_.halfPoints = kDefaultHalfPoints;
      state_.font = -1;
    } else if (w == "b") {
      state_.bold = on();
    } else if (w == "i") {
      state_.italic = on();
    } else if (w == "ul") {
      state_.underline = on();
    } else if (w == "ulnone") {
      state_.underline = false;
    } else if (w == "fs") {
      state_.halfPoints = hasParam && p > 0 && p < 4000 ? static_cast<int>(p) : kDefaultHalfPoints;
    } else if (w == "li") {
      leftIndent_ = static_cast<int>(std::clamp<long>(p, -31680, 31680));
    } else if (w == "ql") {
      align_ = RichAlign::Left;
    } else if (w == "qc") {
      align_ = RichAlign::Center;
    } else if (w == "qr") {
      align_ = RichAlign::Right;
    } else if (w == "qj") {
      align_ = RichAlign::Justify;
    } else {
      WordCode(w);
    }
  }

  // The characters that control words name.
  void WordCode(const std::string& w) {
    if (w == "emdash") {
      Code(0x2014);
    } else if (w == "endash") {
      Code(0x2013);
    } else if (w == "bullet") {
      Code(0x2022);
    } else if (w == "lquote") {
      Code(0x2018);
    } else if (w == "rquote") {
      Code(0x2019);
    } else if (w == "ldblquote") {
      Code(0x201C);
    } else if (w == "rdblquote") {
      Code(0x201D);
    }
  }

  // One byte of text in the Windows-1252 code page.
  void Byte(unsigned char b) {
    if (skipChars_ > 0) {
      --skipChars_;
      return;
    }
    if (state_.skip) return;
    if (state_.fontTable) {
      if (b == ';' && fontNumber_ >= 0) {
        FlushHighSurrogate();
        fontNumber_ = -1;
      } else {
        FontName(Windows1252Char(b));
      }
      return;
    }
    Text(Windows1252Char(b));
  }

  // A \u code: a signed 16-bit value, or a code point written whole. A UTF-16 surrogate pair
  // makes one character; a lone surrogate or a value beyond Unicode reads as U+FFFD.
  void UnicodeCode(long p) {
    const long v = p < 0 ? p + 65536 : p;
    char32_t cp = v < 0 || v > 0x10FFFF ? kReplacement : static_cast<char32_t>(v);
    if (cp >= 0xDC00 && cp <= 0xDFFF && highSurrogate_ != 0) {
      cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
      highSurrogate_ = 0;
      Code(cp);
      return;
    }
    FlushHighSurrogate();
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      highSurrogate_ = cp;
      return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) cp = kReplacement;
    Code(cp);
  }

  // A first half of a surrogate pair that no second half followed.
  void FlushHighSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    Code(kReplacement);
  }

  // One character, into the text or, inside the font table, into the font's name.
  void Code(char32_t cp) {
    if (state_.skip) return;
    std::string s;
    AppendUtf8(s, cp);
    if (state_.fontTable)
      FontName(s);
    else
      Text(s);
  }

  void FontName(const std::string& s) {
    if (state_.skip || fontNumber_ < 0) return;
    FlushHighSurrogate();
    std::string& name = fontNames_[fontNumber_];
    if (name.size() + s.size() <= kMaxFontNameBytes) name += s;
    ++fontTableChanges_;
  }

  void Text(const std::string& s) {
    if (state_.skip || state_.fontTable) return;
    FlushHighSurrogate();
    // The look of the text is worked out again only when the state it comes from changes,
    // not for every character.
    const LookKey key{state_.font,   state_.halfPoints, state_.bold,
                      state_.italic, state_.underline,  fontTableChanges_};
    if (!current_.runs.empty() && key == lastKey_) {
      current_.runs.back().text += s;
      return;
    }
    lastKey_ = key;
    RichRun look;
    look.bold = state_.bold;
    look.italic = state_.italic;
    look.underline = state_.underline;
    look.pointSize = state_.halfPoints / 2.0;
    const auto font = fontNames_.find(state_.font);
    if (font != fontNames_.end()) look.font = Trim(font->second);
    if (!current_.runs.empty() && current_.runs.back().SameLook(look)) {
      current_.runs.back().text += s;
    } else {
      look.text = s;
      current_.runs.push_back(std::move(look));
    }
  }

  struct LookKey {
    int font = 0;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    long fontTableChanges = -1;
    bool operator==(const LookKey&) const = default;
  };

  static std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
  }

  void EndParagraph() {
    FlushHighSurrogate();
    current_.leftIndentTwips = leftIndent_;
    current_.align = align_;
    doc_->paragraphs.push_back(std::move(current_));
    current_ = RichParagraph{};
  }

  std::string_view in_;
  RichDocument* doc_;
  std::size_t pos_ = 0;
  CharState state_;
  std::vector<CharState> stack_;
  bool pendingDestination_ = false;
  int skipChars_ = 0;
  int fontNumber_ = -1;
  std::map<int, std::string> fontNames_;
  long fontTableChanges_ = 0;  // counts every change of a font name
  LookKey lastKey_;            // the state the look of the last run came from
  char32_t highSurrogate_ = 0;
  RichParagraph current_;
  int leftIndent_ = 0;
  RichAlign align_ = RichAlign::Left;
};

// A \u escape of one UTF-16 unit, as the signed 16-bit value rich text files hold.
void AppendUnicodeEscape(std::string& out, char32_t unit) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u%d?",
                unit >= 0x8000 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit));
  out += buffer;
}

enum class EscapeFor { Text, FontName };

// Text as rich text. In a font name, where only the characters themselves count, a control
// character is written as its code and a semicolon, which would end the name, as a Unicode
// escape.
void EscapeText(std::string& out, const std::string& text, EscapeFor target = EscapeFor::Text) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = NextCodePoint(text, i);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (target == EscapeFor::FontName && (cp < 0x20 || cp == 0x7F)) {
      char buffer[16];  // room for any unsigned value, though only control codes come here
      std::snprintf(buffer, sizeof buffer, "\\'%02x", static_cast<unsigned>(cp));
      out += buffer;
    } else if (target == EscapeFor::FontName && cp == ';') {
      AppendUnicodeEscape(out, cp);
    } else if (cp == '\n') {
      out += "\\line ";
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp == '\r') {
      // A CR of a CR LF pair: the LF makes the break.
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      std::string utf8;
      AppendUtf8(utf8, cp);
      const std::string ansi = Utf8ToWindows1252(utf8);
      if (ansi.size() == 1 && ansi[0] != '?') {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\'%02x", static_cast<unsigned char>(ansi[0]));
        out += buffer;
      } else if (cp <= 0xFFFF) {
        AppendUnicodeEscape(out, cp);
      } else {
        // Beyond the 16-bit range: a surrogate pair.
        AppendUnicodeEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
        AppendUnicodeEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    }
  }
}

}  // namespace

bool LooksLikeRtf(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() &&
         (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t'))
    ++i;
  return bytes.substr(i, 5) == "{\\rtf";
}

bool ParseRtf(std::string_view bytes, RichDocument* document, std::string* problem) {
  RichDocument read;
  RtfReader reader(bytes, &read);
  if (!reader.Run(problem)) return false;
  *document = std::move(read);
  return true;
}

std::string FormatRtf(const RichDocument& document) {
  // The font table: the document's fonts in order of first use; a run without a font takes
  // the first.
  std::vector<std::string> fonts;
  std::map<std::string, std::size_t> fontNumbers;
  for (const RichParagraph& p : document.paragraphs)
    for (const RichRun& r : p.runs)
      if (!r.font.empty() && fontNumbers.emplace(r.font, fonts.size()).second)
        fonts.push_back(r.font);
  if (fonts.empty()) fonts.push_back("Courier New");

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    EscapeText(out, fonts[i], EscapeFor::FontName);
    out += ";}";
  }
  out += "}\r\n";
  for (std::size_t k = 0; k < document.paragraphs.size(); ++k) {
    const RichParagraph& p = document.paragraphs[k];
    out += "\\pard";
    if (p.leftIndentTwips != 0) out += "\\li" + std::to_string(p.leftIndentTwips);
    switch (p.align) {
      case RichAlign::Center:
        out += "\\qc";
        break;
      case RichAlign::Right:
        out += "\\qr";
        break;
      case RichAlign::Justify:
        out += "\\qj";
        break;
      case RichAlign::Left:
        break;
    }
    for (const RichRun& r : p.runs) {
      out += "{\\f" + std::to_string(r.font.empty() ? 0 : fontNumbers.at(r.font));
      out += "\\fs" + std::to_string(static_cast<int>(r.pointSize * 2 + 0.5));
      if (r.bold) out += "\\b";
      if (r.italic) out += "\\i";
      if (r.underline) out += "\\ul";
      out += ' ';
      EscapeText(out, r.text);
      out += '}';
    }
    if (k + 1 < document.paragraphs.size()) out += "\\par";
    out += "\r\n";
  }
  out += "}\r\n";
  return out;
}

std::string PlainText(const RichDocument& document) {
  std::string out;
  for (std::size_t k = 0; k < document.paragraphs.size(); ++k) {
    if (k > 0) out += "\r\n";
    for (const RichRun& r : document.paragraphs[k].runs)
      for (char c : r.text) {
        if (c == '\n')
          out += "\r\n";
        else
          out += c;
      }
  }
  return out;
}

}  // namespace tarvex
