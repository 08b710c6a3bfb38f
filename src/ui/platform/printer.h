// The seam between the windows and the printer: the image of a window printed as one page,
// and rich text printed with its formatting. The system's implementation prints on the
// default printer; a PDF-file printer stands in for it in tests and where a file is wanted.
#pragma once

#include <QString>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tarvex::ui {

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints the window's client area with its controls as displayed, at their size on screen
  // (smaller only when the page is too small), as one page. False with the problem in
  // `error` when nothing could be printed.
  virtual bool PrintWindowImage(QWidget* window, QString* error) = 0;
  // Prints the document with its formatting, on as many pages as it takes.
  virtual bool PrintDocument(const QTextDocument& document, QString* error) = 0;
};

// The printer in use (the system's default printer unless a test installed another).
Printer& CurrentPrinter();
// Installs `printer` (not owned); nullptr puts the system's back.
void SetPrinter(Printer* printer);

// Prints into one PDF file, replaced by each print.
class PdfFilePrinter : public Printer {
 public:
  explicit PdfFilePrinter(QString path) : path_(std::move(path)) {}
  bool PrintWindowImage(QWidget* window, QString* error) override;
  bool PrintDocument(const QTextDocument& document, QString* error) override;
  const QString& path() const { return path_; }
  int prints() const { return prints_; }

 private:
  QString path_;
  int prints_ = 0;
};

// The painting both printers share, on a printer that is set up.
bool PaintWindowImage(QPrinter& printer, QWidget* window, QString* error);
bool PaintDocument(QPrinter& printer, const QTextDocument& document, QString* error);

}  // namespace tarvex::ui
