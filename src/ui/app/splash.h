// The splash window `FormSplash` (opened at start-up; after two timer ticks it shows the
// main window named by `ActiveScreen` and closes) and the About window `FormSplash2` (the
// same picture and texts with an OK button). Both are borderless, 7200 x 7200 twips, with
// the splash picture drawn unscaled from the top-left corner.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstddef>

#include "app/text_file.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace tarvex::ui {

inline constexpr const char* kSplashPictureName = "QuorvelSplash.jpg";
// The most the program takes of the splash picture. The delivered one holds 27 KB; a picture
// of the window's 480 by 480 pixels holds well under 1 MB even unpacked (a bitmap).
inline constexpr std::size_t kSplashPictureLimit = 4 * kMB;

// Reads the splash picture from the program folder into `picture`. A picture that cannot be
// read leaves `picture` null and gives false, with what went wrong, worded to follow the
// file's name, in `problem`. Nothing is waited on (a named pipe at the name).
bool ReadSplashPicture(QPixmap* picture, QString* problem);

// Loads the splash picture from the program folder. On failure reports the file and the
// problem in a message box, ends the program and returns false.
bool LoadSplashPicture(QPixmap* picture);

class SplashBase : public QWidget {
 public:
  explicit SplashBase(const QPixmap& picture);
  QLabel* Label2 = nullptr;
  QLabel* LabelTailNumber = nullptr;
  QLabel* Picture1 = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

class FormSplash : public SplashBase {
 public:
  explicit FormSplash(const QPixmap& picture);
  QTimer* Timer1 = nullptr;
  void Timer1_Timer();

 private:
  bool secondTick_ = false;  // the window-level tick flag
};

class FormSplash2 : public SplashBase {
 public:
  explicit FormSplash2(const QPixmap& picture);
  QPushButton* CommandOK = nullptr;
  QLabel* Label1 = nullptr;
  void CommandOK_Click();

 protected:
  // Esc closes the window as OK does, wherever the focus is in it.
  void keyPressEvent(QKeyEvent* event) override;
};

// Opens the splash window (modeless). Returns nullptr, after the message and the end of the
// program, when the picture cannot be loaded.
FormSplash* ShowSplashWindow();
// Opens the About window (modeless, loaded anew on each show).
FormSplash2* ShowAboutWindow();

}  // namespace tarvex::ui
