// The settings file with the windows: write, read back, and the switches between the
// takeoff and landing windows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/settings_file.h"
#include "app/shared_state.h"
#include "app/text_file.h"
#include "support/failing_writes.h"
#include "support/settings_record.h"
#include "support/strange_entries.h"
#include "ui/app/settings_io.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
#include "ui/platform/twips.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui::testing {
namespace {

class SettingsWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());
    to = &TakeoffWindow();
    ld = &LandingWindow();
  }
  std::vector<std::string> FileLines() {
    std::ifstream in(FolderFile(kSettingsFileName), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return SplitLines(bytes);
  }
  Form1T* to = nullptr;
  Form1L* ld = nullptr;
};

TEST_F(SettingsWindows, WriteThenReadRestoresEveryControl) {
  for (int i = 1; i <= 13; ++i) to->Text1[i]->setText(QString("t%1").arg(i));
  to->TextInfo[1]->setText("Home Field, \u00B0Town");
  to->CommandSid->click();
  to->mnuOptionsSIDftnm->trigger();
  to->OptionFlaps2->setChecked(true);
  to->OptionEAI2->click();
  to->OptionTR2->setChecked(true);
  to->OptionAPR2->setChecked(true);
  to->OptionASK2->setChecked(true);
  to->CheckWeight[1]->setChecked(false);
  to->CheckWeight_Click();
  to->SetCombo1Index(4);
  to->SetComboBankIndex(2);
  for (int i = 1; i <= 9; ++i) ld->Text1[i]->setText(QString("l%1").arg(i));
  ld->TextInfo[1]->setText("Landing Field");
  ld->SetComboVrefIndex(2);
  ld->SetCombo1Index(5);
  ld->TextDepth1->setText("0.25");
  ld->OptionEAI2->click();
  ld->OptionTR2->click();
  ASSERT_TRUE(WriteSettingsFile());
  ASSERT_EQ(FileLines().size(), static_cast<std::size_t>(kSettingsLineCount));

  to->CommandClear1->click();
  to->CommandObs->click();
  to->mnuOptionsSIDperc->trigger();
  to->CheckWeight[1]->setChecked(true);
  to->SetComboBankIndex(0);
  ld->CommandClear1->click();
  ld->SetComboVrefIndex(0);
  ld->SetCombo1Index(0);
  ld->OptionTR1->click();
  ASSERT_TRUE(ReadSettingsFile());

  for (int i = 1; i <= 13; ++i) EXPECT_EQ(to->Text1[i]->text(), QString("t%1").arg(i));
  EXPECT_EQ(to->TextInfo[1]->text(), "Home Field, \u00B0Town");
  EXPECT_EQ(gs.ObstacleSIDMode, 1);
  EXPECT_EQ(to->Label1[9]->text(), "Reqired SID Gradient (ft/Nm)");
  EXPECT_TRUE(to->mnuOptionsSIDftnm->isChecked());
  EXPECT_TRUE(to->OptionFlaps2->isChecked());
  EXPECT_TRUE(to->OptionEAI2->isChecked());
  EXPECT_EQ(gs.AntiIce, 1);
  EXPECT_TRUE(to->OptionTR2->isChecked());
  EXPECT_TRUE(to->OptionAPR2->isChecked());
  EXPECT_TRUE(to->OptionASK2->isChecked());
  EXPECT_FALSE(to->CheckWeight[1]->isChecked());
  EXPECT_EQ(to->Combo1->currentIndex(), 4);
  EXPECT_TRUE(to->FrameTR->isVisibleTo(to));
  EXPECT_EQ(to->ComboBank->currentIndex(), 2);
  EXPECT_EQ(gs.TurnBankAngle, 10);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(ld->Text1[i]->text(), QString("l%1").arg(i));
  EXPECT_EQ(ld->TextInfo[1]->text(), "Landing Field");
  EXPECT_EQ(ld->ComboVref->currentIndex(), 2);
  EXPECT_EQ(gs.VrefIncrement, 10);
  EXPECT_EQ(ld->Combo1->currentIndex(), 5);
  EXPECT_TRUE(ld->TextDepth1->isEnabled());
  EXPECT_EQ(ld->TextDepth1->text(), "0.25");
  EXPECT_TRUE(ld->OptionEAI2->isChecked());
  EXPECT_TRUE(ld->OptionTR2->isChecked());
  EXPECT_EQ(gs.LDwithTR, 0);
}

// Every value of the file (from its table of lines, so a value added to the file is taken in
// here too) put into the windows and the shared state comes back out of them for the next write.
TEST_F(SettingsWindows, EveryValueAppliedIsCollectedAgain) {
  SettingsFields set = tarvex::testing::EveryValueSet();
  // Values the windows hold only as an item of a list, or as a tick.
  set.UseProposedWeight = 1;
  set.VrefIncrement = 20;
  set.TurnBankAngle = 15;
  ApplySettings(set);
  const SettingsFields back = CollectSettings();
  // The program's own: a write is what makes DataReady 1; night colours are not restored.
  set.DataReady = 1;
  set.NightViewFlag = gs.NightViewFlag;
  for (const SettingsLine& line : kSettingsLines)
    EXPECT_EQ(tarvex::testing::ValueOn(back, line), tarvex::testing::ValueOn(set, line))
        << "line " << line.line;
  EXPECT_EQ(back, set);
}

TEST_F(SettingsWindows, ObstacleModeKeepsItsCaptionAndNoFlapsIsAnEmptyLine) {
  to->CommandObs->click();
  to->mnuOptionsSIDperc->trigger();
  ClearOptions({to->OptionFlaps1, to->OptionFlaps2});
  ASSERT_TRUE(WriteSettingsFile());
  EXPECT_EQ(FileLines()[28], "");
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(to->Label1[9]->text(), "Obstacle True Height (ft)");
  EXPECT_FALSE(to->OptionFlaps1->isChecked());
  EXPECT_FALSE(to->OptionFlaps2->isChecked());
  // A Go without a flap setting lists it instead of computing with flaps 0.
  const char* texts[14] = {"",   "500", "90",   "8000",  "0", "29.92", "15",
                           "90", "0",   "1000", "20000", "",  "",      "35000"};
  for (int i = 1; i <= 13; ++i) to->Text1[i]->setText(texts[i]);
  to->CommandGo1->click();
  EXPECT_EQ(to->TextOutputA->toPlainText(), "Please check the following:\nFlaps\n");
}

TEST_F(SettingsWindows, IceInTheFileCutsTheDepthRow) {
  ld->SetCombo1Index(6);
  ASSERT_TRUE(WriteSettingsFile());
  ld->SetCombo1Index(0);
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_FALSE(ld->TextDepth1->isEnabled());
  EXPECT_EQ(ld->FrameACconfig->height(), Px(1650));
}

TEST_F(SettingsWindows, NightColoursAreWrittenNotRestoredAndDataReadyBecomesOne) {
  EXPECT_EQ(gs.DataReady, 0);  // the delivered file
  gs.NightViewFlag = kTrue;
  ASSERT_TRUE(WriteSettingsFile());
  EXPECT_EQ(FileLines()[4], "#TRUE#");
  EXPECT_EQ(FileLines()[2], "1");
  gs.NightViewFlag = 0;
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(gs.NightViewFlag, 0);
  EXPECT_EQ(gs.DataReady, 1);
}

TEST_F(SettingsWindows, TakeoffToLandingAndBackKeepsEveryInputAndResult) {
  for (int i = 1; i <= 13; ++i) to->Text1[i]->setText(QString::number(i));
  to->TextOutputA->setPlainText("result A");
  to->TextOutputB->setPlainText("result B");
  ld->SetComboVrefIndex(2);
  to->mnuLanding->trigger();
  EXPECT_TRUE(ld->isVisible());
  EXPECT_FALSE(to->isVisible());
  EXPECT_EQ(gs.ActiveScreen, "Landing");
  ld->Text1[9]->setText("35000");
  ld->mnuTakeoff->trigger();
  EXPECT_TRUE(to->isVisible());
  EXPECT_FALSE(ld->isVisible());
  EXPECT_EQ(gs.ActiveScreen, "Takeoff");
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(to->Text1[i]->text(), QString::number(i));
  EXPECT_EQ(to->TextOutputA->toPlainText(), "result A");
  EXPECT_EQ(to->TextOutputB->toPlainText(), "result B");
  EXPECT_EQ(ld->Text1[9]->text(), "35000");
  EXPECT_EQ(ld->ComboVref->currentIndex(), 2);
  EXPECT_EQ(FileLines()[3], "\"Landing\"");  // written while the landing window was in use
}

TEST_F(SettingsWindows, ExitWritesTheFileAndEnds) {
  to->Text1[1]->setText("1234");
  to->mnuFileExit->trigger();
  EXPECT_EQ(dialogs_.ends, 1);
  EXPECT_EQ(FileLines()[10], "\"1234\"");
}

// Every switch, also to weight and balance (which unloads the window left), carries what was
// typed: the window comes back with it, not with the values of the last write.
TEST_F(SettingsWindows, WeightAndBalanceAndBackKeepsWhatWasTyped) {
  to->Text1[3]->setText("7000");
  to->Text1[13]->setText("38000");
  to->mnuWB->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(WeightBalanceWindowVisible());
  LoadedWeightBalanceWindow()->mnuTakeoff->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  to = &TakeoffWindow();
  ASSERT_TRUE(to->isVisible());
  EXPECT_EQ(to->Text1[3]->text(), "7000");
  EXPECT_EQ(to->Text1[13]->text(), "38000");

  to->mnuLanding->trigger();
  ld = &LandingWindow();
  ld->Text1[3]->setText("6500");
  ld->SetCombo1Index(3);
  ld->TextDepth1->setText("0.3");
  ld->mnuWB->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(WeightBalanceWindowVisible());
  LoadedWeightBalanceWindow()->mnuLanding->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ld = &LandingWindow();
  ASSERT_TRUE(ld->isVisible());
  EXPECT_EQ(ld->Text1[3]->text(), "6500");
  EXPECT_EQ(ld->Combo1->currentIndex(), 3);
  EXPECT_EQ(ld->TextDepth1->text(), "0.3");
  EXPECT_EQ(TakeoffWindow().Text1[3]->text(), "7000");
  EXPECT_EQ(dialogs_.ends, 0);
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
}

// Two marks a visit to weight and balance leaves, kept as the windows are meant to behave: the
// landing window loaded again right-aligns its number boxes (at start-up it was loaded before
// the box count was set, and its boxes kept their alignment), and the takeoff window loaded
// again is held at least at the 10000 x 10000 twips the weight-and-balance layout set.
TEST_F(SettingsWindows, AfterWeightAndBalanceLandingBoxesRightAlignedAndTakeoffAtTheLayoutMinimum) {
  EXPECT_FALSE(ld->Text1[1]->alignment() & Qt::AlignRight);
  EXPECT_LT(to->width(), Px(10000));
  to->mnuLanding->trigger();
  ld = &LandingWindow();
  ld->mnuWB->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(WeightBalanceWindowVisible());
  LoadedWeightBalanceWindow()->mnuLanding->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ld = &LandingWindow();
  ASSERT_TRUE(ld->isVisible());
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(ld->Text1[i]->alignment() & Qt::AlignRight) << i;

  ld->mnuTakeoff->trigger();
  to = &TakeoffWindow();
  to->mnuWB->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(WeightBalanceWindowVisible());
  LoadedWeightBalanceWindow()->mnuTakeoff->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  to = &TakeoffWindow();
  ASSERT_TRUE(to->isVisible());
  EXPECT_GE(to->width(), Px(10000));
  EXPECT_GE(to->height(), Px(10000));
}

// A window's place is its frame's: stored and restored the same, so round trips through
// every switch leave each window where the pilot put it, its title bar on the screen.
TEST_F(SettingsWindows, RoundTripsLeaveEachWindowWherePut) {
  // The platform shows and places a window in its own time: each look waits until the window
  // looked at is shown on the screen (exposed), with the events that placed it handled.
  const auto shown = [](QWidget* w) {
    const bool exposed = QTest::qWaitForWindowExposed(w);
    QCoreApplication::processEvents();
    return exposed;
  };
  ASSERT_TRUE(shown(to));
  EXPECT_GE(to->frameGeometry().top(), 0);
  EXPECT_GE(to->frameGeometry().left(), 0);
  const QPoint put(Px(3000), Px(2250));
  to->move(put);
  ASSERT_TRUE(QTest::qWaitFor([&] { return to->pos() == put; }, 5000));
  for (int trip = 0; trip < 3; ++trip) {
    to->mnuWB->trigger();
    ASSERT_TRUE(WeightBalanceWindowVisible());
    ASSERT_TRUE(shown(LoadedWeightBalanceWindow()));
    EXPECT_EQ(LoadedWeightBalanceWindow()->pos(), put) << trip;
    LoadedWeightBalanceWindow()->mnuTakeoff->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    to = &TakeoffWindow();
    ASSERT_TRUE(shown(to));
    EXPECT_EQ(to->pos(), put) << trip;
    EXPECT_EQ(to->frameGeometry().topLeft(), put) << trip;
    to->mnuLanding->trigger();
    ld = &LandingWindow();
    ASSERT_TRUE(shown(ld));
    const QPoint landingPlace = ld->pos();
    ld->mnuTakeoff->trigger();
    ASSERT_TRUE(shown(to));
    EXPECT_EQ(to->pos(), put) << trip;
    to->mnuLanding->trigger();
    ASSERT_TRUE(shown(ld));
    EXPECT_EQ(ld->pos(), landingPlace) << trip;
    ld->mnuTakeoff->trigger();
    ASSERT_TRUE(shown(to));
  }
}

struct FailedSwitchCase {
  const char* name;
  bool fromTakeoff;
  bool toWeightAndBalance;
  friend void PrintTo(const FailedSwitchCase& c, std::ostream* os) { *os << c.name; }
};

class FailedSwitch : public SettingsWindows,
                     public ::testing::WithParamInterface<FailedSwitchCase> {};

// A settings file that cannot be written stops the switch: the message names the file and
// why, the program goes on in the same window with every input, and the old file stays whole.
TEST_P(FailedSwitch, KeepsTheWindowAndItsInputs) {
  const FailedSwitchCase& c = GetParam();
  if (!c.fromTakeoff) {
    to->mnuLanding->trigger();
    ASSERT_TRUE(ld->isVisible());
  }
  QMainWindow* from = c.fromTakeoff ? static_cast<QMainWindow*>(to) : static_cast<QMainWindow*>(ld);
  QLineEdit* box = c.fromTakeoff ? to->Text1[3] : ld->Text1[3];
  box->setText("7123");
  const std::vector<std::string> before = FileLines();
  const std::string activeScreen = gs.ActiveScreen;
  {
    ::tarvex::testing::FailingFileWrites diskFull;
    if (c.fromTakeoff) {
      (c.toWeightAndBalance ? to->mnuWB : to->mnuLanding)->trigger();
    } else {
      (c.toWeightAndBalance ? ld->mnuWB : ld->mnuTakeoff)->trigger();
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains(QString::fromStdString(FolderFile(kSettingsFileName))))
      << dialogs_.messages[0].toStdString();
  EXPECT_TRUE(dialogs_.messages[0].contains("could not be written"))
      << dialogs_.messages[0].toStdString();
  EXPECT_TRUE(dialogs_.messages[0].contains("stays open with its inputs"));
  EXPECT_EQ(dialogs_.ends, 0);
  EXPECT_FALSE(ProgramEnding());
  ASSERT_EQ(c.fromTakeoff ? static_cast<QMainWindow*>(LoadedTakeoffWindow())
                          : static_cast<QMainWindow*>(LoadedLandingWindow()),
            from);  // not unloaded
  EXPECT_TRUE(from->isVisible());
  EXPECT_EQ(box->text(), "7123");
  EXPECT_FALSE(WeightBalanceWindowVisible());
  EXPECT_EQ(c.fromTakeoff ? LandingWindowVisible() : TakeoffWindowVisible(), false);
  EXPECT_EQ(gs.ActiveScreen, activeScreen);
  EXPECT_EQ(FileLines(), before);
  // Once the file can be written again, the same switch goes ahead.
  dialogs_.messages.clear();
  if (c.fromTakeoff) {
    (c.toWeightAndBalance ? to->mnuWB : to->mnuLanding)->trigger();
  } else {
    (c.toWeightAndBalance ? ld->mnuWB : ld->mnuTakeoff)->trigger();
  }
  EXPECT_TRUE(dialogs_.messages.isEmpty());
  EXPECT_EQ(gs.ActiveScreen, c.toWeightAndBalance ? "WB" : c.fromTakeoff ? "Landing" : "Takeoff");
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FailedSwitch,
    ::testing::Values(FailedSwitchCase{"TakeoffToLanding", true, false},
                      FailedSwitchCase{"TakeoffToWeightAndBalance", true, true},
                      FailedSwitchCase{"LandingToTakeoff", false, false},
                      FailedSwitchCase{"LandingToWeightAndBalance", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Exit still ends the program after a failed write, once the message has named the file.
TEST_F(SettingsWindows, ExitAfterAFailedWriteSaysSoAndEnds) {
  {
    ::tarvex::testing::FailingFileWrites diskFull;
    to->mnuFileExit->trigger();
  }
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains(kSettingsFileName));
  EXPECT_TRUE(dialogs_.messages[0].endsWith("\n\nThe program will close."))
      << dialogs_.messages[0].toStdString();
  EXPECT_EQ(dialogs_.ends, 1);
  EXPECT_EQ(FileLines().size(), static_cast<std::size_t>(kSettingsLineCount));
}

// A settings file replaced while the program runs by something it cannot read may hold the
// pilot's settings: no automatic write replaces it. A switch stays in its window, saying so,
// and Exit ends with a message that names the file, says it was left as it is and that the
// program will close. Before, the switch and Exit wrote the settings over it.
TEST_F(SettingsWindows, ASettingsFileThatCannotBeReadIsNotWrittenOver) {
  namespace fs = std::filesystem;
  const std::string path = FolderFile(kSettingsFileName);
  std::ifstream in(path, std::ios::binary);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::function<void()> entries[] = {
      [&] {
        std::ofstream(path, std::ios::binary) << lines << std::string(kSettingsFileLimit, 'x');
      },
      [&] { fs::create_symlink(FolderFile("stick/All82p.ini"), path); },
      [&] { tarvex::testing::MakeStrangeEntry(path, tarvex::testing::EntryKind::NamedPipe, 0); },
  };
  for (const auto& putEntry : entries) {
    fs::remove(path);
    putEntry();
    const std::string before = tarvex::testing::EntrySnapshot(path);
    SCOPED_TRACE(before.substr(0, 40));
    dialogs_.messages.clear();
    to->mnuLanding->trigger();
    EXPECT_TRUE(to->isVisible());
    EXPECT_FALSE(ld->isVisible());
    ASSERT_EQ(dialogs_.messages.size(), 1);
    const QString message = dialogs_.messages[0];
    EXPECT_TRUE(message.startsWith(QString::fromStdString("The file \"" + path + "\" ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains("It was left as it is")) << message.toStdString();
    EXPECT_TRUE(message.contains("\n\nThe window stays open with its inputs.\n\n"))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("choose Landing again.")) << message.toStdString();
    EXPECT_EQ(tarvex::testing::EntrySnapshot(path), before);
  }
  // The named pipe still there: Exit.
  dialogs_.messages.clear();
  to->mnuFileExit->trigger();
  EXPECT_EQ(dialogs_.ends, 1);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("It was left as it is"));
  EXPECT_TRUE(dialogs_.messages[0].endsWith("\n\nThe program will close."))
      << dialogs_.messages[0].toStdString();
  EXPECT_EQ(tarvex::testing::EntrySnapshot(path), "named pipe");
}

}  // namespace
}  // namespace tarvex::ui::testing
