#include "ui/app/splash.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "ui/app/settings_io.h"
#include "ui/app/windows.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"

namespace tarvex::ui {

namespace {

constexpr double kLabelPt = 8.0;  // the designed 9.75-point labels, in the system font
constexpr double kAboutOKTop = 4275;

QLabel* MakeSplashLabel(QWidget* parent, const QString& name, const QString& caption, double pt) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setFont(UiFont(pt, true));
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

bool ReadSplashPicture(QPixmap* picture, QString* problem) {
  *picture = QPixmap();
  const std::string path = ProgramFile(kSplashPictureName);
  std::string bytes;
  std::string error;
  if (!ReadBinaryFile(path, kSplashPictureLimit, &bytes, &error)) {
    if (problem) *problem = QString::fromStdString(ReadProblem(path, error));
    return false;
  }
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // The bytes tell the format.
  QImageReader reader(&buffer);
  const QImage image = reader.read();
  if (image.isNull()) {
    if (problem) *problem = reader.errorString();
    return false;
  }
  *picture = QPixmap::fromImage(image);
  return true;
}

bool LoadSplashPicture(QPixmap* picture) {
  QString problem;
  if (!ReadSplashPicture(picture, &problem)) {
    const QString path = QString::fromStdString(ProgramFile(kSplashPictureName));
    CurrentDialogs().Message(
        nullptr, QString("The splash picture \"%1\" could not be loaded: %2.").arg(path, problem) +
                     kProgramWillClose);
    CurrentDialogs().EndProgram();
    return false;
  }
  return true;
}

SplashBase::SplashBase(const QPixmap& picture) : picture_(picture) {
  // No border, not in the task bar.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(Px(7200), Px(7200));
  Label2 =
      MakeSplashLabel(this, "Label2", "Ver.  " + QString::fromStdString(gs.VersionText), kLabelPt);
  PlaceTw(Label2, 300, 750, 4575, 350);
  LabelTailNumber =
      MakeSplashLabel(this, "LabelTailNumber", QString::fromStdString(gs.TailNumber), kLabelPt);
  SetTextColor(LabelTailNumber, Qt::red);
  PlaceTw(LabelTailNumber, 300, 750 + 300, 4575, 350);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->hide();
}

void SplashBase::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.drawPixmap(0, 0, picture_);
}

FormSplash::FormSplash(const QPixmap& picture) : SplashBase(picture) {
  setObjectName("FormSplash");
  PlaceTw(Picture1, 0, 0, 7200, 7200);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
}

void FormSplash::Timer1_Timer() {
  Timer1->setInterval(gs.SettingsFlag2 != 0 ? 100 : 133);
  secondTick_ = !secondTick_;
  if (secondTick_) return;
  ShowMainWindowFor(gs.ActiveScreen);
  Timer1->stop();
  close();  // unloads the window (deleted on close)
  secondTick_ = !secondTick_;
}

FormSplash2::FormSplash2(const QPixmap& picture) : SplashBase(picture) {
  setObjectName("FormSplash2");
  CommandOK = new QPushButton("OK", this);
  CommandOK->setObjectName("CommandOK");
  // Right of the aircraft, on plain sky: at the designed top of 6000 twips the button would
  // cover the picture's wordmark.
  PlaceTw(CommandOK, 5550, kAboutOKTop, 1035, 435);
  Label1 = MakeSplashLabel(this, "Label1", "Performance Calculator", 10);
  PlaceTw(Label1, 1520, 280, 4575, 450);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
}

void FormSplash2::CommandOK_Click() { close(); }

void FormSplash2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CommandOK_Click();
    return;
  }
  SplashBase::keyPressEvent(event);
}

FormSplash* ShowSplashWindow() {
  QPixmap picture;
  if (!LoadSplashPicture(&picture)) return nullptr;
  auto* splash = new FormSplash(picture);
  splash->show();
  return splash;
}

FormSplash2* ShowAboutWindow() {
  QPixmap picture;
  if (!LoadSplashPicture(&picture)) return nullptr;
  auto* about = new FormSplash2(picture);
  // The About window takes the keyboard at once, with OK focused, so that Enter closes it
  // rather than falling on the main window. Mapping a window does not always give it the
  // focus (a window manager may weigh it against the pilot's last action); an explicit
  // request to activate it is not weighed that way.
  about->CommandOK->setFocus(Qt::OtherFocusReason);
  about->show();
  about->raise();
  about->activateWindow();
  return about;
}

}  // namespace tarvex::ui
