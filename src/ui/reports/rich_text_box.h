// The rich text box of the report and help windows: a text editor that opens and saves rich
// text files (RTF) and plain text files in the Windows-1252 code page, reads its text with
// CR LF line breaks, keeps its paragraph indent when its whole text is replaced, and prints
// its selection or all of it.
#pragma once

#include <QString>
#include <QTextEdit>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/text_file.h"
#include "reports/rich_text.h"

namespace tarvex::ui {

class RichTextBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // The plain text, line breaks as CR LF.
  QString Text() const;
  // Replaces the whole text (CR LF or LF line breaks) with plain text in the box's font,
  // keeping the first paragraph's left indent for every paragraph; other formatting goes.
  void SetText(const QString& text);

  // The most LoadFile takes of a file. A help topic or a report holds a few kilobytes; a rich
  // text file of another program's, pictures and all, a few megabytes.
  static constexpr std::size_t kFileLimit = 16 * kMB;
  enum class LoadResult { Loaded, Unreadable, Damaged };
  // Loads a file, replacing the content: rich text keeps its formatting, any other file is
  // shown as plain text. Unreadable (missing, no access, no regular file, larger than
  // kFileLimit, a read that failed) and Damaged (rich text that cannot be read) leave the
  // content as it was, with the problem in `problem`. Nothing is waited on (a named pipe).
  LoadResult LoadFile(const QString& path, QString* problem);
  // Saves the content as rich text, or as plain text followed by one CR LF; an existing file
  // is replaced only once the new one is complete.
  enum class SaveResult {
    Saved,
    // The new file stands in its place, but could not be made sure on the disk: `error`
    // says so (it may be lost if the computer stops now).
    SavedNotSecured,
    NotSaved,  // nothing of the file changed; `error` says why
  };
  SaveResult SaveFile(const QString& path, bool richText, QString* error) const;
  // Tests write the files through `writer` (WriteTextFileReplacing's form); none puts the
  // program's writer back.
  using FileWriter =
      std::function<bool(const std::string& path, std::string_view text, std::string* error)>;
  static void SetFileWriterForTest(FileWriter writer);

  RichDocument ToRichDocument() const;
  void FromRichDocument(const RichDocument& document);

  // The left indent, in twips, of the paragraphs the selection touches.
  void SetSelIndent(double twips);
  void SetSelection(int start, int length);

  // Prints the selected text when there is a selection, otherwise the whole text, with its
  // formatting, on the printer in use.
  bool SelPrint(QString* error) const;

  // The width, in twips, at which lines wrap whatever the box's width.
  void SetRightMargin(double twips);
};

}  // namespace tarvex::ui
