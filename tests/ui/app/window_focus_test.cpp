// Where the keyboard focus goes in the main windows: back to the control the pilot left when a
// window that held the main window disabled closes, and only to controls that are seen when
// Tab walks the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "app/startup.h"
#include "ui/airport_db/frm_arpt_db.h"
#include "ui/airport_db/frm_db_update.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/reports/form_file_save.h"
#include "ui/reports/form_help1.h"
#include "ui/reports/form_print.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"
#include "ui/weight_balance/form1wb.h"
#include "ui/weight_balance/formwbconfig.h"
#include "weight_balance/wb_config_files.h"

namespace tarvex::ui::testing {
namespace {

// Lets queued events run, as WindowTest::Settle does.
void RunEvents() {
  QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
}

void DeleteUnloaded() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  RunEvents();
}

// Shows the main window `to` (from the takeoff window) and makes it the active one.
QWidget* ShowMain(MainScreen to) {
  QWidget* w = &TakeoffWindow();
  if (to != MainScreen::Takeoff) {
    EXPECT_TRUE(SwitchMainWindow(w, to));
    DeleteUnloaded();
    w = to == MainScreen::Landing ? static_cast<QWidget*>(&LandingWindow())
                                  : static_cast<QWidget*>(LoadedWeightBalanceWindow());
  }
  QApplication::setActiveWindow(w);
  RunEvents();
  return w;
}

class WindowFocus : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(TakeoffWindowVisible());
  }

  // The focus widgets met pressing Tab `presses` times from `start`.
  static std::vector<QWidget*> TabWalk(QWidget* start, int presses) {
    start->setFocus(Qt::TabFocusReason);
    Settle();
    std::vector<QWidget*> met;
    for (int k = 0; k < presses; ++k) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      Settle();
      met.push_back(QApplication::focusWidget());
    }
    return met;
  }
};

// Box 1 comes first in the tab order of the takeoff and landing windows, so a window shown
// anew starts there. Before, the focus fell on "Clear Form" at start-up and after each
// switch, and the pilot's first Enter cleared the inputs.
TEST_F(WindowFocus, AWindowShownAnewStartsInBoxOne) {
  struct Step {
    const char* name;
    MainScreen to;
  };
  const Step steps[] = {{"start-up", MainScreen::Takeoff},
                        {"takeoff to landing", MainScreen::Landing},
                        {"landing to takeoff", MainScreen::Takeoff},
                        {"takeoff to weight and balance", MainScreen::WeightBalance},
                        {"weight and balance to takeoff", MainScreen::Takeoff},
                        {"takeoff to landing again", MainScreen::Landing}};
  QWidget* from = &TakeoffWindow();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    QWidget* to = from;
    if (std::string(step.name) != "start-up") {
      if (from == LoadedWeightBalanceWindow()) {
        LoadedWeightBalanceWindow()->mnuTakeoff_Click();
      } else {
        ASSERT_TRUE(SwitchMainWindow(from, step.to));
      }
      DeleteUnloaded();
    }
    switch (step.to) {
      case MainScreen::Takeoff:
        to = &TakeoffWindow();
        break;
      case MainScreen::Landing:
        to = &LandingWindow();
        break;
      case MainScreen::WeightBalance:
        to = LoadedWeightBalanceWindow();
        break;
    }
    ASSERT_NE(to, nullptr);
    ASSERT_TRUE(to->isVisible());
    QApplication::setActiveWindow(to);
    Settle();
    if (step.to != MainScreen::WeightBalance) {
      QWidget* box1 = to->findChild<QLineEdit*>("Text1(1)");
      EXPECT_EQ(QApplication::focusWidget(), box1)
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                          : std::string("no focus"));
    }
    from = to;
  }
}

struct ReturnCase {
  const char* name;
  MainScreen screen;
  // Opens the window that disables the main window; `closeIt` closes it again.
  std::function<void(QWidget* main)> open;
  std::function<void()> closeIt;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class FocusComesBack : public WindowFocus, public ::testing::WithParamInterface<ReturnCase> {};

// Before, the main window came back with the focus on its first button ("Clear Form" in the
// takeoff and landing windows), so the pilot's next Enter cleared every input.
TEST_P(FocusComesBack, ToTheBoxThePilotLeft) {
  const ReturnCase& c = GetParam();
  QWidget* main = ShowMain(c.screen);
  QLineEdit* box = main->findChild<QLineEdit*>(
      c.screen == MainScreen::WeightBalance ? QString("TextFuel1") : QString("Text1(3)"));
  ASSERT_NE(box, nullptr);
  box->setFocus(Qt::MouseFocusReason);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), box);

  c.open(main);
  Settle();
  EXPECT_FALSE(main->isEnabled());
  c.closeIt();
  DeleteUnloaded();
  QApplication::setActiveWindow(main);
  Settle();

  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(main->focusWidget(), box)
      << (main->focusWidget() ? main->focusWidget()->objectName().toStdString()
                              : std::string("no focus"));
  EXPECT_EQ(QApplication::focusWidget(), box);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindows, FocusComesBack,
    ::testing::Values(
        ReturnCase{"TakeoffPrintCancelled", MainScreen::Takeoff,
                   [](QWidget*) { TakeoffWindow().MnuFilePrint_Click(); },
                   [] { LoadedPrintWindow()->CommandCancel_Click(); }},
        ReturnCase{"TakeoffAirportDone", MainScreen::Takeoff,
                   [](QWidget*) { TakeoffWindow().mnuFileDatabase_Click(); },
                   [] { LoadedAirportLookupWindow()->CmndDone_Click(); }},
        ReturnCase{"TakeoffAirportCancelled", MainScreen::Takeoff,
                   [](QWidget*) { TakeoffWindow().mnuAirportsData_Click(); },
                   [] { LoadedAirportLookupWindow()->CmndCancel_Click(); }},
        ReturnCase{"LandingPrintCancelled", MainScreen::Landing,
                   [](QWidget*) { LandingWindow().mnuFilePrint_Click(); },
                   [] { LoadedPrintWindow()->CommandCancel_Click(); }},
        ReturnCase{"LandingAirportCancelled", MainScreen::Landing,
                   [](QWidget*) { LandingWindow().mnuFileData_Click(); },
                   [] { LoadedAirportLookupWindow()->CmndCancel_Click(); }},
        ReturnCase{
            "WeightBalanceConfigurationCancelled", MainScreen::WeightBalance,
            [](QWidget*) { LoadedWeightBalanceWindow()->mnuWBconfig->trigger(); },
            [] { LoadedWeightBalanceWindow()->LoadedConfigWindow()->CommandCancel_Click(); }},
        ReturnCase{"WeightBalanceConfigurationDone", MainScreen::WeightBalance,
                   [](QWidget*) { LoadedWeightBalanceWindow()->mnuWBconfig->trigger(); },
                   [] { LoadedWeightBalanceWindow()->LoadedConfigWindow()->CommandDone_Click(); }}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// Every Tab stop is a control the pilot sees. Before, Tab in the takeoff window went on into
// the Obstacle/SID boxes that the "Neither" frame cuts off (typed figures landed there unseen),
// the specific-gravity box and the anti-skid and spoiler options below their frames; in the
// landing window into the depth box and anti-skid options its short frame cuts off.
TEST_F(WindowFocus, TabStopsOnlyAtControlsThatAreSeen) {
  struct Walk {
    const char* name;
    std::function<QWidget*()> prepare;  // returns the control the walk starts from
    std::vector<const char*> mustMeet;  // object names the walk reaches
  };
  const std::vector<Walk> walks = {
      {"takeoff, neither obstacle nor SID",
       [] {
         Form1T& t = TakeoffWindow();
         t.CommandNone_Click();
         return t.Text1[1];
       },
       {"Text1(8)", "Text1(13)", "CheckWeight(1)", "ComboBank", "CommandGo1", "Combo1",
        "CommandObs", "OptionFlaps1", "OptionEAI1"}},
      {"takeoff, obstacle",
       [] {
         Form1T& t = TakeoffWindow();
         t.CommandObs_Click();
         return t.Text1[1];
       },
       {"Text1(9)", "Text1(10)", "Text1(13)", "CommandGo1"}},
      {"takeoff, contaminated runway",
       [] {
         Form1T& t = TakeoffWindow();
         t.CommandNone_Click();
         t.SetCombo1Index(9);
         return t.Text1[1];
       },
       {"Text1(13)", "CommandGo1", "OptionTR1"}},
      {"landing, dry runway",
       [] {
         ShowMain(MainScreen::Landing);
         Form1L& l = LandingWindow();
         l.Combo1->setCurrentIndex(0);
         l.Combo1_Click();
         return l.Text1[1];
       },
       {"Text1(9)", "CommandGo1"}},
      {"landing, compacted snow",
       [] {
         Form1L& l = LandingWindow();
         l.Combo1->setCurrentIndex(6);
         l.Combo1_Click();
         return l.Text1[1];
       },
       {"Text1(9)", "CommandGo1", "OptionTR1"}},
      {"weight and balance",
       [] {
         ShowMain(MainScreen::WeightBalance);
         return static_cast<QWidget*>(LoadedWeightBalanceWindow()->TextFuel1);
       },
       {"TextFuel3", "CommandGo1"}},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    QWidget* start = walk.prepare();
    ASSERT_NE(start, nullptr);
    QApplication::setActiveWindow(start->window());
    Settle();
    std::set<std::string> met;
    for (QWidget* f : TabWalk(start, 60)) {
      ASSERT_NE(f, nullptr);
      met.insert(f->objectName().toStdString());
      EXPECT_FALSE(f->visibleRegion().isEmpty())
          << f->objectName().toStdString() << " takes the focus but is not seen";
    }
    for (const char* name : walk.mustMeet) EXPECT_TRUE(met.count(name)) << name;
  }
}

// The station configuration window takes the keyboard as it opens, in its BOW box, so the
// figures the pilot types go there at once. Before, it opened without the keyboard until it
// was clicked, and then with the focus on Cancel, its first control.
TEST_F(WindowFocus, TheConfigurationWindowTakesTheKeyboardInItsFirstBox) {
  ShowMain(MainScreen::WeightBalance);
  Form1WB* wb = LoadedWeightBalanceWindow();
  wb->TextFuel1->setFocus(Qt::MouseFocusReason);
  Settle();
  wb->mnuWBconfig->trigger();
  FormWBconfig* c = wb->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->focusWidget(), c->TextBOW);  // as it is shown, before any event
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return c->TextBOW->hasFocus(); }, 5000));
  Settle();  // the box selects its text as it gains the focus
  QTest::keyClicks(QApplication::focusWidget(), "999");
  EXPECT_EQ(c->TextBOW->text(), "999");
  c->CommandCancel_Click();
}

// The takeoff window held disabled by the airport or printing window looks disabled: the
// blue captions of its option frames turn grey with the black ones, and blue again once it
// is enabled (the blue is set for the enabled state only).
TEST_F(WindowFocus, AWindowHeldDisabledLooksDisabled) {
  Form1T& t = TakeoffWindow();
  const auto bluePixels = [](QWidget* w) {
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.blue() - std::max(c.red(), c.green()) > 60) ++n;
      }
    return n;
  };
  const struct {
    const char* opener;
    std::function<void()> open;
    std::function<void()> close;
  } openers[] = {
      {"airport window", [&t] { t.mnuAirportsData_Click(); },
       [] { LoadedAirportLookupWindow()->CmndCancel_Click(); }},
      {"printing options", [&t] { t.MnuFilePrint_Click(); },
       [] { LoadedPrintWindow()->CommandCancel_Click(); }},
  };
  for (const auto& o : openers) {
    SCOPED_TRACE(o.opener);
    o.open();
    Settle();
    ASSERT_FALSE(t.isEnabled());
    for (QGroupBox* frame : {t.Frame1Flaps, t.Frame1EAI, t.FrameASK, t.Frame1})
      EXPECT_EQ(bluePixels(frame), 0) << frame->objectName().toStdString();
    o.close();
    DeleteUnloaded();
    ASSERT_TRUE(t.isEnabled());
    for (QGroupBox* frame : {t.Frame1Flaps, t.Frame1EAI, t.FrameASK, t.Frame1})
      EXPECT_GT(bluePixels(frame), 0) << frame->objectName().toStdString();
  }
}

// ---- The Tab chain of every window ------------------------------------------------------------

struct TabChainCase {
  const char* name;
  // Opens the window in the state the walk is about; returns its first Tab stop.
  std::function<QWidget*()> open;
  std::vector<const char*> mustMeet;  // object names the walk reaches
};

void PrintTo(const TabChainCase& c, std::ostream* os) { *os << c.name; }

class TabChain : public WindowFocus, public ::testing::WithParamInterface<TabChainCase> {
 protected:
  void SetUp() override {
    // A caret that does not blink, so that a text box shows it whenever it has the focus.
    flashTime_ = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    WindowFocus::SetUp();
  }
  void TearDown() override {
    WindowFocus::TearDown();
    QApplication::setCursorFlashTime(flashTime_);
  }

  // The pilot's way on from `control`: Tab. A text the pilot edits takes the Tab key itself (the
  // report's and the help text); the walk goes on from the next control of the chain, which
  // the pilot reaches there with the mouse.
  static void TabOn(QWidget* control) {
    auto* text = qobject_cast<QTextEdit*>(control);
    if (!text || text->isReadOnly() || text->tabChangesFocus()) {
      QTest::keyClick(control, Qt::Key_Tab);
      Settle();
      return;
    }
    for (QWidget* w = control->nextInFocusChain(); w != control; w = w->nextInFocusChain()) {
      if (w->window() == control->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
          w->isEnabled()) {
        w->setFocus(Qt::MouseFocusReason);
        break;
      }
    }
    Settle();
  }

 private:
  int flashTime_ = 0;
};

// Every control the Tab key reaches shows that it has the focus (a caret, a selection or a
// focus frame changes its look) and is seen, in every window, once round its chain. Before, Tab
// put the focus on the takeoff and landing windows' result boxes, which showed neither a caret
// nor a frame: nothing on screen said where the focus was.
TEST_P(TabChain, EveryStopShowsTheFocus) {
  const TabChainCase& c = GetParam();
  QWidget* start = c.open();
  ASSERT_NE(start, nullptr);
  QWidget* window = start->window();
  window->show();
  QApplication::setActiveWindow(window);
  Settle();
  start->setFocus(Qt::TabFocusReason);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), start);
  std::set<std::string> met;
  QWidget* at = start;
  for (int stops = 1; stops <= 200; ++stops) {
    const std::string name = at->objectName().toStdString();
    SCOPED_TRACE(name);
    ASSERT_EQ(at->window(), window);
    met.insert(name);
    EXPECT_FALSE(at->visibleRegion().isEmpty()) << "takes the focus but is not seen";
    const QImage focused = at->grab().toImage();
    at->clearFocus();
    Settle();
    EXPECT_FALSE(at->grab().toImage() == focused) << "shows no sign of having the focus";
    at->setFocus(Qt::TabFocusReason);
    Settle();
    TabOn(at);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    if (next == start) break;
    ASSERT_NE(next, at) << "Tab stays here";
    at = next;
  }
  EXPECT_EQ(QApplication::focusWidget(), start) << "the walk did not come round";
  for (const char* name : c.mustMeet) EXPECT_TRUE(met.count(name)) << name;
}

// The station configuration file with all 24 seat stations in use, so that the loading
// scrolls.
void UseAllSeats(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 111u);
  lines[109] = "24";
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

Form1T& Takeoff() { return TakeoffWindow(); }

INSTANTIATE_TEST_SUITE_P(
    Windows, TabChain,
    ::testing::Values(
        TabChainCase{"Takeoff",
                     [] {
                       Takeoff().CommandNone_Click();
                       return Takeoff().Text1[1];
                     },
                     {"Text1(13)", "CheckWeight(1)", "ComboBank", "CommandGo1", "TextInfo(1)",
                      "Combo1", "CommandObs", "OptionFlaps1", "OptionEAI1", "TextOutputA",
                      "TextOutputB", "CommandClear1", "CommandCopyL"}},
        TabChainCase{"TakeoffObstacleOnAContaminatedRunway",
                     [] {
                       Takeoff().CommandObs_Click();
                       Takeoff().SetCombo1Index(9);
                       return Takeoff().Text1[1];
                     },
                     {"Text1(9)", "Text1(10)", "OptionTR1", "TextOutputA", "TextOutputB"}},
        TabChainCase{"Landing",
                     [] {
                       ShowMain(MainScreen::Landing);
                       return LandingWindow().Text1[1];
                     },
                     {"Text1(9)", "ComboVref", "Combo1", "CommandGo1", "TextInfo(1)",
                      "CommandCopyT", "OptionEAI1", "TextOutputA", "TextOutputB", "CommandClear1"}},
        TabChainCase{"LandingOnSlush",
                     [] {
                       ShowMain(MainScreen::Landing);
                       LandingWindow().SetCombo1Index(3);
                       return LandingWindow().Text1[1];
                     },
                     {"TextDepth1", "OptionTR1", "TextOutputA"}},
        TabChainCase{"WeightAndBalance",
                     [] {
                       ShowMain(MainScreen::WeightBalance);
                       return LoadedWeightBalanceWindow()->TextSeat1[1];
                     },
                     {"TextSeat1(12)", "TextBagg1(3)", "TextFuel1", "TextFuel3", "Command170All",
                      "CommandClear1", "CommandGo1"}},
        TabChainCase{"WeightAndBalanceWith24Seats",
                     [] {
                       UseAllSeats(ProgramFile(kWBconfigUserDefinedFileName));
                       ShowMain(MainScreen::WeightBalance);
                       return LoadedWeightBalanceWindow()->TextSeat1[1];
                     },
                     {"TextSeat1(24)", "TextBagg1(3)", "TextFuel3", "CommandGo1"}},
        TabChainCase{"StationConfiguration",
                     [] {
                       ShowMain(MainScreen::WeightBalance);
                       LoadedWeightBalanceWindow()->mnuWBconfig->trigger();
                       return LoadedWeightBalanceWindow()->LoadedConfigWindow()->TextBOW;
                     },
                     {"TextBOWarm", "Text2", "Text1", "NameSeat1(24)", "TextSeat1(24)",
                      "NameBagg1(10)", "TextBagg1(10)", "CommandCancel", "CommandDone"}},
        TabChainCase{"AirportLookup",
                     [] {
                       Takeoff().mnuFileDatabase_Click();
                       return LoadedAirportLookupWindow()->Text1;
                     },
                     {"CmndFind", "Combo1", "CmndDone", "CmndCancel", "RTBox1"}},
        TabChainCase{"DatabaseUpdate",
                     [] {
                       Takeoff().mnuFileUpdate_Click();
                       return LoadedDbUpdateWindow()->CmndCheck;
                     },
                     {"CmndFromCD", "CmndCancel"}},
        TabChainCase{"PrintingOptions",
                     [] {
                       Takeoff().MnuFilePrint_Click();
                       return LoadedPrintWindow()->CommandPrnGraph;
                     },
                     {"CommandCancel"}},
        TabChainCase{"Report",
                     [] {
                       Takeoff().MnuFileSaveOutput_Click();
                       return LoadedReportWindow()->Command9;
                     },
                     {"Command10", "Command5", "Command7", "CommandCopy", "CommandPaste",
                      "Command6", "RichTextBox1"}},
        TabChainCase{"Help",
                     [] {
                       Takeoff().mnuHelpMainHelp_Click();
                       return LoadedHelpWindow()->Command[1];
                     },
                     {"Command7", "CommandClose", "RTBox1"}},
        TabChainCase{"About",
                     [] {
                       Takeoff().mnuHelpAbout_Click();
                       return static_cast<QWidget*>(ShowAboutWindow()->CommandOK);
                     },
                     {"CommandOK"}}),
    [](const ::testing::TestParamInfo<TabChainCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace tarvex::ui::testing
