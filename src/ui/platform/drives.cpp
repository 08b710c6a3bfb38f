/*
 * Supplies the Qt implementation of the drive seam and keeps the one in use: CurrentDrives returns
 * the Drives a test installed with SetDrives, else one static QtDrives.
 */
#include "ui/platform/drives.h"

#include <QDir>
#include <QFileDialog>
#include <QStorageInfo>

namespace tarvex::ui {

namespace {

class QtDrives final : public Drives {
 public:
  bool DriveExists(const QString& letter) override {
#ifdef Q_OS_WIN
    // A drive root such as "E:/" matches the letter "e"; on other systems no drive letter ever
    // exists.
    for (const QFileInfo& drive : QDir::drives())
      if (drive.absolutePath().startsWith(letter.toUpper() + QLatin1Char(':'))) return true;
    return false;
#else
    Q_UNUSED(letter);
    return false;
#endif
  }
  QString DriveRoot(const QString& letter) override {
    return letter.toUpper() + QStringLiteral(":/");
  }
  QString ChooseFolder(QWidget* parent, const QString& title) override {
    return QFileDialog::getExistingDirectory(parent, title);
  }
};

QtDrives& QtOnes() {
  static QtDrives drives;
  return drives;
}

Drives* g_current = nullptr;

}  // namespace

Drives& CurrentDrives() { return g_current ? *g_current : QtOnes(); }

void SetDrives(Drives* drives) { g_current = drives; }

}  // namespace tarvex::ui
