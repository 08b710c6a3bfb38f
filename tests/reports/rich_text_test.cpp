#include "reports/rich_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvex {
namespace {

RichRun MakeRun(std::string text, bool bold = false, double size = 12, std::string font = "") {
  RichRun r;
  r.text = std::move(text);
  r.bold = bold;
  r.pointSize = size;
  r.font = std::move(font);
  return r;
}

TEST(RichText, WrittenDocumentReadsBackTheSame) {
  RichDocument doc;
  RichParagraph title;
  title.runs = {MakeRun("Takeoff Window", true, 14, "Arial")};
  title.align = RichAlign::Center;
  RichParagraph body;
  body.leftIndentTwips = 200;
  body.runs = {MakeRun("Temperature 25 \xC2\xBA" "C, braces {} and \\ backslash", false, 10, "Courier New"),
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
  doc.paragraphs.resize(2);
  std::string problem;
  EXPECT_FALSE(ParseRtf(GetParam().bytes, &doc, &problem));
  EXPECT_EQ(problem, GetParam().problem);
  EXPECT_EQ(doc.paragraphs.size(), 2u);  // the document given is left as it was
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRtf,
    ::testing::Values(
        DamagedCase{"PlainText", "Just a note", "it does not begin as rich text"},
        DamagedCase{"Empty", "", "it does not begin as rich text"},
        DamagedCase{"CutOffAtTheEnd", "{\\rtf1\\ansi Report {\\b bold", "it ends before its last group is closed"},
        DamagedCase{"CutOffInAControlWord", "{\\rtf1\\ansi Report\\", "it ends inside a control word"},
        DamagedCase{"CutOffCharacterCode", "{\\rtf1 caf\\'e", "a character code is cut off"},
        DamagedCase{"BadCharacterCode", "{\\rtf1 caf\\'zz}", "a character code is cut off"}),
    [](const auto& info) { return std::string(info.param.name); });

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
  p.runs = {MakeRun("Weight \xC2\xBA {x} \\ \xE2\x82\xAC\n\xCE\xA9", true, 10, "Arial"), MakeRun("plain")};
  doc.paragraphs = {p, p};
  std::string rtf = FormatRtf(doc);
  rtf.insert(rtf.rfind('}'), "{\\*\\unknown {\\pict 00}}\\u-200 \\uc3\\u300 abcd\\'e9");
  RichDocument whole;
  std::string problem;
  ASSERT_TRUE(ParseRtf(rtf, &whole, &problem)) << problem;
  // U+FF38 from a negative code, U+012C, then "abc" skipped for the \\uc3 fallback.
  EXPECT_NE(PlainText(whole).find("plain\xEF\xBC\xB8\xC4\xAC" "d\xC3\xA9"), std::string::npos)
      << PlainText(whole);
  for (std::size_t n = 0; n < rtf.size(); ++n) {
    RichDocument read;
    if (!ParseRtf(rtf.substr(0, n), &read, &problem)) {
      EXPECT_FALSE(problem.empty()) << n;
    }
  }
  // Each byte in turn replaced by a brace, a backslash or a high byte.
  for (std::size_t i = 0; i < rtf.size(); ++i)
    for (char c : {'{', '}', '\\', '\xFF', '\0'}) {
      std::string damaged = rtf;
      damaged[i] = c;
      RichDocument read;
      if (!ParseRtf(damaged, &read, &problem)) {
        EXPECT_FALSE(problem.empty()) << i;
      }
    }
}

TEST(RichText, TextAfterTheLastGroupIsIgnored) {
  RichDocument doc;
  std::string problem;
  ASSERT_TRUE(ParseRtf(std::string("{\\rtf1 a}\r\n\0\0junk", 16), &doc, &problem)) << problem;
  EXPECT_EQ(PlainText(doc), "a");
}

TEST(RichText, RecognisesRichTextByItsBeginning) {
  EXPECT_TRUE(LooksLikeRtf("{\\rtf1 x}"));
  EXPECT_TRUE(LooksLikeRtf("\r\n  {\\rtf1 x}"));
  EXPECT_FALSE(LooksLikeRtf("{\\rt"));
  EXPECT_FALSE(LooksLikeRtf("TAKEOFF, For  N482TX"));
}

}  // namespace
}  // namespace tarvex
