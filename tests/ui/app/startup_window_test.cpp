// Start-up, the splash window and the About window.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "app/settings_file.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "support/strange_entries.h"
#include "ui/app/settings_io.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/twips.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"

namespace tarvex::ui::testing {
namespace {

template <typename T>
T* FindTopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return qobject_cast<T*>(w) ? static_cast<T*>(w) : nullptr;
  return nullptr;
}

QWidget* FindTopLevelWidget(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

using StartUp = WindowTest;

TEST_F(StartUp, TitlesIdentificationAndLimits) {
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(TakeoffWindow().windowTitle(), "Takeoff     Tarvex     -Tarvex-       ");
  EXPECT_EQ(LandingWindow().windowTitle(), "Landing     Tarvex     -Tarvex-       ");
  const QString ident = QString::fromStdString(gs.TailNumber) + ", Tarvex";
  EXPECT_EQ(TakeoffWindow().LabelIdent1->text(), ident);
  EXPECT_EQ(LandingWindow().LabelIdent1->text(), ident);
  EXPECT_EQ(gs.MTOW, 42200);
  EXPECT_EQ(gs.MinTOW, 20000);
  // The landing window loaded while LDInputCount was still 0: its boxes kept their alignment.
  EXPECT_FALSE(LandingWindow().Text1[1]->alignment() & Qt::AlignRight);
  EXPECT_TRUE(dialogs_.messages.isEmpty());
}

struct ScreenCase {
  const char* name;
  const char* activeScreen;
  const char* shown;  // the window the second tick shows: "Takeoff", "Landing" or "WB"
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class SplashOpens : public WindowTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SplashOpens, TheWindowActiveScreenNames) {
  SettingsFields f;
  std::string error;
  ASSERT_TRUE(ReadSettingsFields(FolderFile(kSettingsFileName), &f, &error)) << error;
  f.ActiveScreen = GetParam().activeScreen;
  ASSERT_TRUE(WriteSettingsFields(FolderFile(kSettingsFileName), f, &error)) << error;
  ASSERT_TRUE(StartProgram());
  auto* splash = FindTopLevelWidget("FormSplash");
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(TakeoffWindowVisible());
  EXPECT_FALSE(LandingWindowVisible());
  ASSERT_TRUE(WaitForMainWindow());
  const std::string shown = GetParam().shown;
  EXPECT_EQ(TakeoffWindowVisible(), shown == "Takeoff");
  EXPECT_EQ(LandingWindowVisible(), shown == "Landing");
  EXPECT_EQ(WeightBalanceWindowVisible(), shown == "WB");
  EXPECT_EQ(gs.ActiveScreen, GetParam().activeScreen);
  EXPECT_EQ(FindTopLevelWidget("FormSplash"), nullptr);  // unloaded
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SplashOpens,
    ::testing::Values(ScreenCase{"Takeoff", "Takeoff", "Takeoff"},
                      ScreenCase{"Landing", "Landing", "Landing"},
                      // Any text but "Takeoff" and "Landing" opens the weight-and-balance window.
                      ScreenCase{"WeightAndBalance", "WB", "WB"},
                      ScreenCase{"LetterCaseDiffers", "takeoff", "WB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, SplashLabelsAndTickIntervals) {
  ASSERT_TRUE(StartProgram());
  auto* splash = dynamic_cast<FormSplash*>(FindTopLevelWidget("FormSplash"));
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->Label2->text(), "Ver.  1.0.0");
  EXPECT_EQ(splash->LabelTailNumber->text(), QString::fromStdString(gs.TailNumber));
  EXPECT_EQ(splash->width(), Px(7200));
  EXPECT_EQ(splash->Timer1->interval(), 200);
  gs.SettingsFlag2 = kTrue;
  splash->Timer1_Timer();
  EXPECT_EQ(splash->Timer1->interval(), 100);
  gs.SettingsFlag2 = kFalse;
  splash->Timer1_Timer();  // the second tick shows the main window and closes the splash
  EXPECT_EQ(splash->Timer1->interval(), 133);
  EXPECT_TRUE(TakeoffWindowVisible());
}

TEST_F(StartUp, MissingSettingsFileIsNamedAndEndsTheProgram) {
  std::filesystem::remove(FolderFile(kSettingsFileName));
  EXPECT_FALSE(StartProgram());
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains(QString::fromStdString(FolderFile(kSettingsFileName))));
  EXPECT_TRUE(dialogs_.messages[0].contains("missing"));
  EXPECT_EQ(dialogs_.ends, 1);
}

TEST_F(StartUp, DamagedSettingsFileIsNamedAndEndsTheProgram) {
  std::ofstream(FolderFile(kSettingsFileName), std::ios::binary) << "#TRUE#\r\n#FALSE#\r\nzero\r\n";
  EXPECT_FALSE(StartProgram());
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("line 3 should hold a number"))
      << dialogs_.messages[0].toStdString();
  EXPECT_EQ(dialogs_.ends, 1);
}

// A start with the parameter's strange entry (a folder, a named pipe, a device, an over-size
// file) at one of the files the start-up reads: it must fail without waiting on the pipe.
class StrangeStartFile : public WindowTest,
                         public ::testing::WithParamInterface<tarvex::testing::StrangeEntry> {
 protected:
  // The entry at the program folder's file `name` (over-size: beyond `limit`); its path.
  std::string StartWithStrangeEntry(const char* name, std::size_t limit) {
    const std::string path = FolderFile(name);
    std::filesystem::remove(path);
    tarvex::testing::MakeStrangeEntry(path, GetParam().kind, limit);
    std::optional<tarvex::testing::PipeWatch> watch;
    if (GetParam().kind == tarvex::testing::EntryKind::NamedPipe) watch.emplace(path);
    EXPECT_FALSE(StartProgram());
    if (watch) {
      EXPECT_FALSE(watch->ReaderWaited()) << "the start-up waited on the pipe";
    }
    return path;
  }
};

// A settings file that stands but cannot be read is taken as a missing one: named, and the
// program ends, without waiting on a pipe, reading a device or throwing.
class StrangeSettingsFile : public StrangeStartFile {};

TEST_P(StrangeSettingsFile, IsNamedAndEndsTheProgram) {
  const std::string path = StartWithStrangeEntry(kSettingsFileName, kSettingsFileLimit);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].startsWith(QString::fromStdString("The file \"" + path + "\" ")))
      << dialogs_.messages[0].toStdString();
  EXPECT_TRUE(dialogs_.messages[0].contains(GetParam().inMessage))
      << dialogs_.messages[0].toStdString();
  EXPECT_EQ(dialogs_.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Entries, StrangeSettingsFile,
                         ::testing::ValuesIn(tarvex::testing::kStrangeEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// The deployment settings file likewise: named, and the start goes on with the defaults.
TEST_F(StartUp, ADeploymentSettingsFileThatCannotBeReadIsNamedAndTheStartGoesOn) {
  const std::string path = FolderFile(kDeploymentSettingsFileName);
  tarvex::testing::MakeStrangeEntry(path, tarvex::testing::EntryKind::NamedPipe, 0);
  tarvex::testing::PipeWatch watch(path);
  EXPECT_TRUE(StartProgram());
  EXPECT_FALSE(watch.ReaderWaited()) << "the start-up waited on the pipe";
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(dialogs_.messages[0].toStdString(),
            "The file \"" + path + "\" cannot be read: it is a named pipe, not a file.");
  EXPECT_EQ(dialogs_.ends, 0);
  EXPECT_EQ(adb.DataCodeOffset, kDefaultDataCodeOffset);
}

TEST_F(StartUp, MissingSplashPictureIsNamedAndEndsTheProgram) {
  std::filesystem::remove(FolderFile(kSplashPictureName));
  EXPECT_FALSE(StartProgram());
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains(kSplashPictureName));
  EXPECT_EQ(dialogs_.ends, 1);
}

// A splash picture that stands but is no picture file the program takes is named, with what
// stands there, and the program ends, without waiting on a pipe or reading a device.
class StrangeSplashPicture : public StrangeStartFile {};

TEST_P(StrangeSplashPicture, IsNamedAndEndsTheProgram) {
  const std::string path = StartWithStrangeEntry(kSplashPictureName, kSplashPictureLimit);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  const std::string message = dialogs_.messages[0].toStdString();
  EXPECT_EQ(message.rfind("The splash picture \"" + path + "\" could not be loaded: it ", 0), 0u)
      << message;
  EXPECT_NE(message.find(GetParam().inMessage), std::string::npos) << message;
  EXPECT_TRUE(message.ends_with(".") && !message.ends_with("..")) << message;
  EXPECT_EQ(dialogs_.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Entries, StrangeSplashPicture,
                         ::testing::ValuesIn(tarvex::testing::kStrangeEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that is no picture is named with the picture reader's own words.
TEST_F(StartUp, ADamagedSplashPictureIsNamedAndEndsTheProgram) {
  const std::string path = FolderFile(kSplashPictureName);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "no picture";
  EXPECT_FALSE(StartProgram());
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(dialogs_.messages[0].toStdString(),
            "The splash picture \"" + path +
                "\" could not be loaded: Unsupported image format.\n\nThe program will close.");
  EXPECT_EQ(dialogs_.ends, 1);
}

// A start that ends the program says so: its message keeps the text that names the problem as
// its first line, then says that the program will close. Before, the program was simply gone.
struct EndingStartCase {
  const char* name;
  const char* file;
  const char* content;    // the file's bytes; nullptr: the file removed
  const char* firstLine;  // "%1" stands for the file's path; nullptr: the settings reader's
  friend void PrintTo(const EndingStartCase& c, std::ostream* os) { *os << c.name; }
};

class EndingStart : public WindowTest, public ::testing::WithParamInterface<EndingStartCase> {};

TEST_P(EndingStart, SaysTheProgramWillClose) {
  const EndingStartCase& c = GetParam();
  const std::string path = FolderFile(c.file);
  std::filesystem::remove(path);
  if (c.content) std::ofstream(path, std::ios::binary) << c.content;
  if (std::string(c.name).ends_with("AFolder")) std::filesystem::create_directory(path);
  EXPECT_FALSE(StartProgram());
  EXPECT_EQ(dialogs_.ends, 1);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  QString firstLine;
  if (c.firstLine) {
    firstLine = QString(c.firstLine).arg(QString::fromStdString(path));
  } else {
    SettingsFields fields;
    std::string error;
    ASSERT_FALSE(ReadSettingsFields(path, &fields, &error));
    firstLine = QString::fromStdString(error);
  }
  EXPECT_EQ(dialogs_.messages[0], firstLine + "\n\nThe program will close.");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndingStart,
    ::testing::Values(
        EndingStartCase{"SettingsFileMissing", kSettingsFileName, nullptr,
                        "The file \"%1\" is missing."},
        EndingStartCase{"SettingsFileDamaged", kSettingsFileName, "#TRUE#\r\n#FALSE#\r\nzero\r\n",
                        nullptr},
        EndingStartCase{"SettingsFileAFolder", kSettingsFileName, nullptr,
                        "The file \"%1\" cannot be read: it is a folder."},
        EndingStartCase{"SplashPictureMissing", kSplashPictureName, nullptr,
                        "The splash picture \"%1\" could not be loaded: No such file or "
                        "directory."},
        EndingStartCase{"SplashPictureDamaged", kSplashPictureName, "no picture",
                        "The splash picture \"%1\" could not be loaded: Unsupported image "
                        "format."}),
    [](const auto& info) { return std::string(info.param.name); });

// The About window shows the splash picture too: one that can no longer be read ends the
// program after a message that says so.
TEST_F(StartUp, AboutWindowWithoutItsPictureSaysTheProgramWillClose) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  std::filesystem::remove(FolderFile(kSplashPictureName));
  TakeoffWindow().mnuHelpAbout->trigger();
  EXPECT_EQ(dialogs_.ends, 1);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].startsWith("The splash picture \""));
  EXPECT_TRUE(dialogs_.messages[0].endsWith("\n\nThe program will close."));
}

TEST_F(StartUp, AboutWindowShowsTheTextsAndClosesOnOK) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  TakeoffWindow().mnuHelpAbout->trigger();
  auto* about = dynamic_cast<FormSplash2*>(FindTopLevelWidget("FormSplash2"));
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->Label2->text(), "Ver.  1.0.0");
  EXPECT_EQ(about->LabelTailNumber->text(), QString::fromStdString(gs.TailNumber));
  about->CommandOK->click();
  Settle();
  EXPECT_EQ(FindTopLevelWidget("FormSplash2"), nullptr);
}

// The About window takes the keyboard as it opens, with OK focused: Enter closes it rather than
// going to the main window, without a click on the window first.
TEST_F(StartUp, AboutWindowTakesTheKeyboardAndEnterClosesIt) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  Form1T& takeoff = TakeoffWindow();
  QApplication::setActiveWindow(&takeoff);
  takeoff.Text1[1]->setFocus();
  Settle();
  takeoff.mnuHelpAbout->trigger();
  auto* about = dynamic_cast<FormSplash2*>(FindTopLevelWidget("FormSplash2"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->focusWidget(), about->CommandOK);  // as it is shown, before any event
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return about->CommandOK->hasFocus(); }, 5000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(FindTopLevelWidget("FormSplash2"), nullptr);
}

// Esc closes the About window as OK does, with the focus on OK or on nothing in the window; the
// main window below is left as it was.
TEST_F(StartUp, AboutWindowClosesOnEscAsOnOK) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  Form1T& takeoff = TakeoffWindow();
  takeoff.Text1[1]->setText("4321");
  for (const bool onOK : {true, false}) {
    SCOPED_TRACE(onOK ? "Esc on OK" : "Esc with no control focused");
    takeoff.mnuHelpAbout->trigger();
    auto* about = dynamic_cast<FormSplash2*>(FindTopLevelWidget("FormSplash2"));
    ASSERT_NE(about, nullptr);
    QApplication::setActiveWindow(about);
    QWidget* at = about->CommandOK;
    if (!onOK) {
      about->CommandOK->clearFocus();
      at = about;
    }
    QTest::keyClick(at, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(FindTopLevelWidget("FormSplash2"), nullptr);
    EXPECT_TRUE(takeoff.isVisible());
    EXPECT_EQ(takeoff.Text1[1]->text(), "4321");
  }
}

TEST_F(StartUp, ClosingTheLastMainWindowWritesTheSettingsAndEnds) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  TakeoffWindow().mnuHelpAbout->trigger();  // an open About window does not keep it running
  TakeoffWindow().Text1[1]->setText("4321");
  TakeoffWindow().close();
  EXPECT_EQ(dialogs_.ends, 1);
  SettingsFields f;
  std::string error;
  ASSERT_TRUE(ReadSettingsFields(FolderFile(kSettingsFileName), &f, &error)) << error;
  EXPECT_EQ(f.TOText[1], "4321");
  EXPECT_EQ(f.DataReady, 1);
}

TEST_F(StartUp, WindowPlacesBeyondSixteenBitsAreHeldNotWrapped) {
  EXPECT_EQ(StoredTwips(100000), 32767);
  EXPECT_EQ(StoredTwips(-100000), -32768);
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  Form1T& takeoff = TakeoffWindow();
  takeoff.move(5000, 40);  // 75000 twips: a window on a far monitor
  takeoff.mnuLanding->trigger();
  EXPECT_EQ(gs.MainFormLeft, 32767);
  EXPECT_GE(gs.MainFormTop, 0);
  // A window loaded at that place lands on a screen.
  MoveWindowTw(&takeoff, gs.MainFormTop, gs.MainFormLeft);
  EXPECT_LT(takeoff.x(), 5000);
  // A place whose title bar would lie off the screen, though its corner is on it, is taken
  // back to the screen's corner; a place with the title bar on the screen is kept.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    QPoint place;
    bool kept;
  } places[] = {{QPoint(screen.right() - 10, 100), false},
                {QPoint(100, screen.bottom() - 5), false},
                {QPoint(screen.right() - Px(1440) - 10, 100), true},
                {QPoint(0, 0), true}};
  for (const auto& p : places) {
    MoveWindowTw(&takeoff, StoredTwips(p.place.y()), StoredTwips(p.place.x()));
    EXPECT_EQ(takeoff.pos(), p.kept ? takeoff.pos() : screen.topLeft())
        << p.place.x() << "," << p.place.y();
    if (p.kept) {
      EXPECT_LE((takeoff.pos() - p.place).manhattanLength(), 2)
          << p.place.x() << "," << p.place.y();
    }
  }
}

}  // namespace
}  // namespace tarvex::ui::testing
