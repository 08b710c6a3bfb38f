#include "ui/platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

namespace tarvex::ui {

namespace {

// A message box of the program, which takes the keyboard as soon as it is shown, so that Enter
// or Esc answers it at once, whichever window raised it. Mapping a new window does not always
// give it the focus: a window manager that weighs the new window against the pilot's last
// action (openbox does) may leave the focus with the main window, which the box blocks, until
// the box is clicked. An explicit request to activate the box is not weighed that way.
class ProgramBox final : public QMessageBox {
 public:
  ProgramBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
             QWidget* parent)
      : QMessageBox(icon, title, text, buttons, parent) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    raise();
    activateWindow();
  }
};

class QtDialogs final : public Dialogs {
 public:
  void Message(QWidget* parent, const QString& text) override {
    ProgramBox box(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::Ok, parent);
    // Plain text: a server's reply or a file's line quoted in a message shows as it is, never
    // as a formatted page.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
  using Dialogs::Ask;
  using Dialogs::OpenFileName;
  using Dialogs::SaveFileName;
  bool Ask(QWidget* parent, const QString& text, const QString& title) override {
    ProgramBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }
  QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                       const QString& folder, const QString& name) override {
    const QString filters = QtFilter(filter);
    QString selected = QtNameFilterFor(filters, name);
    return QFileDialog::getOpenFileName(parent, title, QtDialogStart(folder, name), filters,
                                        &selected);
  }
  QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                       const QString& folder, const QString& name) override {
    // The program asks before it replaces a file itself (with Ask), and uses the name as the
    // user gives it, without adding an extension.
    const QString filters = QtFilter(filter);
    QString selected = QtNameFilterFor(filters, name);
    return QFileDialog::getSaveFileName(parent, title, QtDialogStart(folder, name), filters,
                                        &selected, QFileDialog::DontConfirmOverwrite);
  }
  void EndProgram() override {
    SetProgramEnding(true);
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
  }
};

QtDialogs& QtOnes() {
  static QtDialogs dialogs;
  return dialogs;
}

Dialogs* g_current = nullptr;
bool g_ending = false;

}  // namespace

Dialogs& CurrentDialogs() { return g_current ? *g_current : QtOnes(); }

void SetDialogs(Dialogs* dialogs) { g_current = dialogs; }

bool ProgramEnding() { return g_ending; }

void SetProgramEnding(bool ending) { g_ending = ending; }

QString QtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) entries << parts[i];
  return entries.join(QStringLiteral(";;"));
}

QString QtDialogStart(const QString& folder, const QString& name) {
  // A folder that does not exist gives way to the home folder: the dialog would otherwise open
  // in the program's current folder, its own.
  const QString start = folder.isEmpty() || QFileInfo(folder).isDir() ? folder : QDir::homePath();
  if (!name.isEmpty()) return start.isEmpty() ? name : QDir(start).filePath(name);
  if (start.isEmpty() || start.endsWith(QLatin1Char('/'))) return start;
  return start + QLatin1Char('/');
}

QString QtNameFilterFor(const QString& filter, const QString& name) {
  const QStringList entries = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (entries.isEmpty()) return QString();
  const QString file = QFileInfo(name).fileName();
  if (!file.isEmpty()) {
    static const QRegularExpression kPatterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    for (const QString& entry : entries) {
      const QRegularExpressionMatch m = kPatterns.match(entry);
      if (!m.hasMatch()) continue;
      for (const QString& pattern : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
        if (re.match(file).hasMatch()) return entry;
      }
    }
  }
  return entries.first();
}

}  // namespace tarvex::ui
