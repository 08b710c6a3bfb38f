/*
 * Prints through QPrinter in two ways: SystemPrinter on the default printer, PdfFilePrinter into a
 * file. Both set up a high-resolution QPrinter and hand it to the shared PaintWindowImage or
 * PaintDocument, which report failures through the optional error text. CurrentPrinter returns the
 * printer a test installed with SetPrinter, else one static SystemPrinter. The PDF printer also
 * counts its prints and checks afterwards that the file holds something.
 */
#include "ui/platform/printer.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "ui/platform/twips.h"

namespace tarvex::ui {

namespace {

class SystemPrinter final : public Printer {
 public:
  bool PrintWindowImage(QWidget* window, QString* error) override {
    std::unique_ptr<QPrinter> printer = DefaultPrinter(error);
    // Short-circuits: when there is no usable default printer, DefaultPrinter has already filled
    // error and nothing is painted.
    return printer && PaintWindowImage(*printer, window, error);
  }
  bool PrintDocument(const QTextDocument& document, QString* error) override {
    std::unique_ptr<QPrinter> printer = DefaultPrinter(error);
    return printer && PaintDocument(*printer, document, error);
  }

 private:
  static std::unique_ptr<QPrinter> DefaultPrinter(QString* error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
      if (error) *error = "No printer is installed.";
      return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A printer that is listed but that Qt cannot use gives this error instead of a page.
    if (!printer->isValid()) {
      if (error) *error = "The printer \"" + info.printerName() + "\" cannot be used.";
      return nullptr;
    }
    return printer;
  }
};

SystemPrinter& SystemOne() {
  static SystemPrinter printer;
  return printer;
}

Printer* g_current = nullptr;

std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  return printer;
}

bool CheckPdf(const QString& path, QString* error) {
  const QFileInfo written(path);
  // A file that is missing or empty counts as a failure even when painting reported none.
  if (written.exists() && written.size() > 0) return true;
  if (error) *error = "The file \"" + path + "\" could not be written.";
  return false;
}

}  // namespace

Printer& CurrentPrinter() { return g_current ? *g_current : SystemOne(); }

void SetPrinter(Printer* printer) { g_current = printer; }

bool PaintWindowImage(QPrinter& printer, QWidget* window, QString* error) {
  // The client area: below the menu bar, the controls as they are displayed.
  QWidget* client = window;
  // A QMainWindow without a central widget is grabbed whole.
  if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
    client = main->centralWidget();
  const QPixmap image = client->grab();
  QPainter painter;
  if (image.isNull() || !painter.begin(&printer)) {
    if (error) *error = "The printer could not be started.";
    return false;
  }
  // At its size on screen: printer dots per screen pixel; smaller when the page is smaller.
  const QRect page = painter.viewport();
  // For example, a 1200 dpi printer and a 96 dpi screen give a scale of 12.5, so an 800-pixel-wide
  // image takes 10,000 dots, unless the page is narrower or shorter, which lowers the scale to
  // fit.
  double scale = printer.resolution() / ScreenDpi();
  scale = std::min(
      {scale, page.width() / double(image.width()), page.height() / double(image.height())});
  painter.drawPixmap(QRectF(0, 0, image.width() * scale, image.height() * scale), image,
                     QRectF(image.rect()));
  // A printer state of Error after end also counts as a failure, even when end itself succeeded.
  const bool ok = painter.end() && printer.printerState() != QPrinter::Error;
  if (!ok && error) *error = "The printer reported an error.";
  return ok;
}

bool PaintDocument(QPrinter& printer, const QTextDocument& document, QString* error) {
  document.print(&printer);
  if (printer.printerState() == QPrinter::Error) {
    if (error) *error = "The printer reported an error.";
    return false;
  }
  return true;
}

bool PdfFilePrinter::PrintWindowImage(QWidget* window, QString* error) {
  // Counted before printing, so a failed print is counted too.
  ++prints_;
  std::unique_ptr<QPrinter> printer = PdfPrinter(path_);
  return PaintWindowImage(*printer, window, error) && CheckPdf(path_, error);
}

bool PdfFilePrinter::PrintDocument(const QTextDocument& document, QString* error) {
  ++prints_;
  std::unique_ptr<QPrinter> printer = PdfPrinter(path_);
  if (!PaintDocument(*printer, document, error)) return false;
  printer.reset();  // the file is complete once the printer is gone
  return CheckPdf(path_, error);
}

}  // namespace tarvex::ui
