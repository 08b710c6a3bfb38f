// The program's entry point: `Main` runs the start-up, then the windows' event loop.
#include <QApplication>

#include "ui/app/program.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tarvex");
  // The program ends when the last main window closes (its close handler ends it), not when
  // the last visible window of any kind does.
  QApplication::setQuitOnLastWindowClosed(false);
  if (!tarvex::ui::Main(QCoreApplication::applicationDirPath().toStdString())) return 1;
  return QApplication::exec();
}
