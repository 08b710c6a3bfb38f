/*
 * Checks the rich text writer and reader against each other and against files written elsewhere.
 * FormatRtf turns a RichDocument into a file of ASCII bytes; the document holds paragraphs with
 * alignment and indent, and each paragraph holds runs of UTF-8 text with bold, point size and
 * font. ParseRtf reads such a file back into a document, or refuses it with a problem message and
 * leaves the given document as it was. PlainText flattens a document, putting CRLF between
 * paragraphs. Tests compare documents across save and read, feed damaged and truncated files, turn
 * Unicode escapes into UTF-8, and count allocations to keep the reading cost per character flat.
 */
#include "reports/rich_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/alloc_counter.h"

namespace tarvex {
namespace {

// Builds a run in one call. The size is in points, so a file's \fs28, which counts half-points,
// must compare equal to 14.
RichRun MakeRun(std::string text, bool bold = false, double size = 12, std::string font = "") {
  RichRun r;
  r.text = std::move(text);
  r.bold = bold;
  r.pointSize = size;
  r.font = std::move(font);
  return r;
}

// The document holds everything the writer must escape: braces, a backslash, a newline and a tab
// inside a run, characters inside and outside Windows-1252, and an empty paragraph between two
// copies of the same paragraph.
TEST(RichText, WrittenDocumentReadsBackTheSame) {
  RichDocument doc;
  RichParagraph title;
  title.runs = {MakeRun("Takeoff Window", true, 14, "Arial")};
  title.align = RichAlign::Center;
  RichParagraph body;
  body.leftIndentTwips = 200;
  body.runs = {
      MakeRun("Temperature 25 \xC2\xBA"
              "C, braces {} and \\ backslash",
              false, 10, "Courier New"),
      MakeRun("\nsecond line\tafter a tab; \xE2\x80\x94 dash \xE2\x82\xAC euro \xCE\xA9 omega",
              true, 10, "Courier New")};
  RichParagraph empty;
  doc.paragraphs = {title, body, empty, body};

  const std::string rtf = FormatRtf(doc);
  // Windows-1252 characters as code escapes, others as Unicode escapes: the file is ASCII.
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_NE(rtf.find("\\'ba"), std::string::npos);
  EXPECT_NE(rtf.find("\\u937?"), std::string::npos);

  RichDocument back;
  std::string problem;
  ASSERT_TRUE(ParseRtf(rtf, &back, &problem)) << problem;
  EXPECT_EQ(back, doc);
  // PlainText puts CRLF between paragraphs: the 14-character title plus the 2-byte separator make
  // the 16 bytes compared.
  EXPECT_EQ(PlainText(back).substr(0, 16), "Takeoff Window\r\n");
}

TEST(RichText, ReadsWhatOtherEditorsWrite) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial{\\*\\panose 0};}"
      "{\\f1\\fmodern Courier New;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Some Editor;}"
      "{\\info{\\title Hidden}}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 Heading\\b0\\par\r\n"
      "\\pard\\li200\\f1\\fs20 Line one\\line Line\r\n two {\\pict\\wmetafile8 0a0b0c}"
      "\\ldblquote q\\rdblquote  caf\\'e9 \\u8364\\'80 end\\par\r\n}";
  RichDocument doc;
  std::string problem;
  ASSERT_TRUE(ParseRtf(rtf, &doc, &problem)) << problem;
  ASSERT_EQ(doc.paragraphs.size(), 3u);  // the closing "\par }" leaves an empty paragraph
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0].runs[0], MakeRun("Heading", true, 14, "Arial"));
  EXPECT_EQ(doc.paragraphs[0].align, RichAlign::Center);
  EXPECT_EQ(doc.paragraphs[1].leftIndentTwips, 200);
  // \pard brings back left alignment after the centred heading, and \li200 sets the indent in
  // twips.
  EXPECT_EQ(doc.paragraphs[1].align, RichAlign::Left);
  ASSERT_EQ(doc.paragraphs[1].runs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[1].runs[0].font, "Courier New");
  EXPECT_EQ(doc.paragraphs[1].runs[0].text,
            "Line one\nLine two \xE2\x80\x9Cq\xE2\x80\x9D caf\xC3\xA9 \xE2\x82\xAC end");
}

struct DamagedCase {
  const char* name;
  const char* bytes;
  const char* problem;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedRtf : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRtf, IsRefusedWithTheProblem) {
  RichDocument doc;
  // Two paragraphs are put in before the read, so any change made by a refused read would show in
  // the count.
  doc.paragraphs.resize(2);
  std::string problem;
  EXPECT_FALSE(ParseRtf(GetParam().bytes, &doc, &problem));
  EXPECT_EQ(problem, GetParam().problem);
  EXPECT_EQ(doc.paragraphs.size(), 2u);  // the document given is left as it was
}

// A character code needs two hex digits, so a cut-off code and a non-hex code give the same
// message. A \bin length that runs past the end, one too large for any file, and one written with
// many leading zeros are all refused as cut-off data.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRtf,
    ::testing::Values(
        DamagedCase{"PlainText", "Just a note", "it does not begin as rich text"},
        DamagedCase{"Empty", "", "it does not begin as rich text"},
        DamagedCase{"CutOffAtTheEnd", "{\\rtf1\\ansi Report {\\b bold",
                    "it ends before its last group is closed"},
        DamagedCase{"CutOffInAControlWord", "{\\rtf1\\ansi Report\\",
                    "it ends inside a control word"},
        DamagedCase{"CutOffCharacterCode", "{\\rtf1 caf\\'e", "a character code is cut off"},
        DamagedCase{"BadCharacterCode", "{\\rtf1 caf\\'zz}", "a character code is cut off"},
        DamagedCase{"CutOffBinaryData", "{\\rtf1 a{\\pict\\bin20 0102}}",
                    "its binary data are cut off"},
        DamagedCase{"BinaryDataBeyondAnyFile", "{\\rtf1 a{\\pict\\bin99999999999 0102}}",
                    "its binary data are cut off"},
        DamagedCase{"BinaryDataLengthOfManyDigits", "{\\rtf1 a{\\pict\\bin0000000000004 0102}}",
                    "its binary data are cut off"}),
    [](const auto& info) { return std::string(info.param.name); });

// 100000 opening braces follow the header. The reader must stop them with a depth limit instead of
// recursing once per group.
TEST(RichText, DeepNestingIsRefusedNotRecursedInto) {
  std::string bytes = "{\\rtf1 ";
  bytes += std::string(100000, '{');
  RichDocument doc;
  std::string problem;
  EXPECT_FALSE(ParseRtf(bytes, &doc, &problem));
  EXPECT_EQ(problem, "its groups are nested too deeply");
}

TEST(RichText, EveryCutOffOrCorruptedCopyOfAFileReadsOrIsRefused) {
  RichDocument doc;
  RichParagraph p;
  p.runs = {MakeRun("Weight \xC2\xBA {x} \\ \xE2\x82\xAC\n\xCE\xA9", true, 10, "Arial"),
            MakeRun("plain")};
  doc.paragraphs = {p, p};
  std::string rtf = FormatRtf(doc);
  rtf.insert(rtf.rfind('}'), "{\\*\\unknown {\\pict 00}}\\u-200 \\uc3\\u300 abcd\\'e9");
  RichDocument whole;
  std::string problem;
  ASSERT_TRUE(ParseRtf(rtf, &whole, &problem)) << problem;
  // U+FF38 from a negative code, U+012C, then "abc" skipped for the \\uc3 fallback.
  EXPECT_NE(PlainText(whole).find("plain\xEF\xBC\xB8\xC4\xAC"
                                  "d\xC3\xA9"),
            std::string::npos)
      << PlainText(whole);
  // Every prefix, from the empty one to one byte short, must either read or be refused with a
  // nonempty message.
  for (std::size_t n = 0; n < rtf.size(); ++n) {
    RichDocument read;
    if (!ParseRtf(rtf.substr(0, n), &read, &problem)) {
      EXPECT_FALSE(problem.empty()) << n;
    }
  }
  // Each byte in turn replaced by a brace, a backslash or a high byte.
  for (std::size_t i = 0; i < rtf.size(); ++i)
    for (char c : {'{', '}', '\\', '\xFF', '\0'}) {
      // Each of five bytes, including a zero byte, is put at every position in turn; the damaged
      // file must again read or give a message.
      std::string damaged = rtf;
      damaged[i] = c;
      RichDocument read;
      if (!ParseRtf(damaged, &read, &problem)) {
        EXPECT_FALSE(problem.empty()) << i;
      }
    }
}

// ---- Pictures and other binary data ---------------------------------------------------------

// The bytes after \bin are data, whatever they hold: braces, backslashes and zero bytes in them
// neither end the picture nor the document.
TEST(RichText, BinaryDataAreSkippedAndTheTextAfterThemRead) {
  // The explicit length 7 keeps the zero byte inside the data, where a plain C string would end.
  const std::string data("}{\\\0\xFF}}", 7);
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before{\\pict\\wmetafile8\\bin" +
      std::to_string(data.size()) + " " + data + "} after\\par\r\n" +
      "second\\bin3 {}\\ paragraph\\par\r\n}";
  RichDocument doc;
  std::string problem;
  ASSERT_TRUE(ParseRtf(rtf, &doc, &problem)) << problem;
  EXPECT_EQ(PlainText(doc), "before after\r\nsecond paragraph\r\n");
}

// ---- Unicode escapes -----------------------------------------------------------------------

bool IsValidUtf8(const std::string& s) {
  // Walks one encoded character at a time. The lead byte gives the number of continuation bytes,
  // from 0 to 3, and any other lead byte fails.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80             ? 0
                      : (b & 0xE0) == 0xC0 ? 1
                      : (b & 0xF0) == 0xE0 ? 2
                      : (b & 0xF8) == 0xF0 ? 3
                                           : -1;
    // The continuation bytes must lie inside the string. For ASCII the +1 turns the test into i >=
    // size, which never holds inside the loop. Example: a three-byte lead at i = size - 2 gives i
    // + 2 >= size, so it fails.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
    // 0x3F >> extra keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
    // continuation bytes.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The least code point for each length rejects overlong forms: C0 80 decodes to 0, which is
    // below 0x80.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

struct UnicodeCase {
  const char* name;
  const char* escapes;  // between "{\rtf1 " and "}"
  const char* text;     // UTF-8 read
  friend void PrintTo(const UnicodeCase& c, std::ostream* os) { *os << c.name; }
};

class UnicodeEscape : public ::testing::TestWithParam<UnicodeCase> {};

// Every escape sequence must read as valid UTF-8, and an escape that cannot form a character reads
// as the same three bytes each time.
TEST_P(UnicodeEscape, ReadsAsValidText) {
  RichDocument doc;
  std::string problem;
  ASSERT_TRUE(ParseRtf(std::string("{\\rtf1 ") + GetParam().escapes + "}", &doc, &problem))
      << problem;
  const std::string text = PlainText(doc);
  EXPECT_TRUE(IsValidUtf8(text));
  EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, UnicodeEscape,
    ::testing::Values(
        UnicodeCase{"SurrogatePairSigned", "a\\u-10179?\\u-8704?b",
                    "a\xF0\x9F\x98\x80"
                    "b"},
        UnicodeCase{"SurrogatePairUnsigned", "\\u55357?\\u56832?", "\xF0\x9F\x98\x80"},
        UnicodeCase{"PairWithLongerFallback", "\\uc2\\u-10179\\'3f\\'3f\\u-8704??.",
                    "\xF0\x9F\x98\x80."},
        UnicodeCase{"HighThenText", "\\u-10179?x", "\xEF\xBF\xBDx"},
        UnicodeCase{"LowAlone", "\\u-8704?x", "\xEF\xBF\xBDx"},
        UnicodeCase{"TwoHighsThenLow", "\\u-10179?\\u-10179?\\u-8704?",
                    "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        UnicodeCase{"HighAtParagraphEnd", "\\u-10179?\\par x", "\xEF\xBF\xBD\r\nx"},
        UnicodeCase{"HighAtTheEnd", "x\\u-10179?", "x\xEF\xBF\xBD"},
        UnicodeCase{"BeyondUnicode", "\\u1114112?\\u999999999?", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        UnicodeCase{"BelowSixteenBits", "\\u-70000?", "\xEF\xBF\xBD"},
        UnicodeCase{"WholeCodePoint", "\\u128512?", "\xF0\x9F\x98\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saved and opened again -----------------------------------------------------------------

struct RoundTripCase {
  const char* name;
  const char* font;
  const char* text;
  const char* inFile;  // what the file holds for it, or ""
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class SavedAndOpened : public ::testing::TestWithParam<RoundTripCase> {};

// A document saved, opened and saved again: the same document and the same file every time.
TEST_P(SavedAndOpened, KeepsEveryFontNameAndCharacter) {
  // The run under test follows a plain Arial run, so its font has to be kept apart from another
  // font.
  RichDocument doc;
  RichParagraph p;
  p.runs = {MakeRun("x", false, 12, "Arial"), MakeRun(GetParam().text, true, 10, GetParam().font)};
  doc.paragraphs = {p};
  const std::string rtf = FormatRtf(doc);
  // ASSERT stops at the first byte at or above 0x80 and prints the file once, instead of failing
  // once per byte.
  for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf;
  if (*GetParam().inFile) {
    EXPECT_NE(rtf.find(GetParam().inFile), std::string::npos) << rtf;
  }
  RichDocument back;
  std::string problem;
  ASSERT_TRUE(ParseRtf(rtf, &back, &problem)) << problem;
  EXPECT_EQ(back, doc) << rtf;
  // The second save must match the first byte for byte.
  EXPECT_EQ(FormatRtf(back), rtf);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SavedAndOpened,
    ::testing::Values(
        RoundTripCase{"FontOutsideTheCodePage", "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D",
                      "text", "\\u-211?\\u-205? \\u26126?"},
        RoundTripCase{"FontBeyondSixteenBits", "Sign \xF0\x9F\x98\x80", "text", ""},
        RoundTripCase{"FontThatIsATab", "\t", "text", "\\'09;"},
        RoundTripCase{"FontWithASemicolon", "Narrow;Bold", "text", "Narrow\\u59?Bold;"},
        RoundTripCase{"FontWithBracesAndBackslash", "A{b}\\c", "text", ""},
        RoundTripCase{"FontInTheCodePage", "Caf\xC3\xA9", "text", "Caf\\'e9;"},
        RoundTripCase{"TextBeyondSixteenBits", "Arial",
                      "smile \xF0\x9F\x98\x80 clef \xF0\x9D\x84\x9E", "\\u-10179?\\u-8704?"},
        RoundTripCase{"BytesWithoutACharacter", "Arial", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
                      "\\'81\\'8d\\'8f\\'90\\'9d"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file saved by an earlier writer, with a tab font name written as \tab, opens with the name.
TEST(RichText, ATabFontNameWrittenAsAControlWordReadsBack) {
  // \tab in the font table must become a tab in the name, not a control word that is dropped.
  RichDocument doc;
  std::string problem;
  ASSERT_TRUE(ParseRtf("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 \\tab ;}}\\pard{\\f0\\fs24 x}}",
                       &doc, &problem))
      << problem;
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0].runs[0].font, "\t");
}

// ---- Cost ----------------------------------------------------------------------------------

// Reading costs the same for every character whatever the length of the font name: a long
// (damaged) font name is not copied for each character of the text.
TEST(RichText, ACharacterCostsTheSameWhateverTheFontNameLength) {
  // Counts the allocations made while reading 20000 plain characters under a font whose name is
  // nameLength bytes long.
  const auto allocations = [](std::size_t nameLength) {
    const std::string rtf = "{\\rtf1{\\fonttbl{\\f0 " + std::string(nameLength, 'N') + ";}}\\f0 " +
                            std::string(20000, 'x') + "\\par}";
    RichDocument doc;
    std::string problem;
    const std::size_t count = tarvex::testing::CountAllocations(
        [&] { EXPECT_TRUE(ParseRtf(rtf, &doc, &problem)) << problem; });
    EXPECT_TRUE(PlainText(doc) == std::string(20000, 'x') + "\r\n");
    return count;
  };
  const std::size_t shortName = allocations(5);
  const std::size_t longName = allocations(100000);
  // A 100000-byte name may cost a few more allocations in the font table, but not one for each
  // character of text.
  EXPECT_LT(longName, shortName + 50);
  EXPECT_LT(shortName, 200u);  // a handful for the run, not one for each character
}

TEST(RichText, TextAfterTheLastGroupIsIgnored) {
  RichDocument doc;
  std::string problem;
  // The explicit length keeps the zero bytes, which would end a C string. Nothing after the
  // closing brace is read, and with no \par the text ends without CRLF.
  ASSERT_TRUE(ParseRtf(std::string("{\\rtf1 a}\r\n\0\0junk", 16), &doc, &problem)) << problem;
  EXPECT_EQ(PlainText(doc), "a");
}

// CR, LF and spaces may come before {\rtf, but a header cut off before \rtf is not enough.
TEST(RichText, RecognisesRichTextByItsBeginning) {
  EXPECT_TRUE(LooksLikeRtf("{\\rtf1 x}"));
  EXPECT_TRUE(LooksLikeRtf("\r\n  {\\rtf1 x}"));
  EXPECT_FALSE(LooksLikeRtf("{\\rt"));
  EXPECT_FALSE(LooksLikeRtf("TAKEOFF, For  N482TX"));
}

}  // namespace
}  // namespace tarvex
