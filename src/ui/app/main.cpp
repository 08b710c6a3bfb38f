// The program's entry point: `Main`, the start-up sequence.
#include <QApplication>
#include <QMessageBox>

#include "app/shared_state.h"
#include "app/startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tarvex");

  // Steps 1 to 4: program folder, window position, identification and title suffix.
  tarvex::SetIdentification(QCoreApplication::applicationDirPath().toStdString());
  // Steps 9 to 12: counts, display state and weight limits.
  tarvex::SetCountsAndLimits();

  QMessageBox::information(nullptr, "Tarvex",
                           QString::fromStdString(tarvex::IdentificationText()) +
                               "\n\nThe takeoff and landing windows are not built yet.");
  return 0;
}
