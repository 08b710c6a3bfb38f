// Rich text files (RTF), as the report window saves and opens them and as the help topics are
// written: paragraphs with a left indent and alignment, runs of text in a font and size, bold,
// italic or underlined, line breaks and tabs, and the Windows-1252 characters (others as
// Unicode escapes, those beyond 16 bits as surrogate pairs). The reader skips what it does not
// show (pictures with their binary data, style sheets, document information), reads a broken
// Unicode escape as U+FFFD, and refuses a damaged file with a message instead of guessing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

struct RichRun {
  std::string text;       // UTF-8; "\n" a line break inside the paragraph, "\t" a tab
  std::string font;       // font name; empty for the document's first font
  double pointSize = 12;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool SameLook(const RichRun& o) const {
    return font == o.font && pointSize == o.pointSize && bold == o.bold && italic == o.italic &&
           underline == o.underline;
  }
  bool operator==(const RichRun&) const = default;
};

enum class RichAlign { Left, Center, Right, Justify };

struct RichParagraph {
  std::vector<RichRun> runs;
  int leftIndentTwips = 0;
  RichAlign align = RichAlign::Left;
  bool operator==(const RichParagraph&) const = default;
};

struct RichDocument {
  std::vector<RichParagraph> paragraphs;
  bool operator==(const RichDocument&) const = default;
};

// True when the bytes begin (after blanks and line ends) as a rich text file: "{\rtf".
bool LooksLikeRtf(std::string_view bytes);

// Reads a rich text file. A file that does not begin as rich text, a group closed that was
// never opened, groups nested deeper than any real file nests them, a file that ends inside
// a group, a cut-off character code or cut-off binary data fail with the problem in `problem`.
// A font name is kept up to 255 bytes.
bool ParseRtf(std::string_view bytes, RichDocument* document, std::string* problem);

// Writes a document as a rich text file in the Windows-1252 code page; ParseRtf reads it
// back to the same document, every font name included.
std::string FormatRtf(const RichDocument& document);

// The document's text: paragraphs joined by CR LF, line breaks inside a paragraph as CR LF.
std::string PlainText(const RichDocument& document);

}  // namespace tarvex
