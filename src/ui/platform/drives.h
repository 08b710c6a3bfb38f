// The seam between the windows and the drives of the machine: whether a drive letter
// exists, the root folder of a drive, and the choice of a folder by the user (for a CD
// reached by no drive letter). The default implementation uses Qt: drive letters exist on
// Windows only; elsewhere the user chooses the CD's folder.
#pragma once

#include <QString>

class QWidget;

namespace tarvex::ui {

class Drives {
 public:
  virtual ~Drives() = default;
  // True when a drive of `letter` exists (with or without a disc in it).
  virtual bool DriveExists(const QString& letter) = 0;
  // The root folder of the drive `letter` ("E:/").
  virtual QString DriveRoot(const QString& letter) = 0;
  // A folder chosen by the user, or an empty text when the user cancels.
  virtual QString ChooseFolder(QWidget* parent, const QString& title) = 0;
};

Drives& CurrentDrives();
// Installs `drives` (not owned); nullptr puts the Qt ones back.
void SetDrives(Drives* drives);

}  // namespace tarvex::ui
