/*
 * A QTextEdit that moves its content to and from files and the printer. LoadFile reads raw bytes
 * and either shows them as Windows-1252 plain text through SetText, or parses RTF into a
 * RichDocument that FromRichDocument turns into blocks and character formats. SaveFile takes the
 * other way through ToRichDocument and FormatRtf, or Text(). Paragraph indents travel as twips in
 * a block-format property beside the pixel margin, so a file's indent survives loading and saving
 * unchanged. Writing goes through a replaceable writer held in a namespace-scope function object,
 * so tests can make writes fail.
 */
#include "ui/reports/rich_text_box.h"

#include <sys/stat.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <string>

#include "app/text_file.h"
#include "ui/platform/printer.h"
#include "ui/platform/twips.h"

namespace tarvex::ui {

namespace {

// Unicode LINE SEPARATOR: FromRichDocument puts it for a break inside a paragraph, so the break
// does not start a new block.
const QChar kLineSeparator(0x2028);

// A paragraph's left indent as the document gives it, in twips: the screen shows it in whole
// pixels, and twips turned into pixels and back are not the twips they were (200 would come
// back as 195).
constexpr int kIndentTwipsProperty = QTextFormat::UserProperty + 1;

// Each indent set in this file goes through here, so the pixel margin and the exact twips always
// agree.
void SetIndent(QTextBlockFormat* format, double twips) {
  format->setLeftMargin(Px(twips));
  format->setProperty(kIndentTwipsProperty, twips);
}

// Blocks that never went through SetIndent, such as typed or pasted ones, get their twips from the
// whole-pixel margin.
double IndentTwips(const QTextBlockFormat& format) {
  if (format.hasProperty(kIndentTwipsProperty)) return format.doubleProperty(kIndentTwipsProperty);
  return Twips(static_cast<int>(format.leftMargin()));
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A text as the rich text model keeps it: line breaks inside a paragraph as "\n".
std::string ModelText(QString text) {
  // A break inside a paragraph becomes "\n", the form FromRichDocument turns back into a line
  // separator.
  text.replace(kLineSeparator, QLatin1Char('\n'));
  text.replace(QChar::Nbsp, QChar(0xA0));
  return text.toStdString();
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(true);
  setTabChangesFocus(false);
}

QString RichTextBox::Text() const {
  QString text = toPlainText();
  // Any line separator is first made "\n", so that every break, inside a paragraph or between
  // paragraphs, becomes exactly one CR LF.
  text.replace(kLineSeparator, QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void RichTextBox::SetText(const QString& text) {
  QTextBlockFormat paragraph;
  // setPlainText throws all block formats away, so the first paragraph's indent is read before it
  // runs.
  SetIndent(&paragraph, IndentTwips(document()->begin().blockFormat()));
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(plain);
  // Merging over the whole document gives every new paragraph that indent while leaving the other
  // block properties as setPlainText made them.
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(paragraph);
}

RichTextBox::LoadResult RichTextBox::LoadFile(const QString& path, QString* problem) {
  const std::string file = path.toStdString();
  std::string bytes;
  std::string error;
  ReadFailure failure = ReadFailure::None;
  // `problem` may be null; every branch tests it before writing the message.
  if (!ReadBinaryFile(file, kFileLimit, &bytes, &error, &failure)) {
    // A file that could not be opened is said so; what else stands at the name, or a read
    // that failed, the reader's message says.
    const bool notOpened = failure == ReadFailure::Missing || failure == ReadFailure::CannotOpen;
    if (problem)
      *problem = notOpened ? "The file \"" + path +
                                 "\" could not be opened: " + Q(ReadProblem(file, error)) + "."
                           : Q(error);
    return LoadResult::Unreadable;
  }
  // Bytes that are not RTF are decoded from Windows-1252 and shown through SetText, which keeps
  // the current indent.
  if (!LooksLikeRtf(bytes)) {
    SetText(Q(Windows1252ToUtf8(bytes)));
    return LoadResult::Loaded;
  }
  RichDocument doc;
  std::string why;
  // The box is only cleared by FromRichDocument after a good parse, so Damaged leaves the old
  // content shown.
  if (!ParseRtf(bytes, &doc, &why)) {
    if (problem) *problem = "The rich text file \"" + path + "\" cannot be read: " + Q(why) + ".";
    return LoadResult::Damaged;
  }
  FromRichDocument(doc);
  return LoadResult::Loaded;
}

namespace {

// Empty unless a test set it; SaveFile then uses WriteTextFileReplacing.
RichTextBox::FileWriter g_writer;

// Which file stands at a path: a file replaced by a new one is another file.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  // A path that stat cannot reach counts as no file at all, so a missing target before and after
  // compares equal.
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino};
}

// Whether the file at `path` holds `bytes` and nothing else; a file larger than they are is
// not read.
bool HoldsBytes(const std::string& path, const std::string& bytes) {
  std::string held;
  // Reading at most bytes.size() keeps a larger file from being read in full; such a file then
  // does not compare equal.
  return ReadBinaryFile(path, bytes.size(), &held, nullptr) && held == bytes;
}

}  // namespace

void RichTextBox::SetFileWriterForTest(FileWriter writer) { g_writer = std::move(writer); }

RichTextBox::SaveResult RichTextBox::SaveFile(const QString& path, bool richText,
                                              QString* error) const {
  // The plain form ends in one more CR LF than Text() gives.
  const std::string content =
      richText ? FormatRtf(ToRichDocument()) : (Text() + QStringLiteral("\r\n")).toStdString();
  const std::string target = path.toStdString();
  // Taken before writing: a failed write counts as saved only if another file stands at the path
  // afterwards.
  const FileIdentity before = IdentityOf(target);
  std::string problem;
  const bool written = g_writer ? g_writer(target, content, &problem)
                                : WriteTextFileReplacing(target, content, &problem);
  if (written) return SaveResult::Saved;
  if (error) *error = Q(problem);
  // A write that failed only after the new file took the old one's place (its folder could
  // not be flushed) has saved the report, not yet for sure: it is not reported as unsaved.
  const FileIdentity after = IdentityOf(target);
  // The file is checked for the content's Windows-1252 bytes; a new file with other bytes, or the
  // old file still in place, gives NotSaved.
  if (after.exists && !(after == before) && HoldsBytes(target, Utf8ToWindows1252(content)))
    return SaveResult::SavedNotSecured;
  return SaveResult::NotSaved;
}

RichDocument RichTextBox::ToRichDocument() const {
  RichDocument doc;
  const QFont boxFont = font();
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    RichParagraph paragraph;
    const QTextBlockFormat bf = block.blockFormat();
    // Rounded, so an indent of 199.6 twips is saved as 200.
    paragraph.leftIndentTwips = static_cast<int>(std::lround(IndentTwips(bf)));
    const Qt::Alignment h = bf.alignment() & Qt::AlignHorizontal_Mask;
    paragraph.align = h == Qt::AlignHCenter   ? RichAlign::Center
                      : h == Qt::AlignRight   ? RichAlign::Right
                      : h == Qt::AlignJustify ? RichAlign::Justify
                                              : RichAlign::Left;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat cf = fragment.charFormat();
      RichRun run;
      run.text = ModelText(fragment.text());
      // A format with no family, size or weight of its own takes the box's font for it.
      const QStringList families = cf.fontFamilies().toStringList();
      run.font = (families.isEmpty() ? boxFont.family() : families.first()).toStdString();
      run.pointSize = cf.fontPointSize() > 0 ? cf.fontPointSize() : boxFont.pointSizeF();
      // Only weights from DemiBold upward are saved as bold.
      run.bold = cf.hasProperty(QTextFormat::FontWeight) ? cf.fontWeight() >= QFont::DemiBold
                                                         : boxFont.bold();
      run.italic = cf.fontItalic();
      run.underline = cf.fontUnderline();
      // A fragment that looks like the run before it is joined to it, so the document holds the
      // fewest runs.
      if (!paragraph.runs.empty() && paragraph.runs.back().SameLook(run))
        paragraph.runs.back().text += run.text;
      else
        paragraph.runs.push_back(std::move(run));
    }
    doc.paragraphs.push_back(std::move(paragraph));
  }
  return doc;
}

void RichTextBox::FromRichDocument(const RichDocument& doc) {
  clear();
  QTextCursor cursor(document());
  bool first = true;
  for (const RichParagraph& p : doc.paragraphs) {
    QTextBlockFormat bf;
    SetIndent(&bf, p.leftIndentTwips);
    bf.setAlignment(p.align == RichAlign::Center    ? Qt::AlignHCenter
                    : p.align == RichAlign::Right   ? Qt::AlignRight
                    : p.align == RichAlign::Justify ? Qt::AlignJustify
                                                    : Qt::AlignLeft);
    // clear() leaves one empty block; the first paragraph takes it, so the text does not open with
    // an empty paragraph.
    if (first)
      cursor.setBlockFormat(bf);
    else
      cursor.insertBlock(bf);
    first = false;
    for (const RichRun& r : p.runs) {
      QTextCharFormat cf;
      cf.setFontFamilies(QStringList{r.font.empty() ? font().family() : Q(r.font)});
      cf.setFontPointSize(r.pointSize);
      cf.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
      cf.setFontItalic(r.italic);
      cf.setFontUnderline(r.underline);
      QString text = Q(r.text);
      // "\n" inside a run keeps the paragraph whole; ModelText turns it back on saving.
      text.replace(QLatin1Char('\n'), kLineSeparator);
      cursor.insertText(text, cf);
    }
  }
  moveCursor(QTextCursor::Start);
}

void RichTextBox::SetSelIndent(double twips) {
  QTextCursor cursor = textCursor();
  QTextBlockFormat bf;
  SetIndent(&bf, twips);
  cursor.mergeBlockFormat(bf);
}

void RichTextBox::SetSelection(int start, int length) {
  QTextCursor cursor(document());
  // characterCount() counts the closing paragraph separator, which a selection may not pass; start
  // and end are clamped into 0 to that count less one.
  const int end = document()->characterCount() - 1;
  cursor.setPosition(std::clamp(start, 0, end));
  cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

bool RichTextBox::SelPrint(QString* error) const {
  const QTextCursor cursor = textCursor();
  // With no selection the whole document is printed as it stands; otherwise the selected fragment
  // goes into a temporary document carrying the box's default font.
  if (!cursor.hasSelection()) return CurrentPrinter().PrintDocument(*document(), error);
  QTextDocument selected;
  selected.setDefaultFont(document()->defaultFont());
  QTextCursor(&selected).insertFragment(cursor.selection());
  return CurrentPrinter().PrintDocument(selected, error);
}

void RichTextBox::SetRightMargin(double twips) {
  // Wrapping at a fixed pixel width makes lines break at the same place whatever the box is sized
  // to.
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setLineWrapColumnOrWidth(Px(twips));
}

}  // namespace tarvex::ui
