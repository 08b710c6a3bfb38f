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
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "app/shared_state.h"
#include "ui/airport_db/frm_arpt_db.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/reports/form_print.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"
#include "ui/weight_balance/form1wb.h"
#include "ui/weight_balance/formwbconfig.h"

namespace tarvex::ui::testing {
namespace {

class WindowFocus : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(TakeoffWindowVisible());
  }

  static void DeleteUnloaded() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
  }

  // Shows the main window `to` (from the takeoff window) and makes it the active one.
  static QWidget* ShowMain(MainScreen to) {
    QWidget* w = &TakeoffWindow();
    if (to != MainScreen::Takeoff) {
      EXPECT_TRUE(SwitchMainWindow(w, to));
      DeleteUnloaded();
      w = to == MainScreen::Landing ? static_cast<QWidget*>(&LandingWindow())
                                    : static_cast<QWidget*>(LoadedWeightBalanceWindow());
    }
    QApplication::setActiveWindow(w);
    Settle();
    return w;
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

}  // namespace
}  // namespace tarvex::ui::testing
