// The weight-and-balance window, its CG envelope, the station configuration window and the
// switches with the weight hand-over, on the offscreen platform.
#include <QtTest/qtestspontaneevent.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "app/numbers.h"
#include "app/settings_file.h"
#include "app/shared_state.h"
#include "reports/wb_report.h"
#include "support/failing_reads.h"
#include "support/failing_writes.h"
#include "support/strange_entries.h"
#include "ui/app/settings_io.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
#include "ui/platform/twips.h"
#include "ui/reports/form_file_save.h"
#include "ui/reports/form_help1.h"
#include "ui/reports/rich_text_box.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"
#include "ui/weight_balance/envelope_frame.h"
#include "ui/weight_balance/form1wb.h"
#include "ui/weight_balance/formwbconfig.h"
#include "weight_balance/wb_config_files.h"
#include "weight_balance/weight_balance.h"

namespace tarvex::ui::testing {
namespace {

// A configuration in the layout of the configuration files: BOW 24000 lb at 2.0 in; seats at
// -150 and 50 in, then 0; baggage area 1 at 200 in; all loads and fuel 0.
WBconfigRecord Configuration(int seats, int bags) {
  WBconfigRecord r;
  r.BOW = "24000";
  r.BOWarm = "2";
  for (int i = 1; i <= kWBSeatRows; ++i) {
    r.SeatLoad[i] = "0";
    r.SeatName[i] = "Seat " + std::to_string(i);
    r.SeatArm[i] = i == 1 ? "-150" : i == 2 ? "50" : "0";
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    r.BaggLoad[j] = "0";
    r.BaggName[j] = "Bagg " + std::to_string(j);
    r.BaggArm[j] = j == 1 ? "200" : "0";
  }
  for (int k = 1; k <= kWBFuelValues; ++k) r.Fuel[k] = "0";
  r.NumSeats = static_cast<Int16>(seats);
  r.NumBaggAreas = static_cast<Int16>(bags);
  return r;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class WBWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteConfiguration(Configuration(2, 1));
  }

  void WriteConfiguration(const WBconfigRecord& r,
                          const char* file = kWBconfigUserDefinedFileName) {
    WriteFile(FolderFile(file), FormatWBconfigFile(r, WBconfigWriter::MainWindow));
  }

  void SetDataReady(Int16 value) {
    SettingsFields f;
    std::string error;
    ASSERT_TRUE(ReadSettingsFields(FolderFile(kSettingsFileName), &f, &error)) << error;
    f.DataReady = value;
    ASSERT_TRUE(WriteSettingsFields(FolderFile(kSettingsFileName), f, &error)) << error;
  }

  // Starts the program on the takeoff window and switches to the weight-and-balance window.
  void Open() {
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(TakeoffWindowVisible());
    TakeoffWindow().mnuWB->trigger();
    DeleteUnloaded();
    w = LoadedWeightBalanceWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QApplication::setActiveWindow(w);
  }

  static void DeleteUnloaded() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The worked loading: 170 lb on each seat, 100 lb of baggage, fuel 8000 / 200 / 4000 lb.
  void TypeWorkedLoading() {
    w->TextSeat1[1]->setText("170");
    w->TextSeat1[2]->setText("170");
    w->TextBagg1[1]->setText("100");
    w->TextFuel1->setText("8000");
    w->TextFuel2->setText("200");
    w->TextFuel3->setText("4000");
  }

  // The loading a refused switch must keep: seat 1 199 lb, initial fuel 7777 lb.
  void TypeLoadingToKeep() {
    w->TextSeat1[1]->setText("199");
    w->TextFuel1->setText("7777");
  }

  // After the Takeoff (or Landing) menu could not switch: the window is still the one in use,
  // with the loading typed, the program goes on, and one message says that the window stays
  // and what lets the switch be made. Returns that message.
  QString ExpectSwitchRefused(bool toTakeoff) {
    DeleteUnloaded();
    EXPECT_EQ(LoadedWeightBalanceWindow(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(TakeoffWindowVisible());
    EXPECT_FALSE(LandingWindowVisible());
    EXPECT_EQ(gs.ActiveScreen, "WB");
    EXPECT_EQ(w->TextSeat1[1]->text(), "199");
    EXPECT_EQ(w->TextFuel1->text(), "7777");
    EXPECT_EQ(dialogs_.ends, 0);
    EXPECT_FALSE(ProgramEnding());
    EXPECT_EQ(dialogs_.messages.size(), 1) << dialogs_.messages.join("|").toStdString();
    const QString message = dialogs_.messages.value(0);
    EXPECT_TRUE(message.contains("\n\nThe window stays open with its inputs.\n\n"))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(toTakeoff ? "choose Takeoff again." : "choose Landing again."))
        << message.toStdString();
    return message;
  }

  EnvelopeScale Scale() const {
    return MakeEnvelopeScale(w->FrameCGenv1->WidthTw(), w->FrameCGenv1->HeightTw(), gs.MRW);
  }

  bool IsRed(QWidget* box) const {
    return box->palette().color(QPalette::Text) == QColor(255, 0, 0);
  }

  Form1WB* w = nullptr;
};

// ---- Opening --------------------------------------------------------------------------------

TEST_F(WBWindow, OpensWithTheActiveLoadingEmptyResultsAndTheBareLegends) {
  auto r = Configuration(2, 1);
  r.SeatLoad[1] = "180";
  r.Fuel[1] = "6000";  // the file's fuel, not the "0" the opening put there first
  WriteConfiguration(r);
  Open();
  EXPECT_EQ(gs.ActiveScreen, "WB");
  EXPECT_EQ(LoadedTakeoffWindow()->isVisible(), false);  // loaded again, hidden
  EXPECT_TRUE(w->windowTitle().startsWith("Weight & Balance"));
  EXPECT_EQ(w->TextSeat1[1]->text(), "180");
  EXPECT_EQ(w->LabelSeat1[1]->text(), "Seat 1");
  EXPECT_EQ(w->TextFuel1->text(), "6000");
  EXPECT_EQ(w->TextBOW->text(), "24000");
  EXPECT_TRUE(w->TextTOW->text().isEmpty());
  EXPECT_FALSE(w->LabelWarning->isVisible());
  EXPECT_EQ(w->LabelLegend1->text(), "Takoff Weight           -  %MAC");
  EXPECT_EQ(w->LabelLegend3->text(), "Zero Fuel Weight     -  %MAC");
  EXPECT_EQ(w->WBfresh, 0);
  EXPECT_EQ(gs.MinFormWidth, 10000);
  // No point inside the frame: the CGs of 41 % MAC lie right of it.
  EXPECT_GT(w->FrameCGenv1->Image2.left, w->FrameCGenv1->WidthTw());
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
}

// ---- Envelope -------------------------------------------------------------------------------

TEST_F(WBWindow, EnvelopeEdgesAndLimitLinesLieWhereTheScalePutsThem) {
  Open();
  const EnvelopeFrame* f = w->FrameCGenv1;
  EXPECT_DOUBLE_EQ(f->WidthTw(), 5740);
  EXPECT_DOUBLE_EQ(f->HeightTw(), 6475);
  // The worked scale of the frame: 14 and 32.5 % MAC, 42400 and 21149 lb.
  EXPECT_NEAR(f->Line[7].x2, 1810.31, 0.01);  // (14, 23444)
  EXPECT_NEAR(f->Line[6].x1, 5077.69, 0.01);  // (32.5, 28660)
  EXPECT_NEAR(f->Line[1].y1, 718.92, 0.01);   // MRW
  EXPECT_NEAR(f->Line[6].y2, 5777.75, 0.01);  // 21149 lb
  for (int k = 1; k <= 9; ++k) {
    EXPECT_TRUE(f->Line[k].visible) << k;
    EXPECT_EQ(f->Line[k].color, QColor(62, 1, 116)) << k;
  }
  // Each edge begins where the one before it ends: the envelope is closed.
  for (int k = 2; k <= 9; ++k) {
    EXPECT_NEAR(f->Line[k].x1, f->Line[k - 1].x2, 1e-9) << k;
    EXPECT_NEAR(f->Line[k].y1, f->Line[k - 1].y2, 1e-9) << k;
  }
  const EnvelopeScale s = Scale();
  EXPECT_NEAR(f->LineMaxTOW.y1, s.Y(42200), 1e-9);
  EXPECT_NEAR(f->LineMLW.y1, s.Y(39300), 1e-9);
  EXPECT_NEAR(f->LineMZW.y1, s.Y(29700), 1e-9);
  EXPECT_NEAR(f->LineBOW.y1, s.Y(24000), 1e-9);
  EXPECT_DOUBLE_EQ(f->LineBOW.x2, 5740);
  EXPECT_EQ(f->LabelBOWline->text(), "BOW (24000 lb)");
  EXPECT_EQ(f->LabelMTW->text(), "Max. T.O. Weight");
  EXPECT_EQ(f->LabelMTW->y(), Px(s.Y(42200) + 50));
  // The maximum ramp weight line and its caption are placed but never shown.
  EXPECT_FALSE(f->LineMaxRampW.visible);
  EXPECT_FALSE(f->LabelMRW->isVisible());
}

TEST_F(WBWindow, GoShowsTheWorkedLoadingWithItsPointsAndLegends) {
  Open();
  TypeWorkedLoading();
  w->CommandGo1->click();
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  EXPECT_EQ(w->TextRmpW->text(), "32440");
  EXPECT_EQ(w->TextTOW->text(), "32240");
  EXPECT_EQ(w->TextLndW->text(), "28240");
  EXPECT_EQ(w->TextZFW->text(), "24440");
  EXPECT_EQ(w->LabelLegend1->text(), "Takoff Weight        21.2 %MAC        (14 , 29.6)");
  EXPECT_EQ(w->LabelLegend2->text(), "Landing Weight      22.2 %MAC        (14 , 32.5)");
  EXPECT_EQ(w->LabelLegend3->text(), "Zero Fuel Weight    26.8 %MAC        (14 , 32.5)");
  EXPECT_FALSE(w->LabelWarning->isVisible());
  // The weights stay unrounded, the CGs are rounded.
  EXPECT_NEAR(gs.RampWaftLim, 29.5, 1e-9);
  EXPECT_NEAR(gs.TOWcg, 21.2, 1e-9);
  // Each point with its centre on its CG (rounded to 0.1) and weight.
  const EnvelopeScale s = Scale();
  const EnvelopeFrame* f = w->FrameCGenv1;
  EXPECT_NEAR(f->Image2.CentreX(), s.X(21.2), 1e-9);
  EXPECT_NEAR(f->Image2.CentreY(), s.Y(32240), 1e-9);
  EXPECT_NEAR(f->Shape1.CentreX(), s.X(22.2), 1e-9);
  EXPECT_NEAR(f->Shape1.CentreY(), s.Y(28240), 1e-9);
  EXPECT_NEAR(f->Shape2.CentreX(), s.X(26.8), 1e-9);
  EXPECT_NEAR(f->Shape2.CentreY(), s.Y(24440), 1e-9);
  EXPECT_NEAR(f->Image2.left, s.X(21.2) - 220, 1e-9);
  EXPECT_NEAR(f->Shape1.top, s.Y(28240) - 55, 1e-9);
  // The takeoff point lies inside the envelope, between the forward and the aft edges.
  EXPECT_GT(f->Image2.CentreX(), s.X(14));
  EXPECT_LT(f->Image2.CentreX(), s.X(29.6));
  // The legend symbols at the foot of the frame.
  EXPECT_DOUBLE_EQ(f->ImageTOWcopy.top, 6475 - 750);
  EXPECT_DOUBLE_EQ(f->ShapeZFWcopy.left, 90);
  EXPECT_EQ(w->LabelLegend2->y(), Px(6475 - 370 - 60));
  // For a look by eye: TARVEX_SAVE_GRABS=<folder> saves the window as drawn.
  const QString grabs = qEnvironmentVariable("TARVEX_SAVE_GRABS");
  if (!grabs.isEmpty()) {
    w->grab().save(grabs + "/wb_window.png");
    w->mnuWBconfig->trigger();
    w->LoadedConfigWindow()->grab().save(grabs + "/wb_config_window.png");
  }
}

struct LimitCase {
  const char* name;
  const char* bow;
  const char* baggage;
  const char* fuel;
  QStringList messages;
  bool rampRed, takeoffRed, landingRed, zeroFuelRed;
  bool takeoffLegendRed, landingLegendRed, zeroFuelLegendRed;
  const char* rampText;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class WBLimits : public WBWindow, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WBLimits, MarkTheWindowAndShowTheRampMessagesInOrder) {
  Open();
  const LimitCase& c = GetParam();
  TypeWorkedLoading();
  w->TextBOW->setText(c.bow);
  w->TextBagg1[1]->setText(c.baggage);
  w->TextFuel1->setText(c.fuel);
  w->CommandGo1->click();
  EXPECT_EQ(dialogs_.messages, c.messages);
  const bool any = c.rampRed || c.takeoffRed || c.landingRed || c.zeroFuelRed ||
                   c.takeoffLegendRed || c.landingLegendRed || c.zeroFuelLegendRed ||
                   !c.messages.isEmpty();
  EXPECT_EQ(w->LabelWarning->isVisible(), any);
  EXPECT_EQ(IsRed(w->TextRmpW), c.rampRed);
  EXPECT_EQ(IsRed(w->TextTOW), c.takeoffRed);
  EXPECT_EQ(IsRed(w->TextLndW), c.landingRed);
  EXPECT_EQ(IsRed(w->TextZFW), c.zeroFuelRed);
  EXPECT_EQ(IsRed(w->LabelLegend1), c.takeoffLegendRed);
  EXPECT_EQ(IsRed(w->LabelLegend2), c.landingLegendRed);
  EXPECT_EQ(IsRed(w->LabelLegend3), c.zeroFuelLegendRed);
  EXPECT_EQ(w->TextRmpW->text(), c.rampText);
  // The next run within the limits takes the marks away.
  TypeWorkedLoading();
  w->TextBOW->setText("24000");
  dialogs_.messages.clear();
  w->CommandGo1->click();
  EXPECT_FALSE(w->LabelWarning->isVisible());
  EXPECT_FALSE(IsRed(w->TextRmpW) || IsRed(w->TextZFW) || IsRed(w->LabelLegend1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WBLimits,
    ::testing::Values(
        LimitCase{"WithinLimits",
                  "24000",
                  "100",
                  "8000",
                  {},
                  false,
                  false,
                  false,
                  false,
                  false,
                  false,
                  false,
                  "32440"},
        // 42400.4 lb shows as 42400 and is still above MRW: the test uses the unrounded weight.
        LimitCase{"RampJustAboveMRW",
                  "33960.4",
                  "100",
                  "8000",
                  {"MAX RAMP WEIGHT EXCEEDED!"},
                  true,
                  true,
                  false,
                  true,
                  false,
                  false,
                  false,
                  "42400"},
        LimitCase{"AftCGsEverywhere",
                  "24000",
                  "2000",
                  "8000",
                  {"RAMP-CG OUT OF LIMITS!"},
                  false,
                  false,
                  false,
                  false,
                  true,
                  true,
                  true,
                  "34340"},
        LimitCase{"RampWeightThenRampCG",
                  "32100",
                  "2000",
                  "8000",
                  {"MAX RAMP WEIGHT EXCEEDED!", "RAMP-CG OUT OF LIMITS!"},
                  true,
                  true,
                  false,
                  true,
                  true,
                  true,
                  true,
                  "42440"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FuelCase {
  const char* name;
  const char* initial;
  const char* taxi;
  const char* trip;
  const char* message;  // nullptr: accepted
  int box;              // the box that takes the focus, or
  const char* takeoff;  // the takeoff weight shown when accepted
  friend void PrintTo(const FuelCase& c, std::ostream* os) { *os << c.name; }
};

class WBFuel : public WBWindow, public ::testing::WithParamInterface<FuelCase> {};

TEST_P(WBFuel, RefusedEntriesNameTheBoxAndStopTheRun) {
  Open();
  const FuelCase& c = GetParam();
  TypeWorkedLoading();
  w->CommandGo1->click();
  dialogs_.messages.clear();
  w->TextFuel1->setText(c.initial);
  w->TextFuel2->setText(c.taxi);
  w->TextFuel3->setText(c.trip);
  w->CommandGo1->click();
  if (!c.message) {
    // Accepted: the run goes on (a full tank may still raise the ramp messages).
    for (const QString& m : dialogs_.messages)
      EXPECT_FALSE(m.startsWith("Please Correct")) << m.toStdString();
    EXPECT_EQ(w->TextTOW->text(), c.takeoff);
    return;
  }
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(dialogs_.messages[0], c.message);
  QLineEdit* boxes[] = {nullptr, w->TextFuel1, w->TextFuel2, w->TextFuel3};
  EXPECT_TRUE(boxes[c.box]->hasFocus());
  // The earlier run's results went as the fuel was changed; a refused run computes none.
  EXPECT_TRUE(w->TextTOW->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WBFuel,
    ::testing::Values(
        FuelCase{"InitialAtMaximum", "21000", "0", "0", nullptr, 0, "45440"},
        FuelCase{"InitialAboveMaximum", "21000.5", "0", "0",
                 "Please Correct Fuel amount! (21000 lbs Max.)", 1, ""},
        FuelCase{"TaxiAboveMaximum", "8000", "1001", "0",
                 "Please Correct Taxi Fuel (1000 lbs Max.)", 2, ""},
        FuelCase{"TripEqualToFuelLessTaxi", "8000", "200", "7800", nullptr, 0, "32240"},
        FuelCase{"TripAboveFuelLessTaxi", "8000", "200", "7801", "Please Correct Trip Fuel", 3, ""},
        FuelCase{"EmptyBoxesReadZero", "", "", "", nullptr, 0, "24440"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WBWindow, EmptyBOWAndLoadsThatAreNoNumbersStopTheRun) {
  Open();
  TypeWorkedLoading();
  w->TextBOW->clear();
  w->CommandGo1->click();
  EXPECT_EQ(w->TextBOW->text(), "0");
  EXPECT_EQ(dialogs_.messages, QStringList{"Check BOW!"});
  EXPECT_TRUE(w->TextTOW->text().isEmpty());
  // An empty load box becomes "0"; one holding no number is named and computes nothing.
  dialogs_.messages.clear();
  w->TextBOW->setText("24000");
  w->TextSeat1[1]->clear();
  w->TextSeat1[2]->setText("1:7");
  w->CommandGo1->click();
  EXPECT_EQ(w->TextSeat1[1]->text(), "0");
  EXPECT_EQ(dialogs_.messages, QStringList{"Please Correct the Load of Seat 2!"});
  EXPECT_TRUE(w->TextTOW->text().isEmpty());
}

TEST_F(WBWindow, ClearEmptiesTheLoadingAndTakesThePointsOutOfTheFrame) {
  Open();
  TypeWorkedLoading();
  w->CommandGo1->click();
  w->CommandClear1->click();
  for (QLineEdit* b :
       {w->TextSeat1[1], w->TextSeat1[2], w->TextBagg1[1], w->TextFuel1, w->TextFuel3})
    EXPECT_EQ(b->text(), "0");
  for (QLineEdit* b : {w->TextRmpW, w->TextTOW, w->TextLndW, w->TextZFW})
    EXPECT_TRUE(b->text().isEmpty());
  EXPECT_EQ(w->LabelLegend2->text(), "Landing Weight        -  %MAC");
  const EnvelopeFrame* f = w->FrameCGenv1;
  for (const DrawnMark* m : {&f->Image2, &f->Shape1, &f->Shape2}) EXPECT_GT(m->left, f->WidthTw());
  EXPECT_EQ(gs.WBTOW, gs.MTOW);
}

TEST_F(WBWindow, FillSeatsFillsTheSeatsInUseOnly) {
  WriteConfiguration(Configuration(6, 2));
  Open();
  w->TextSeat1[7]->setText("55");
  w->Command170All->click();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w->TextSeat1[i]->text(), "170") << i;
  EXPECT_EQ(w->TextSeat1[7]->text(), "55");
  EXPECT_TRUE(w->TextBagg1[1]->hasFocus());
}

TEST_F(WBWindow, TotalWeightShowsTheSumsWithoutComputing) {
  Open();
  TypeWorkedLoading();
  w->TextSeat1[2]->clear();
  w->MnuTotalWeight->trigger();
  EXPECT_EQ(w->TextSeat1[2]->text(), "0");
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(dialogs_.messages[0],
            "----   Total Weight in Seats and Baggage:    ----\r\n\r\n"
            "    Ramp Weight:     32270 lb.\r\n    T.O. Weight:     32070 lb.\r\n"
            "    Land.Weight:     28070 lb.\r\n    ZFW  Weight:     24270 lb.");
  EXPECT_TRUE(w->TextTOW->text().isEmpty());
}

TEST_F(WBWindow, MenuBarAndItsCommands) {
  Open();
  QStringList captions;
  for (QAction* a : w->menuBar()->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"&File", "&Takeoff", "&Landing", "W&&B &Configuration",
                                   "Total Weight", "&Select Configuration", "&Help"}));
  QStringList file;
  for (QAction* a : w->MnuFile->actions()) file << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(file, (QStringList{"Save Output / Print", "-", "E&xit"}));
  // Save Output / Print: the report window builds the load sheet of this window beside it.
  gs.ActiveScreen = "Takeoff";
  w->MnuFileSaveOutput->trigger();
  EXPECT_EQ(gs.ActiveScreen, "WB");
  ASSERT_NE(LoadedReportWindow(), nullptr);
  EXPECT_TRUE(LoadedReportWindow()->isVisible());
  EXPECT_TRUE(w->isEnabled());
  w->mnuHelpUsingWB->trigger();
  ASSERT_NE(LoadedHelpWindow(), nullptr);
  EXPECT_TRUE(LoadedHelpWindow()->isVisible());
}

// ---- Keys -----------------------------------------------------------------------------------

struct TypedCase {
  const char* name;
  bool configWindow;  // a box of the configuration window, else of the main window
  const char* box;    // object name
  const char* typed;
  const char* kept;
  friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

class WBTyped : public WBWindow, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(WBTyped, BoxesKeepOnlyTheirCharacters) {
  WriteConfiguration(Configuration(6, 6));
  Open();
  QWidget* window = w;
  if (GetParam().configWindow) {
    w->mnuWBconfig->trigger();
    window = w->LoadedConfigWindow();
    ASSERT_NE(window, nullptr);
  }
  auto* box = window->findChild<QLineEdit*>(GetParam().box);
  ASSERT_NE(box, nullptr);
  QApplication::setActiveWindow(box->window());
  box->clear();
  box->setFocus();
  QTest::keyClicks(box, GetParam().typed);
  EXPECT_EQ(box->text(), GetParam().kept);
  // The filter discards the control character of Ctrl+V too: nothing is pasted, except into
  // the name boxes, which have no filter.
  QApplication::clipboard()->setText("99");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  const bool nameBox = box->objectName().startsWith("Name");
  EXPECT_EQ(box->text(), QString(GetParam().kept) + (nameBox ? "99" : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WBTyped,
    ::testing::Values(
        TypedCase{"SeatLoad", false, "TextSeat1(1)", "1a *2:;-.+,/", "12:;"},
        TypedCase{"SeatLoadSixTakesMinus", false, "TextSeat1(6)", "-12.", "-12"},
        TypedCase{"BaggageSixTakesMinus", false, "TextBagg1(6)", "-5", "-5"},
        TypedCase{"FuelTakesNoMinus", false, "TextFuel1", "-8000:", "8000:"},
        TypedCase{"ConfigBOWTakesPoint", true, "TextBOW", "12.5-:x", "12.5"},
        TypedCase{"ConfigCountTakesPoint", true, "Text2", "2.5;", "2.5"},
        TypedCase{"ConfigArmTakesMinusAndPoint", true, "TextSeat1(3)", "-150.5:a", "-150.5"},
        TypedCase{"ConfigNameTakesAnything", true, "NameSeat1(3)", "Divan, Aft *", "Divan, Aft *"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WBWindow, ArrowsAndEnterMoveBetweenTheBoxesInUse) {
  WriteConfiguration(Configuration(5, 2));
  Open();
  auto key = [](QWidget* box, Qt::Key k) {
    box->setFocus();
    QTest::keyClick(box, k);
  };
  key(w->TextSeat1[5], Qt::Key_Down);
  EXPECT_TRUE(w->TextBagg1[1]->hasFocus());
  key(w->TextSeat1[5], Qt::Key_Return);
  EXPECT_TRUE(w->TextBagg1[1]->hasFocus());
  key(w->TextBagg1[1], Qt::Key_Up);
  EXPECT_TRUE(w->TextSeat1[5]->hasFocus());
  key(w->TextSeat1[1], Qt::Key_Up);
  EXPECT_TRUE(w->TextSeat1[1]->hasFocus());
  key(w->TextBagg1[2], Qt::Key_Return);
  EXPECT_TRUE(w->TextFuel1->hasFocus());
  key(w->TextFuel1, Qt::Key_Up);
  EXPECT_TRUE(w->TextBagg1[2]->hasFocus());
  key(w->TextFuel3, Qt::Key_Down);
  EXPECT_TRUE(w->TextFuel1->hasFocus());
  w->TextFuel3->setText("0");
  key(w->TextFuel3, Qt::Key_Return);
  EXPECT_TRUE(w->CommandGo1->hasFocus());
  EXPECT_TRUE(w->TextTOW->text().isEmpty());  // focus only: nothing computed
  EXPECT_EQ(w->TextFuel3->text(), "0");       // Enter is not inserted
}

// Enter in the trip-fuel box moves the focus to Go; a further Enter (main keyboard or keypad)
// presses it: the corrected loading is computed and the red marks of the earlier run go.
TEST_F(WBWindow, EnterOnTheFocusedGoComputesAndClearsTheOldWarnings) {
  Open();
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
    TypeWorkedLoading();
    w->TextFuel1->setText("21000");  // ramp weight 45440 lb: over the limit
    w->CommandGo1->click();
    ASSERT_TRUE(IsRed(w->TextRmpW));
    ASSERT_FALSE(w->LabelWarning->isHidden());
    w->TextFuel1->setText("8000");  // the changed fuel takes the earlier run's results away
    EXPECT_TRUE(w->TextRmpW->text().isEmpty());
    w->TextFuel3->setFocus();
    QTest::keyClick(w->TextFuel3, Qt::Key_Return);
    ASSERT_TRUE(w->CommandGo1->hasFocus());
    EXPECT_TRUE(w->TextRmpW->text().isEmpty());  // focus only so far
    QTest::keyClick(w->CommandGo1, key, modifiers);
    EXPECT_EQ(w->TextRmpW->text(), "32440") << key;
    EXPECT_FALSE(IsRed(w->TextRmpW)) << key;
    EXPECT_TRUE(w->LabelWarning->isHidden()) << key;
  }
}

// Enter in the configuration window stores the counts and the BOW at once; Cancel puts them
// back, so that the keys, Fill Seats, Total Weight and Go all go on with the rows and the BOW
// the window shows (Go weighing the hidden rows 3-10 too would give 25800 lb, not 24440).
TEST_F(WBWindow, CancelledConfigurationLeavesTheRowsAndTheBOWAsShown) {
  Open();
  auto enterAndCancel = [this](QLineEdit* FormWBconfig::*box, const char* text) {
    w->mnuWBconfig->trigger();
    FormWBconfig* c = w->LoadedConfigWindow();
    ASSERT_NE(c, nullptr);
    QApplication::setActiveWindow(c);
    QLineEdit* b = c->*box;
    b->setText(text);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    c->CommandCancel->click();
    DeleteUnloaded();
    QApplication::setActiveWindow(w);
  };
  enterAndCancel(&FormWBconfig::Text2, "10");
  EXPECT_EQ(gs.NumSeats, 2);
  enterAndCancel(&FormWBconfig::Text1, "5");
  EXPECT_EQ(gs.NumBaggAreas, 1);
  enterAndCancel(&FormWBconfig::TextBOW, "30000");
  EXPECT_EQ(gs.BOW, 24000);
  ASSERT_FALSE(w->TextSeat1[3]->isVisibleTo(w));
  // The keys move within the rows shown.
  w->TextSeat1[2]->setFocus();
  QTest::keyClick(w->TextSeat1[2], Qt::Key_Down);
  EXPECT_TRUE(w->TextBagg1[1]->hasFocus());
  // Fill Seats, Total Weight and Go weigh the two seats and one baggage area shown.
  w->Command170All->click();
  EXPECT_EQ(w->TextSeat1[3]->text(), "0");
  w->TextBagg1[1]->setText("100");
  w->MnuTotalWeight->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("ZFW  Weight:     24440 lb."))
      << dialogs_.messages[0].toStdString();
  w->CommandGo1->click();
  EXPECT_EQ(w->TextZFW->text(), "24440");
  EXPECT_EQ(gs.WBZFW, 24440);
}

// Esc cancels the configuration window as Cancel does, wherever its focus is: what Enter stored
// goes back, the main window takes the keyboard back and no file is written.
TEST_F(WBWindow, EscCancelsTheConfigurationAsCancelDoes) {
  Open();
  const std::string file = FolderFile(kWBconfigUserDefinedFileName);
  const std::string written = ReadFile(file);
  struct Place {
    const char* name;
    std::function<QWidget*(FormWBconfig*)> widget;
  };
  const std::vector<Place> places = {
      {"the BOW-arm box", [](FormWBconfig* c) { return c->TextBOWarm; }},
      {"the seat count box", [](FormWBconfig* c) { return c->Text2; }},
      {"a seat's name box", [](FormWBconfig* c) { return c->NameSeat1[1]; }},
      {"a seat's arm box", [](FormWBconfig* c) { return c->TextSeat1[1]; }},
      {"Save", [](FormWBconfig* c) { return c->CommandDone; }},
      {"the window itself", [](FormWBconfig* c) { return c; }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    w->TextSeat1[1]->setFocus();
    w->mnuWBconfig->trigger();
    FormWBconfig* c = w->LoadedConfigWindow();
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(w->isEnabled());
    QApplication::setActiveWindow(c);
    c->TextBOW->setText("30000");
    c->TextBOW->setFocus();
    QTest::keyClick(c->TextBOW, Qt::Key_Return);
    ASSERT_EQ(gs.BOW, 30000);  // stored by Enter
    QWidget* at = place.widget(c);
    ASSERT_TRUE(at->isEnabled());
    if (at == c) {
      if (QWidget* focused = c->focusWidget()) focused->clearFocus();
    } else {
      at->setFocus();
    }
    QTest::keyClick(at, Qt::Key_Escape);
    DeleteUnloaded();
    EXPECT_EQ(w->LoadedConfigWindow(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(gs.BOW, 24000);
    EXPECT_EQ(ReadFile(file), written);
    EXPECT_EQ(w->focusWidget(), w->TextSeat1[1]);
    QApplication::setActiveWindow(w);
  }
}

// The configuration window is the weight-and-balance window's own: a frameless tool window with
// that window as its parent and modal to it alone, so the window manager keeps it above that
// window (clicking the greyed window no longer hides it) and it goes with it. It is shown without
// waiting, stays the window the pilot works in while its owner is disabled, and has the place and
// size it always had.
TEST_F(WBWindow, TheConfigurationWindowBelongsToTheWeightAndBalanceWindow) {
  Open();
  w->mnuWBconfig->trigger();  // returns with the window shown
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->isVisible());
  EXPECT_EQ(c->parentWidget(), w);
  EXPECT_TRUE(c->isWindow());
  EXPECT_TRUE(c->windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(c->windowFlags().testFlag(Qt::FramelessWindowHint));
  ASSERT_NE(c->windowHandle(), nullptr);
  EXPECT_EQ(c->windowHandle()->transientParent(), w->windowHandle());
  EXPECT_EQ(c->windowModality(), Qt::WindowModal);
  EXPECT_EQ(c->pos(), w->pos());
  EXPECT_EQ(c->size(), QSize(Px(9000), Px(8900)));
  // The owner is disabled; the configuration window is not, and takes what is typed.
  EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(c->isEnabled());
  QApplication::setActiveWindow(c);
  c->TextBOWarm->setFocus();
  c->TextBOWarm->selectAll();
  QTest::keyClicks(c->TextBOWarm, "3.5");
  EXPECT_EQ(c->TextBOWarm->text(), "3.5");
  c->CommandCancel->click();
  DeleteUnloaded();
  EXPECT_EQ(w->LoadedConfigWindow(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  // Opened again, it is owned again; and it goes with its owner.
  w->mnuWBconfig->trigger();
  QPointer<FormWBconfig> again = w->LoadedConfigWindow();
  ASSERT_FALSE(again.isNull());
  EXPECT_EQ(again->parentWidget(), w);
  EXPECT_TRUE(again->isEnabled());
  delete w;
  w = nullptr;
  EXPECT_TRUE(again.isNull());
}

// Save applies all of it: the counts stored by Enter lay the window out.
TEST_F(WBWindow, SavedConfigurationShowsTheRowsItWeighs) {
  Open();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  QApplication::setActiveWindow(c);
  c->Text2->setText("4");
  c->Text2->setFocus();
  QTest::keyClick(c->Text2, Qt::Key_Return);
  c->CommandDone->click();
  DeleteUnloaded();
  EXPECT_EQ(gs.NumSeats, 4);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(w->TextSeat1[i]->isVisibleTo(w), i <= 4) << i;
  w->Command170All->click();
  w->CommandGo1->click();
  EXPECT_EQ(w->TextZFW->text(), "24680");  // 24000 + 4 x 170
}

// The configuration window leaves the pilot's loading alone: what was typed since the file
// was last written stays in the boxes (and goes into the file on Save), and the results of a
// Go stay only while they still belong to the stations in use.
struct ConfigCloseCase {
  const char* name;
  bool save;
  const char* seatArm1;  // typed into the first seat's arm box; nullptr leaves it
  bool resultsStay;
};

class WBConfigClose : public WBWindow, public ::testing::WithParamInterface<ConfigCloseCase> {};

TEST_P(WBConfigClose, KeepsTheTypedLoadingAndOnlyResultsThatStillBelong) {
  const ConfigCloseCase& k = GetParam();
  Open();  // the file holds 0 lb everywhere
  TypeWorkedLoading();
  w->TextSeat1[1]->setText("205");  // typed since the file was last written
  w->TextFuel1->setText("6000");
  w->CommandGo1->click();
  ASSERT_EQ(w->TextZFW->text(), "24475");  // 24000 + 205 + 170 + 100
  const QString legend = w->LabelLegend1->text();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TextSeat1[1]->text(), "-150");  // the configuration window shows the file
  EXPECT_EQ(w->TextSeat1[1]->text(), "205");
  EXPECT_EQ(gs.SeatWeight[1], 205);  // the loads the Go weighed, not the file's
  EXPECT_EQ(gs.FuelLoad[1], 6000);
  if (k.seatArm1) c->TextSeat1[1]->setText(k.seatArm1);
  (k.save ? c->CommandDone : c->CommandCancel)->click();
  DeleteUnloaded();
  ASSERT_EQ(w->LoadedConfigWindow(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(w->TextSeat1[1]->text(), "205");
  EXPECT_EQ(w->TextSeat1[2]->text(), "170");
  EXPECT_EQ(w->TextBagg1[1]->text(), "100");
  EXPECT_EQ(w->TextFuel1->text(), "6000");
  EXPECT_EQ(w->TextFuel3->text(), "4000");
  if (k.save) {
    const auto values = ParseWBconfigValues(ReadFile(FolderFile(kWBconfigUserDefinedFileName)));
    ASSERT_EQ(values.size(), 111u);
    EXPECT_EQ(values[2], "205");     // first seat load
    EXPECT_EQ(values[104], "6000");  // initial fuel
  }
  const EnvelopeFrame* f = w->FrameCGenv1;
  if (k.resultsStay) {
    EXPECT_EQ(w->TextZFW->text(), "24475");
    EXPECT_EQ(w->LabelLegend1->text(), legend);
    EXPECT_LT(f->Image2.left, f->WidthTw());
  } else {
    for (QLineEdit* b : {w->TextRmpW, w->TextTOW, w->TextLndW, w->TextZFW})
      EXPECT_TRUE(b->text().isEmpty());
    EXPECT_EQ(w->LabelLegend1->text(), "Takoff Weight           -  %MAC");
    EXPECT_EQ(w->LabelLegend3->text(), "Zero Fuel Weight     -  %MAC");
    for (const DrawnMark* m : {&f->Image2, &f->Shape1, &f->Shape2})
      EXPECT_GT(m->left, f->WidthTw());
    EXPECT_EQ(gs.WBZFW, gs.MZFW);
  }
  // A new Go weighs what the boxes show.
  w->CommandGo1->click();
  EXPECT_EQ(w->TextZFW->text(), "24475");  // 24000 + 205 + 170 + 100
}

INSTANTIATE_TEST_SUITE_P(Closes, WBConfigClose,
                         ::testing::Values(ConfigCloseCase{"Cancel", false, nullptr, true},
                                           ConfigCloseCase{"CancelAfterTypingAnArm", false, "-120",
                                                           true},
                                           ConfigCloseCase{"SaveUnchanged", true, nullptr, true},
                                           ConfigCloseCase{"SaveWithANewArm", true, "-120", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nothing worked out, a Save lays the window out again with the legends' bare titles,
// not the figures of the points parked outside the frame.
TEST_F(WBWindow, ConfigurationSaveWithoutResultsKeepsTheBareLegends) {
  Open();
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {  // and after a Go and a Clear
      TypeWorkedLoading();
      w->CommandGo1->click();
      w->CommandClear1->click();
    }
    w->mnuWBconfig->trigger();
    w->LoadedConfigWindow()->CommandDone->click();
    DeleteUnloaded();
    EXPECT_TRUE(w->TextTOW->text().isEmpty()) << round;
    EXPECT_EQ(w->LabelLegend1->text(), "Takoff Weight           -  %MAC") << round;
    EXPECT_EQ(w->LabelLegend2->text(), "Landing Weight        -  %MAC") << round;
    EXPECT_EQ(w->LabelLegend3->text(), "Zero Fuel Weight     -  %MAC") << round;
  }
}

TEST_F(WBWindow, ScrollBarMovesTheContent) {
  WriteConfiguration(Configuration(24, 10));
  Open();
  ASSERT_TRUE(w->VScroll1->isVisibleTo(w));
  EXPECT_EQ(w->VScroll1->maximum(), 2262);
  w->VScroll1->setValue(600);
  EXPECT_DOUBLE_EQ(w->Frame1TopTw(), -600);
  EXPECT_EQ(w->Frame1->y(), Px(-600));
}

// With 24 seats and 10 baggage areas the scroll bar lies whole inside the window, at least as
// wide as the platform's scroll bars; the wheel over the loading scrolls it, and at the end of
// the scroll the last baggage area is in view.
TEST_F(WBWindow, WheelAndAWholeScrollBarReachTheLastBaggageArea) {
  WriteConfiguration(Configuration(24, 10));
  Open();
  QWidget* client = w->centralWidget();
  ASSERT_TRUE(w->VScroll1->isVisibleTo(w));
  EXPECT_TRUE(client->rect().contains(w->VScroll1->geometry())) << w->VScroll1->x();
  EXPECT_GE(w->VScroll1->width(),
            w->VScroll1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w->VScroll1));
  // The bar stays at the right edge when the window is widened.
  w->resize(w->width() + 100, w->height());
  EXPECT_EQ(w->VScroll1->geometry().right(), client->rect().right());

  // Notches towards the pilot scroll down (positive), away from him up.
  auto wheel = [](QWidget* over, int notches) {
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QSpontaneKeyEvent::setSpontaneous(&e);  // as from the mouse
      QApplication::sendEvent(over, &e);
    }
  };
  wheel(w->TextBagg1[3], 1);
  EXPECT_GT(w->VScroll1->value(), 0);
  EXPECT_EQ(w->Frame1->y(), Px(-w->VScroll1->value()));
  wheel(w->LabelSeat1[20], 50);
  EXPECT_EQ(w->VScroll1->value(), w->VScroll1->maximum());
  const QRect last(w->TextBagg1[10]->mapTo(client, QPoint(0, 0)), w->TextBagg1[10]->size());
  EXPECT_TRUE(client->rect().contains(last)) << last.bottom() << " in " << client->height();
  wheel(w->FrameCGenv1, -50);
  EXPECT_EQ(w->VScroll1->value(), 0);
}

// With 24 seats and 10 baggage areas the keyboard alone loads every station: Tab walks every
// box in use in order and Enter goes down the areas, the loading scrolls so that each box is
// in view as it takes the focus, and only the focused box shows its text selected: Tab never
// passes from Area 4 to the initial fuel over the areas the scroll bar has moved out of view,
// Enter never fills Area 5 unseen, and the areas passed over keep no "0" shown selected.
TEST_F(WBWindow, KeyboardReachesEveryStationInViewAndSelectsOnlyTheFocusedBox) {
  WriteConfiguration(Configuration(24, 10));
  Open();
  ASSERT_TRUE(w->VScroll1->isVisibleTo(w));
  QWidget* client = w->centralWidget();
  const auto inView = [&](const QWidget* box) {
    return client->rect().contains(QRect(box->mapTo(client, QPoint(0, 0)), box->size()));
  };
  std::vector<QLineEdit*> chain;
  for (int i = 1; i <= kWBSeatRows; ++i) chain.push_back(w->TextSeat1[i]);
  for (int j = 1; j <= kWBBaggageRows; ++j) chain.push_back(w->TextBagg1[j]);
  chain.push_back(w->TextFuel1);
  const auto onlyFocusedSelected = [&] {
    for (const QLineEdit* b : chain)
      if (b != QApplication::focusWidget() && b->hasSelectedText()) return false;
    return true;
  };

  w->TextSeat1[1]->setFocus(Qt::MouseFocusReason);
  Settle();
  for (std::size_t k = 1; k < chain.size(); ++k) {
    const std::string name = chain[k]->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), chain[k]) << name;
    EXPECT_TRUE(inView(chain[k])) << name;
    EXPECT_EQ(chain[k]->selectedText(), chain[k]->text()) << name;
    EXPECT_TRUE(onlyFocusedSelected()) << name;
  }
  // Shift+Tab back to the first seat scrolls back up.
  for (std::size_t k = chain.size() - 1; k-- > 0;) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), chain[k]) << chain[k]->objectName().toStdString();
    EXPECT_TRUE(inView(chain[k])) << chain[k]->objectName().toStdString();
  }
  EXPECT_EQ(w->VScroll1->value(), 0);

  // From the tailcone seat, Enter goes down the areas; each is seen as it is filled.
  w->TextSeat1[24]->setFocus(Qt::MouseFocusReason);
  Settle();
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), w->TextBagg1[j]) << j;
    EXPECT_TRUE(inView(w->TextBagg1[j])) << j;
    QTest::keyClicks(w->TextBagg1[j], "55");
    EXPECT_EQ(w->TextBagg1[j]->text(), "55") << j;
    EXPECT_TRUE(onlyFocusedSelected()) << j;
  }
  QTest::keyClick(w->TextBagg1[kWBBaggageRows], Qt::Key_Return);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), w->TextFuel1);
  EXPECT_TRUE(inView(w->TextFuel1));
}

// A load changed after Go takes the results of that run away, as Clear does, so that neither
// the window, the hand-over nor the load sheet sets the loads of one run beside the weights of
// another (250 lb typed into seat 1 after Go never stands on the load sheet under a zero-fuel
// weight worked out for 170 lb). Moving through the boxes and Total Weight leave the results.
TEST_F(WBWindow, ALoadChangedAfterGoTakesTheResultsAway) {
  struct Change {
    const char* name;
    std::function<void(Form1WB*)> change;
    bool clears;
  };
  const std::vector<Change> changes = {
      {"seat typed",
       [](Form1WB* f) {
         f->TextSeat1[1]->setFocus();
         Settle();
         QTest::keyClicks(f->TextSeat1[1], "250");
       },
       true},
      {"baggage typed",
       [](Form1WB* f) {
         f->TextBagg1[1]->setFocus();
         Settle();
         QTest::keyClick(f->TextBagg1[1], Qt::Key_Backspace);
       },
       true},
      {"trip fuel typed",
       [](Form1WB* f) {
         f->TextFuel3->setFocus();
         Settle();
         QTest::keyClicks(f->TextFuel3, "3000");
       },
       true},
      {"seats filled", [](Form1WB* f) { f->Command170All->click(); }, true},
      {"moved through by Enter",
       [](Form1WB* f) {
         f->TextSeat1[1]->setFocus();
         for (int k = 0; k < 6; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       },
       false},
      {"total weight", [](Form1WB* f) { f->MnuTotalWeight->trigger(); }, false},
  };
  Open();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    QApplication::setActiveWindow(w);
    TypeWorkedLoading();
    w->TextSeat1[2]->setText("0");
    w->CommandGo1->click();
    ASSERT_EQ(w->TextZFW->text(), "24270");
    dialogs_.messages.clear();
    c.change(w);
    Settle();
    EXPECT_EQ(w->TextZFW->text().isEmpty(), c.clears);
    EXPECT_EQ(w->TextTOW->text().isEmpty(), c.clears);
    gs.ActiveScreen = "WB";
    FormFileSave& r = ShowReportWindow();
    const QString sheet = r.RichTextBox1->Text();
    EXPECT_EQ(sheet.contains(kWBNotComputedLine), c.clears) << sheet.toStdString();
    if (c.clears) {
      EXPECT_FALSE(sheet.contains(" 24270 ")) << sheet.toStdString();
      EXPECT_EQ(w->LabelLegend1->text(), "Takoff Weight           -  %MAC");
    }
    r.close();
    DeleteUnloaded();
  }
}

// The switch to the takeoff or landing window writes the loading into the configuration file;
// when that fails (a full disk) the window stays, with what the pilot typed, and says so, as
// the takeoff and landing windows do, rather than being unloaded anyway with seat 1 = 199 and
// initial fuel 7777 coming back as 0 and 0.
TEST_F(WBWindow, SwitchThatCannotWriteTheConfigurationKeepsTheWindowAndItsLoading) {
  for (const bool toTakeoff : {true, false}) {
    SCOPED_TRACE(toTakeoff ? "to takeoff" : "to landing");
    Open();
    const std::string before = ReadFile(FolderFile(kWBconfigUserDefinedFileName));
    TypeLoadingToKeep();
    dialogs_.messages.clear();
    {
      tarvex::testing::FailingFileWrites fullDisk;
      (toTakeoff ? w->mnuTakeoff : w->mnuLanding)->trigger();
    }
    const QString message = ExpectSwitchRefused(toTakeoff);
    ASSERT_EQ(LoadedWeightBalanceWindow(), w);
    EXPECT_TRUE(message.contains(kWBconfigUserDefinedFileName)) << message.toStdString();
    EXPECT_EQ(ReadFile(FolderFile(kWBconfigUserDefinedFileName)), before);
    // With room on the disk again, the switch goes through and the loading is kept.
    (toTakeoff ? w->mnuTakeoff : w->mnuLanding)->trigger();
    DeleteUnloaded();
    EXPECT_EQ(LoadedWeightBalanceWindow(), nullptr);
    EXPECT_TRUE(toTakeoff ? TakeoffWindowVisible() : LandingWindowVisible());
    const auto values = ParseWBconfigValues(ReadFile(FolderFile(kWBconfigUserDefinedFileName)));
    ASSERT_EQ(values.size(), 111u);
    EXPECT_EQ(values[2], "199");
    if (!toTakeoff) LandingWindow().mnuTakeoff->trigger();
    ASSERT_TRUE(TakeoffWindowVisible());
  }
}

// The takeoff and landing windows come back from the settings file. A switch to them that
// cannot read it (replaced by a folder, 2 MB of junk, cut short, gone) stays in the window with
// the loading typed, names the file and says what to do, and writes nothing; the program goes
// on, and once the file is back the same switch goes through. Before, the message said that the
// program would close, and it did, with the loading lost.
TEST_F(WBWindow, SwitchThatCannotReadTheSettingsKeepsTheWindowAndItsLoading) {
  namespace fs = std::filesystem;
  Open();
  const std::string settings = FolderFile(kSettingsFileName);
  const std::string configuration = FolderFile(kWBconfigUserDefinedFileName);
  const std::string lines = ReadFile(settings);
  const struct {
    const char* name;
    std::function<void()> put;
    const char* said;
  } entries[] = {
      {"a folder",
       [&] {
         fs::create_directory(settings);
         WriteFile(settings + "/" + kSettingsFileName, lines);
       },
       "it is a folder"},
      {"2 MB of junk", [&] { WriteFile(settings, std::string(2 * 1024 * 1024, '#')); },
       "is too large to be read"},
      {"the file cut short", [&] { WriteFile(settings, lines.substr(0, lines.size() / 2)); },
       "is damaged"},
      {"nothing", [] {}, "is missing"},
  };
  for (const bool toTakeoff : {true, false}) {
    for (const auto& e : entries) {
      SCOPED_TRACE(std::string(toTakeoff ? "to takeoff, " : "to landing, ") + e.name);
      const std::string configurationBefore = ReadFile(configuration);
      TypeLoadingToKeep();
      fs::remove(settings);
      e.put();
      const std::string entry = tarvex::testing::EntrySnapshot(settings);
      dialogs_.messages.clear();
      (toTakeoff ? w->mnuTakeoff : w->mnuLanding)->trigger();
      const QString message = ExpectSwitchRefused(toTakeoff);
      ASSERT_EQ(LoadedWeightBalanceWindow(), w);
      EXPECT_TRUE(message.contains(QString::fromStdString("\"" + settings + "\" ")))
          << message.toStdString();
      EXPECT_TRUE(message.contains(e.said)) << message.toStdString();
      EXPECT_FALSE(message.contains("will close")) << message.toStdString();
      EXPECT_EQ(tarvex::testing::EntrySnapshot(settings), entry);
      EXPECT_EQ(ReadFile(configuration), configurationBefore);
      // The file back: the switch goes through, with the loading saved, and back again.
      fs::remove_all(settings);
      WriteFile(settings, lines);
      dialogs_.messages.clear();
      (toTakeoff ? w->mnuTakeoff : w->mnuLanding)->trigger();
      DeleteUnloaded();
      EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
      EXPECT_EQ(LoadedWeightBalanceWindow(), nullptr);
      ASSERT_TRUE(toTakeoff ? TakeoffWindowVisible() : LandingWindowVisible());
      EXPECT_EQ(ParseWBconfigValues(ReadFile(configuration)).at(2), "199");
      (toTakeoff ? TakeoffWindow().mnuWB : LandingWindow().mnuWB)->trigger();
      DeleteUnloaded();
      w = LoadedWeightBalanceWindow();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->TextSeat1[1]->text(), "199");
    }
  }
}

// The switches from the takeoff and landing windows write the settings file and read it back.
// One whose reading back fails (a disk failing after the write) stays in its window with every
// input and says so: the window loaded again would have come back without them. Before, the
// program ended.
TEST_F(WBWindow, SwitchWhoseSettingsCannotBeReadBackKeepsTheWindowAndItsInputs) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  const std::string settings = FolderFile(kSettingsFileName);
  const struct {
    const char* name;
    bool fromTakeoff;
    MainScreen to;
  } switches[] = {{"takeoff to landing", true, MainScreen::Landing},
                  {"takeoff to weight and balance", true, MainScreen::WeightBalance},
                  {"landing to takeoff", false, MainScreen::Takeoff},
                  {"landing to weight and balance", false, MainScreen::WeightBalance}};
  for (const auto& sw : switches) {
    SCOPED_TRACE(sw.name);
    if (!sw.fromTakeoff) {
      TakeoffWindow().mnuLanding->trigger();
      ASSERT_TRUE(LandingWindowVisible());
    }
    QMainWindow* from = sw.fromTakeoff ? static_cast<QMainWindow*>(&TakeoffWindow())
                                       : static_cast<QMainWindow*>(&LandingWindow());
    QLineEdit* box = sw.fromTakeoff ? TakeoffWindow().Text1[3] : LandingWindow().Text1[3];
    box->setText("7123");
    const std::string activeScreen = gs.ActiveScreen;
    dialogs_.messages.clear();
    {
      // The writer's look at what stands there reads the file whole; the reading back fails.
      tarvex::testing::FailingReads failing(kSettingsFileName, ReadFile(settings).size() + 1);
      EXPECT_FALSE(SwitchMainWindow(from, sw.to));
    }
    DeleteUnloaded();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    const QString message = dialogs_.messages[0];
    EXPECT_TRUE(message.startsWith(QString::fromStdString("The file \"" + settings + "\" ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains("could not be read to its end")) << message.toStdString();
    EXPECT_TRUE(message.contains("\n\nThe window stays open with its inputs.\n\n"))
        << message.toStdString();
    // Written, then not read back.
    EXPECT_FALSE(message.contains("It was left as it is")) << message.toStdString();
    EXPECT_NE(ReadFile(settings).find("\"7123\""), std::string::npos);
    EXPECT_EQ(dialogs_.ends, 0);
    EXPECT_FALSE(ProgramEnding());
    ASSERT_EQ(sw.fromTakeoff ? static_cast<QMainWindow*>(LoadedTakeoffWindow())
                             : static_cast<QMainWindow*>(LoadedLandingWindow()),
              from);
    EXPECT_TRUE(from->isVisible());
    EXPECT_EQ(box->text(), "7123");
    EXPECT_FALSE(sw.fromTakeoff ? LandingWindowVisible() : TakeoffWindowVisible());
    EXPECT_FALSE(WeightBalanceWindowVisible());
    EXPECT_EQ(gs.ActiveScreen, activeScreen);
    // Readable again: the switch goes through with the input.
    EXPECT_TRUE(SwitchMainWindow(from, sw.to));
    DeleteUnloaded();
    EXPECT_EQ(dialogs_.messages.size(), 1) << dialogs_.messages.join("|").toStdString();
    EXPECT_EQ((sw.fromTakeoff ? TakeoffWindow().Text1[3] : LandingWindow().Text1[3])->text(),
              "7123");
    // Back to the takeoff window for the next switch.
    if (Form1WB* wb = LoadedWeightBalanceWindow()) {
      wb->mnuTakeoff->trigger();
    } else if (LandingWindowVisible()) {
      LandingWindow().mnuTakeoff->trigger();
    }
    DeleteUnloaded();
    ASSERT_TRUE(TakeoffWindowVisible());
  }
}

// The window's picture is drawn once from the top-left corner: the strips right of and below
// the loading frame show the window's cream back colour beyond the picture, never a second
// copy of it (the picture is not repeated over the window as tiles).
TEST_F(WBWindow, ThePictureIsDrawnOnceNotRepeated) {
  Open();
  const QImage picture(QString::fromStdString(FolderFile("QuorvelSplash.jpg")));
  ASSERT_FALSE(picture.isNull());
  QWidget* client = w->centralWidget();
  const QImage shown = client->grab().toImage();
  const QRect frame = w->Frame1->geometry();
  ASSERT_LT(frame.bottom() + 1, shown.height());
  const QColor cream(244, 237, 219);
  int strays = 0, looked = 0;
  const auto look = [&](int x, int y) {
    if (x < picture.width() && y < picture.height()) return;  // the picture itself
    ++looked;
    if (shown.pixelColor(x, y) != cream) ++strays;
  };
  for (int x = 0; x < shown.width(); x += 7)
    for (int y = frame.bottom() + 1; y < shown.height(); ++y) look(x, y);
  for (int y = 0; y < shown.height(); y += 7)
    for (int x = frame.right() + 1; x < shown.width() - w->VScroll1->width(); ++x) look(x, y);
  ASSERT_GT(looked, 0);
  EXPECT_EQ(strays, 0) << "of " << looked;
}

struct LayoutCase {
  const char* name;
  int seats, bags;
  double loadHeight, bagsTop, bagsHeight, frame1Height;
  int scrollMax;  // -1: no scroll bar
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class WBLayout : public WBWindow, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WBLayout, RowsFramesAndScrollBarFollowTheStationsInUse) {
  const LayoutCase& c = GetParam();
  WriteConfiguration(Configuration(c.seats, c.bags));
  Open();
  EXPECT_EQ(w->FrameLoad1->height(), Px(c.loadHeight));
  EXPECT_EQ(w->FrameBags1->y(), Px(c.bagsTop));
  EXPECT_EQ(w->FrameBags1->height(), Px(c.bagsHeight));
  EXPECT_DOUBLE_EQ(w->Frame1HeightTw(), c.frame1Height);
  EXPECT_EQ(w->VScroll1->isVisibleTo(w), c.scrollMax >= 0);
  if (c.scrollMax >= 0) {
    EXPECT_EQ(w->VScroll1->maximum(), c.scrollMax);
  }
  EXPECT_TRUE(w->TextSeat1[c.seats]->isVisibleTo(w));
  if (c.seats < 24) {
    EXPECT_FALSE(w->TextSeat1[c.seats + 1]->isVisibleTo(w));
  }
  if (c.bags < 10) {
    EXPECT_FALSE(w->LabelBagg1[c.bags + 1]->isVisibleTo(w));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WBLayout,
    ::testing::Values(LayoutCase{"AllStations", 24, 10, 8292, 8362, 3600, 12262, 2262},
                      LayoutCase{"EightSeatsThreeAreas", 8, 3, 2964, 3234, 1290, 9250, -1},
                      LayoutCase{"FifteenSeatsTenAreasNoBar", 15, 10, 5295, 5365, 3600, 9265, -1},
                      LayoutCase{"TwentySeatsSixAreas", 20, 6, 6960, 7030, 2280, 9610, 390},
                      LayoutCase{"TwelveAndThreeWideGap", 12, 3, 4296, 4566, 1290, 9250, -1},
                      LayoutCase{"TwelveAndFourNarrowGap", 12, 4, 4296, 4366, 1620, 9250, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The wordmark lies beneath the station frames. It may show below the last of them, but never
// in the strip between the seat and the baggage frames, where it looked like a fault of the
// loading rows.
struct WordmarkCase {
  const char* name;
  int seats, bags;
  bool shownBelow;  // part of it lies below the baggage frame
  friend void PrintTo(const WordmarkCase& c, std::ostream* os) { *os << c.name; }
};

class WBWordmark : public WBWindow, public ::testing::WithParamInterface<WordmarkCase> {};

TEST_P(WBWordmark, ShowsOnlyBelowTheStationFrames) {
  const WordmarkCase& c = GetParam();
  WriteConfiguration(Configuration(c.seats, c.bags));
  Open();
  const QImage image = w->Frame1->grab().toImage();
  const QColor cream = w->Frame1->palette().color(QPalette::Window);
  const QRect logo(Px(120), Px(7680), Px(3210), Px(1500));  // where the wordmark is drawn
  // Pixels of the wordmark's column between `top` and `bottom` that are not the background.
  auto marks = [&](int top, int bottom) {
    int n = 0;
    for (int y = std::max(top, logo.top()); y < std::min(bottom, logo.bottom() + 1); ++y)
      for (int x = logo.left(); x <= logo.right(); ++x)
        if (image.pixelColor(x, y) != cream) ++n;
    return n;
  };
  const int seatsBottom = w->FrameLoad1->geometry().bottom() + 1;
  const int bagsTop = w->FrameBags1->y();
  const int bagsBottom = w->FrameBags1->geometry().bottom() + 1;
  ASSERT_LT(seatsBottom, bagsTop);
  EXPECT_EQ(marks(seatsBottom, bagsTop), 0) << "between rows " << seatsBottom << ".." << bagsTop;
  EXPECT_EQ(marks(bagsBottom, image.height()) > 0, c.shownBelow);
}

INSTANTIATE_TEST_SUITE_P(Cases, WBWordmark,
                         ::testing::Values(WordmarkCase{"AllStations", 24, 10, false},
                                           WordmarkCase{"TwentyThreeSeatsOneArea", 23, 1, true},
                                           WordmarkCase{"TwentySeatsSixAreas", 20, 6, false},
                                           WordmarkCase{"EightSeatsThreeAreas", 8, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window draws the splash picture beneath the stations; a named pipe put at the picture's
// name after the start is not waited on: the window opens without the picture.
TEST_F(WBWindow, APipeAtTheSplashPicturesNameIsNotWaitedOn) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  const std::string path = FolderFile(kSplashPictureName);
  std::filesystem::remove(path);
  tarvex::testing::MakeStrangeEntry(path, tarvex::testing::EntryKind::NamedPipe, 0);
  tarvex::testing::PipeWatch watch(path);
  TakeoffWindow().mnuWB->trigger();
  DeleteUnloaded();
  EXPECT_FALSE(watch.ReaderWaited()) << "the window waited on the pipe";
  w = LoadedWeightBalanceWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
}

// ---- Configurations -------------------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  const char* number;
  bool original;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class WBChoice : public WBWindow, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WBChoice, TheActiveConfigurationIsShownAndLocked) {
  const ChoiceCase& c = GetParam();
  auto original = Configuration(3, 1);
  original.SeatName[1] = "Captain";
  WriteConfiguration(original, kWBconfigOriginalFileName);
  WriteFile(FolderFile(kWBconfigNumFileName), std::string(c.number) + "\r\n");
  Open();
  EXPECT_EQ(w->mnuSelectConfigurationOriginal->isChecked(), c.original);
  EXPECT_EQ(w->mnuSelectConfigurationUserDefined->isChecked(), !c.original);
  EXPECT_FALSE(w->mnuSelectConfigurationOriginal->isEnabled());
  EXPECT_TRUE(w->FrameCGenv1->title().endsWith(c.original ? " Original Configuration"
                                                          : " User-Defined Configuration"));
  EXPECT_EQ(w->Image4->isVisibleTo(w), c.original);
  EXPECT_EQ(w->LabelSeat1[1]->text(), c.original ? "Captain" : "Seat 1");
  EXPECT_EQ(gs.NumSeats, c.original ? 3 : 2);
  FormWBconfig* config = w->LoadedConfigWindow();
  ASSERT_NE(config, nullptr);  // created hidden by the loading
  EXPECT_FALSE(config->isVisible());
  EXPECT_EQ(config->NameSeat1[1]->isEnabled(), !c.original);
  EXPECT_EQ(config->TextBagg1[10]->isEnabled(), !c.original);
  EXPECT_EQ(config->Text2->text(), c.original ? "3" : "2");
}

INSTANTIATE_TEST_SUITE_P(Cases, WBChoice,
                         ::testing::Values(ChoiceCase{"UserDefined", "1", false},
                                           ChoiceCase{"Original", "2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WBWindow, UserDefinedMenuWritesTheNumberFileAndEmptiesTheResults) {
  WriteFile(FolderFile(kWBconfigNumFileName), "2\r\n");
  Open();
  TypeWorkedLoading();
  w->CommandGo1->click();
  w->mnuSelectConfigurationUserDefined->trigger();
  EXPECT_EQ(gs.WBconfigNum, 1);
  EXPECT_EQ(ReadFile(FolderFile(kWBconfigNumFileName)), "1\r\n");
  EXPECT_TRUE(w->mnuSelectConfigurationUserDefined->isChecked());
  EXPECT_TRUE(w->TextTOW->text().isEmpty());
  EXPECT_FALSE(w->Image4->isVisibleTo(w));
  // The points and legend figures go with the results.
  EXPECT_EQ(w->LabelLegend1->text(), "Takoff Weight           -  %MAC");
  EXPECT_GT(w->FrameCGenv1->Image2.left, w->FrameCGenv1->WidthTw());
}

// The rows shown follow the stations in use wherever they change, so that Go weighs exactly
// the rows the pilot sees: on a change of configuration, and on a Save while the window is
// maximized (which keeps its size).
TEST_F(WBWindow, RowsFollowTheStationsAfterAChoiceOfConfigurationAndWhileMaximized) {
  WriteConfiguration(Configuration(3, 2), kWBconfigOriginalFileName);
  WriteFile(FolderFile(kWBconfigNumFileName), "2\r\n");
  Open();
  ASSERT_TRUE(w->TextSeat1[3]->isVisibleTo(w));
  w->mnuSelectConfigurationUserDefined->trigger();  // 2 seats, 1 baggage area
  EXPECT_FALSE(w->TextSeat1[3]->isVisibleTo(w));
  EXPECT_FALSE(w->TextBagg1[2]->isVisibleTo(w));
  w->Command170All->click();
  w->CommandGo1->click();
  EXPECT_EQ(w->TextZFW->text(), "24340");  // 24000 + 2 x 170

  w->setWindowState(Qt::WindowMaximized);
  Settle();
  const QSize maximized = w->size();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  c->Text2->setText("5");
  c->CommandDone->click();
  DeleteUnloaded();
  EXPECT_EQ(gs.NumSeats, 5);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w->TextSeat1[i]->isVisibleTo(w), i <= 5) << i;
  EXPECT_EQ(w->size(), maximized);
}

TEST_F(WBWindow, MissingNumberFileIsNamedAndTheUserDefinedConfigurationServes) {
  std::filesystem::remove(FolderFile(kWBconfigNumFileName));
  Open();
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains(kWBconfigNumFileName));
  EXPECT_EQ(gs.WBconfigNum, 1);
  EXPECT_EQ(w->LabelSeat1[1]->text(), "Seat 1");
}

// A configuration file that stands but cannot be read is named once at the opening; the
// window opens as it does for a missing file.
TEST_F(WBWindow, AnUnreadableConfigurationFileIsNamedAtTheOpening) {
  const std::string path = FolderFile(kWBconfigUserDefinedFileName);
  std::filesystem::remove(path);
  tarvex::testing::MakeStrangeEntry(path, tarvex::testing::EntryKind::NamedPipe, 0);
  tarvex::testing::PipeWatch watch(path);
  std::ofstream(FolderFile(kWBconfigNumFileName), std::ios::binary) << "1\r\n";
  Open();
  EXPECT_FALSE(watch.ReaderWaited()) << "the window waited on the pipe";
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(dialogs_.messages[0].toStdString(),
            "The file \"" + path + "\" cannot be read: it is a named pipe, not a file.");
  EXPECT_EQ(gs.WBconfigNum, 1);
}

// ---- Files that could not be read ------------------------------------------------------------

using tarvex::testing::EntrySnapshot;

enum class Unread { Folder, NamedPipe, LinkToDevice, LinkToNowhere, OverSize, ReadError };

struct UnreadCase {
  const char* name;
  const char* file;
  Unread kind;
  friend void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }
};

// Every kind of entry the readers cannot read, at each of the four files the window reads, then
// each save the window makes: the configuration window's Save, the switch to the takeoff
// window, the choice of the User Defined configuration and Exit. The entry stays as it was;
// the save that leaves it says so once, naming it. Before, the save on leaving wrote a
// configuration of BOW 0 without names or seats over the pilot's file (a file with junk after
// its lines, a file whose reading failed, a link to a stick not plugged in), and the choice of
// configuration replaced the number file.
class WBUnreadFile : public WBWindow, public ::testing::WithParamInterface<UnreadCase> {
 protected:
  // Puts the entry at the file's name in place of the delivered file; a folder and an
  // over-size file hold the delivered lines, as the pilot's copy would.
  void PutEntry(const std::string& path, Unread kind) {
    const std::string delivered = ReadFile(path);
    std::filesystem::remove(path);
    switch (kind) {
      case Unread::Folder:
        std::filesystem::create_directory(path);
        WriteFile(path + "/lines.txt", delivered);
        break;
      case Unread::NamedPipe:
        tarvex::testing::MakeStrangeEntry(path, tarvex::testing::EntryKind::NamedPipe, 0);
        break;
      case Unread::LinkToDevice:
        tarvex::testing::MakeStrangeEntry(path, tarvex::testing::EntryKind::DeviceLink, 0);
        break;
      case Unread::LinkToNowhere:
        std::filesystem::create_symlink(FolderFile("stick/WBconfig.txt"), path);
        break;
      case Unread::OverSize:
        WriteFile(path, delivered + std::string(kWBconfigFileLimit, 'x'));
        break;
      case Unread::ReadError:
        WriteFile(path, delivered);
        break;
    }
  }
};

TEST_P(WBUnreadFile, NoSaveOfTheWindowReplacesIt) {
  const UnreadCase& c = GetParam();
  const std::string path = FolderFile(c.file);
  const bool original = std::string(c.file) == kWBconfigOriginalFileName;
  if (original) WriteConfiguration(Configuration(3, 1), kWBconfigOriginalFileName);
  WriteFile(FolderFile(kWBconfigNumFileName), original ? "2\r\n" : "1\r\n");
  PutEntry(path, c.kind);
  // What stands at the name, looked at past the failing reads.
  auto entry = [&path] {
    tarvex::testing::ReadFaults& faults = tarvex::testing::CurrentReadFaults();
    const bool on = std::exchange(faults.on, false);
    const std::string snapshot = EntrySnapshot(path);
    faults.on = on;
    return snapshot;
  };
  const std::string before = entry();
  std::optional<tarvex::testing::PipeWatch> watch;
  if (c.kind == Unread::NamedPipe) watch.emplace(path);
  std::optional<tarvex::testing::FailingReads> failing;
  if (c.kind == Unread::ReadError) failing.emplace(c.file);
  // The file in use by the saves of the loading and the stations.
  const bool active =
      std::string(c.file) == (original ? kWBconfigOriginalFileName : kWBconfigUserDefinedFileName);
  const bool numberFile = std::string(c.file) == kWBconfigNumFileName;
  const QString left = "It was left as it is";
  auto saidLeft = [&](const QString& message) {
    return message.contains(QString::fromStdString(path)) && message.contains(left);
  };

  Open();
  EXPECT_EQ(entry(), before);
  w->TextSeat1[1]->setText("190");

  // The configuration window's Save: refused for the file in use, the window stays.
  dialogs_.messages.clear();
  w->mnuWBconfig->trigger();
  FormWBconfig* config = w->LoadedConfigWindow();
  ASSERT_NE(config, nullptr);
  config->CommandDone->click();
  DeleteUnloaded();
  EXPECT_EQ(entry(), before);
  if (active) {
    ASSERT_EQ(w->LoadedConfigWindow(), config);
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(saidLeft(dialogs_.messages[0])) << dialogs_.messages[0].toStdString();
    config->CommandCancel->click();
    DeleteUnloaded();
  }
  EXPECT_EQ(w->LoadedConfigWindow(), nullptr);

  // The switch to the takeoff window, which saves the loading: for the file in use it stays in
  // the window with the loading typed, saying so; the file stays.
  dialogs_.messages.clear();
  w->mnuTakeoff->trigger();
  DeleteUnloaded();
  EXPECT_EQ(entry(), before);
  if (active) {
    EXPECT_FALSE(TakeoffWindowVisible());
    ASSERT_EQ(LoadedWeightBalanceWindow(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TextSeat1[1]->text(), "190");
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(saidLeft(dialogs_.messages[0])) << dialogs_.messages[0].toStdString();
    EXPECT_TRUE(dialogs_.messages[0].contains("The window stays open with its inputs."));
  } else {
    EXPECT_TRUE(TakeoffWindowVisible());
    EXPECT_EQ(LoadedWeightBalanceWindow(), nullptr);
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
    // Back.
    TakeoffWindow().mnuWB->trigger();
    DeleteUnloaded();
    w = LoadedWeightBalanceWindow();
    ASSERT_NE(w, nullptr);
  }

  // The User Defined configuration chosen, and Exit.
  dialogs_.messages.clear();
  w->mnuSelectConfigurationUserDefined->trigger();
  EXPECT_EQ(entry(), before);
  if (numberFile) {
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(saidLeft(dialogs_.messages[0])) << dialogs_.messages[0].toStdString();
  }
  w->mnuFileExit->trigger();
  EXPECT_EQ(dialogs_.ends, 1);
  EXPECT_EQ(entry(), before);
  if (watch) {
    EXPECT_FALSE(watch->ReaderWaited()) << "a reader waited on the pipe";
  }
}

std::vector<UnreadCase> UnreadCases() {
  static const std::pair<const char*, Unread> kinds[] = {{"Folder", Unread::Folder},
                                                         {"NamedPipe", Unread::NamedPipe},
                                                         {"LinkToDevice", Unread::LinkToDevice},
                                                         {"LinkToNowhere", Unread::LinkToNowhere},
                                                         {"OverSize", Unread::OverSize},
                                                         {"ReadError", Unread::ReadError}};
  static const std::pair<const char*, const char*> files[] = {
      {"UserDefined", kWBconfigUserDefinedFileName},
      {"Original", kWBconfigOriginalFileName},
      {"Number", kWBconfigNumFileName},
      {"Base", kWBbaseConfigFileName}};
  static std::deque<std::string> names;  // the cases' names stay where they are
  std::vector<UnreadCase> cases;
  for (const auto& [fileName, file] : files)
    for (const auto& [kindName, kind] : kinds) {
      names.push_back(std::string(fileName) + kindName);
      cases.push_back({names.back().c_str(), file, kind});
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, WBUnreadFile, ::testing::ValuesIn(UnreadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A reading that failed once (a disk that failed while the window opened) is enough: what the
// window holds is not the file's content, and its saves leave the file as it is even once it
// can be read again; the switch stays in the window with the loading typed. The next reading
// that reads it whole takes its loading, and leaving saves again.
TEST_F(WBWindow, AFileWhoseReadingFailedIsLeftAsItIsAfterwards) {
  const std::string path = FolderFile(kWBconfigUserDefinedFileName);
  auto pilots = Configuration(2, 1);
  pilots.SeatLoad[1] = "180";
  WriteConfiguration(pilots);
  const std::string before = ReadFile(path);
  {
    tarvex::testing::FailingReads failing(kWBconfigUserDefinedFileName);
    Open();
  }
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("could not be read to its end"));
  dialogs_.messages.clear();
  w->TextSeat1[1]->setText("150");
  w->mnuLanding->trigger();
  DeleteUnloaded();
  EXPECT_FALSE(LandingWindowVisible());
  ASSERT_EQ(LoadedWeightBalanceWindow(), w);
  EXPECT_EQ(w->TextSeat1[1]->text(), "150");
  EXPECT_EQ(ReadFile(path), before);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("It was left as it is"));
  // Told as it was when the window read it: the file reads now.
  EXPECT_TRUE(dialogs_.messages[0].startsWith(QString::fromStdString(
      "The file \"" + path +
      "\" could not be read when the weight-and-balance window last read it (it could not be "
      "read to its end: Input/output error), so the values in use did not come from it.")))
      << dialogs_.messages[0].toStdString();
  // Read whole when the configuration is chosen again: the pilot's loading is there, and
  // leaving saves it.
  dialogs_.messages.clear();
  w->mnuSelectConfigurationUserDefined->trigger();
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  EXPECT_EQ(w->TextSeat1[1]->text(), "180");
  w->TextSeat1[1]->setText("190");
  w->mnuTakeoff->trigger();
  DeleteUnloaded();
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  const auto values = ParseWBconfigValues(ReadFile(path));
  ASSERT_EQ(values.size(), 111u);
  EXPECT_EQ(values[2], "190");
}

// A file that could not be read and has since been moved out of the way leaves its name free:
// the configuration window's Save then writes the stations typed.
TEST_F(WBWindow, ConfigurationSaveWritesOnceTheUnreadFileIsMovedOut) {
  const std::string path = FolderFile(kWBconfigUserDefinedFileName);
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  Open();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  c->TextBOW->setText("24100");
  c->CommandDone->click();
  DeleteUnloaded();
  ASSERT_EQ(w->LoadedConfigWindow(), c);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  std::filesystem::rename(path, FolderFile("moved out"));
  c->CommandDone->click();
  DeleteUnloaded();
  EXPECT_EQ(w->LoadedConfigWindow(), nullptr);
  const auto values = ParseWBconfigValues(ReadFile(path));
  ASSERT_EQ(values.size(), 111u);
  EXPECT_EQ(values[0], "24100");
  EXPECT_EQ(gs.BOW, 24100);
}

TEST_F(WBWindow, ConfigurationSaveHoldsTheCountsWritesTheFileAndLaysTheWindowOut) {
  Open();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(c->TextSeat1[1]->text(), "-150");
  c->Text2->setText("30");
  c->Text1->setText("12");
  c->NameSeat1[3]->setText("Divan, Fwd");
  c->TextSeat1[3]->clear();
  c->CommandDone->click();
  DeleteUnloaded();
  EXPECT_EQ(w->LoadedConfigWindow(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(gs.NumSeats, 24);
  EXPECT_EQ(gs.NumBaggAreas, 10);
  EXPECT_EQ(gs.SeatName[3], "Divan, Fwd");
  EXPECT_EQ(gs.SeatArm[3], 0);
  // The main window is laid out again for the new counts, with the new names.
  EXPECT_TRUE(w->TextSeat1[24]->isVisibleTo(w));
  EXPECT_EQ(w->LabelSeat1[3]->text(), "Divan, Fwd");
  EXPECT_TRUE(w->VScroll1->isVisibleTo(w));
  const auto values = ParseWBconfigValues(ReadFile(FolderFile(kWBconfigUserDefinedFileName)));
  ASSERT_EQ(values.size(), 111u);
  EXPECT_EQ(values[28], "Divan, Fwd");
  EXPECT_EQ(values[52], "0");
  EXPECT_EQ(values[109], "24");
  EXPECT_EQ(values[110], "10");
}

struct CountCase {
  const char* name;
  const char* typed;
  const char* shown;  // the box after Save
  int stored;
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class WBCounts : public WBWindow, public ::testing::WithParamInterface<CountCase> {};

TEST_P(WBCounts, SaveHoldsTheSeatCountInItsBox) {
  Open();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  c->Text2->setText(GetParam().typed);
  QLineEdit* box = c->Text2;
  const QString before = GetParam().shown;
  c->CommandDone->click();
  EXPECT_EQ(gs.NumSeats, GetParam().stored);
  const auto values = ParseWBconfigValues(ReadFile(FolderFile(kWBconfigUserDefinedFileName)));
  ASSERT_EQ(values.size(), 111u);
  EXPECT_EQ(values[109], std::to_string(GetParam().stored));
  EXPECT_EQ(box->text(), before);  // destroyed only once the event loop runs
}

INSTANTIATE_TEST_SUITE_P(Cases, WBCounts,
                         ::testing::Values(CountCase{"Thirty", "30", "24", 24},
                                           CountCase{"Zero", "0", "1", 1},
                                           CountCase{"LonePoint", ".", "1", 1},
                                           CountCase{"Empty", "", "1", 1},
                                           CountCase{"HalfToEvenDown", "2.5", "2.5", 2},
                                           CountCase{"HalfToEvenUp", "3.5", "3.5", 4},
                                           CountCase{"JustAboveMaximum", "24.5", "24", 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WBWindow, ConfigurationSaveWithEmptyBOWKeepsTheWindowOpen) {
  Open();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  const std::string before = ReadFile(FolderFile(kWBconfigUserDefinedFileName));
  c->TextBOW->clear();
  c->CommandDone->click();
  EXPECT_EQ(c->TextBOW->text(), "0");
  EXPECT_EQ(dialogs_.messages, QStringList{"Check BOW!"});
  EXPECT_EQ(w->LoadedConfigWindow(), c);
  EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(ReadFile(FolderFile(kWBconfigUserDefinedFileName)), before);
  // A second Save goes ahead with a BOW of 0.
  c->CommandDone->click();
  EXPECT_EQ(w->LoadedConfigWindow(), nullptr);
  EXPECT_EQ(gs.BOW, 0);
  EXPECT_EQ(w->FrameCGenv1->LabelBOWline->text(), "BOW (0 lb)");
}

// A configuration Save whose file cannot be written (a full disk) keeps the configuration
// window open with what was typed in it, and the main window with its loading; the stations in
// memory stay those the main window shows, so a Go meanwhile weighs what is seen. Before, the
// window closed and the reload from the old file took back the stations and the loading.
TEST_F(WBWindow, ConfigurationSaveThatCannotWriteKeepsBothWindowsAsTyped) {
  Open();
  w->TextSeat1[1]->setText("199");
  w->TextFuel1->setText("7777");
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  const std::string before = ReadFile(FolderFile(kWBconfigUserDefinedFileName));
  c->NameSeat1[1]->setText("Captain");
  c->TextSeat1[1]->setText("-140");
  c->TextBOW->setText("24100");
  {
    tarvex::testing::FailingFileWrites fullDisk;
    c->CommandDone->click();
  }
  DeleteUnloaded();
  ASSERT_EQ(w->LoadedConfigWindow(), c);
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(w->isEnabled());
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains(kWBconfigUserDefinedFileName));
  EXPECT_TRUE(dialogs_.messages[0].endsWith("stays open: Save again, or Cancel."));
  EXPECT_EQ(c->NameSeat1[1]->text(), "Captain");
  EXPECT_EQ(c->TextSeat1[1]->text(), "-140");
  EXPECT_EQ(w->TextSeat1[1]->text(), "199");
  EXPECT_EQ(w->TextFuel1->text(), "7777");
  EXPECT_EQ(w->LabelSeat1[1]->text(), "Seat 1");
  EXPECT_EQ(gs.SeatArm[1], -150);
  EXPECT_EQ(gs.BOW, 24000);
  EXPECT_EQ(ReadFile(FolderFile(kWBconfigUserDefinedFileName)), before);
  // Saved again with room on the disk: both windows take the new stations and the loading.
  c->CommandDone->click();
  DeleteUnloaded();
  EXPECT_EQ(w->LoadedConfigWindow(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(w->LabelSeat1[1]->text(), "Captain");
  EXPECT_EQ(w->TextSeat1[1]->text(), "199");
  EXPECT_EQ(w->TextFuel1->text(), "7777");
  EXPECT_EQ(gs.SeatArm[1], -140);
  EXPECT_EQ(gs.BOW, 24100);
}

TEST_F(WBWindow, EnterStoresTheConfigurationValuesAtOnceAndCancelPutsThemBack) {
  Open();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  QApplication::setActiveWindow(c);
  const std::string before = ReadFile(FolderFile(kWBconfigUserDefinedFileName));
  auto enter = [](QLineEdit* box, const char* text) {
    box->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
  };
  enter(c->TextBOW, "25000.5");
  EXPECT_EQ(gs.BOW, 25000.5);
  EXPECT_TRUE(c->TextBOWarm->hasFocus());
  enter(c->Text2, "30");
  EXPECT_EQ(gs.NumSeats, 24);
  EXPECT_TRUE(c->Text1->hasFocus());
  enter(c->Text2, "2.5");
  EXPECT_EQ(gs.NumSeats, 2);
  enter(c->Text2, ".");
  EXPECT_EQ(gs.NumSeats, 2);  // no number: unchanged
  enter(c->Text2, "0");
  EXPECT_EQ(gs.NumSeats, 1);
  enter(c->Text1, "4");
  EXPECT_EQ(gs.NumBaggAreas, 4);
  EXPECT_TRUE(c->Text1->hasFocus());  // the focus stays
  EXPECT_EQ(c->Text2->text(), "0");   // the text itself stays
  // The seat-name column wraps on Enter, not on Down.
  enter(c->NameSeat1[24], "x");
  EXPECT_TRUE(c->NameSeat1[1]->hasFocus());
  c->NameSeat1[24]->setFocus();
  QTest::keyClick(c->NameSeat1[24], Qt::Key_Down);
  EXPECT_TRUE(c->NameSeat1[24]->hasFocus());
  c->CommandCancel->click();
  EXPECT_EQ(w->LoadedConfigWindow(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  // Cancel puts back what Enter stored.
  EXPECT_EQ(gs.BOW, 24000);
  EXPECT_EQ(gs.NumSeats, 2);
  EXPECT_EQ(gs.NumBaggAreas, 1);
  EXPECT_EQ(ReadFile(FolderFile(kWBconfigUserDefinedFileName)), before);
}

TEST_F(WBWindow, OriginalConfigurationSaveStoresTheBOWOnly) {
  auto original = Configuration(3, 1);
  WriteConfiguration(original, kWBconfigOriginalFileName);
  WriteFile(FolderFile(kWBconfigNumFileName), "2\r\n");
  Open();
  w->mnuWBconfig->trigger();
  FormWBconfig* c = w->LoadedConfigWindow();
  ASSERT_NE(c, nullptr);
  c->Text2->setText("30");
  c->TextBOW->setText("25000");
  c->CommandDone->click();
  EXPECT_EQ(c->Text2->text(), "24");  // held in the box, not stored
  EXPECT_EQ(gs.NumSeats, 3);
  EXPECT_EQ(gs.BOW, 25000);
  const auto values = ParseWBconfigValues(ReadFile(FolderFile(kWBconfigOriginalFileName)));
  ASSERT_EQ(values.size(), 111u);
  EXPECT_EQ(values[0], "25000");
  EXPECT_EQ(values[109], "3");
}

// ---- Switching and hand-over ----------------------------------------------------------------

struct HandoverCase {
  const char* name;
  bool toTakeoff;
  Int16 dataReady;
  bool go;
  const char* takeoffWeight;  // Form1T.Text1(13) after the switch; nullptr: as the file holds
  const char* landingWeight;  // Form1L.Text1(9)
  double handoff;
  friend void PrintTo(const HandoverCase& c, std::ostream* os) { *os << c.name; }
};

class WBHandover : public WBWindow, public ::testing::WithParamInterface<HandoverCase> {};

TEST_P(WBHandover, TheSwitchBackHandsOverTheWeightsInWholePounds) {
  const HandoverCase& c = GetParam();
  SetDataReady(c.dataReady);
  Open();
  const QString fileTakeoff = TakeoffWindow().Text1[13]->text();
  const QString fileLanding = LandingWindow().Text1[9]->text();
  TypeWorkedLoading();
  // Takeoff weight 41234.5 lb, landing weight 37234.5 lb.
  w->TextBOW->setText("32994.5");
  if (c.go) w->CommandGo1->click();
  dialogs_.messages.clear();
  (c.toTakeoff ? w->mnuTakeoff : w->mnuLanding)->trigger();
  DeleteUnloaded();
  EXPECT_EQ(LoadedWeightBalanceWindow(), nullptr);
  EXPECT_EQ(TakeoffWindowVisible(), c.toTakeoff);
  EXPECT_EQ(LandingWindowVisible(), !c.toTakeoff);
  EXPECT_EQ(gs.ActiveScreen, c.toTakeoff ? "Takeoff" : "Landing");
  EXPECT_EQ(gs.HandoffWeight, c.handoff);
  EXPECT_EQ(TakeoffWindow().Text1[13]->text(),
            c.takeoffWeight ? QString(c.takeoffWeight) : fileTakeoff);
  EXPECT_EQ(LandingWindow().Text1[9]->text(),
            c.landingWeight ? QString(c.landingWeight) : fileLanding);
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  EXPECT_EQ(dialogs_.ends, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WBHandover,
    ::testing::Values(HandoverCase{"ToTakeoff", true, 1, true, "41235", "37235", 41235},
                      HandoverCase{"ToLanding", false, 1, true, "41235", "37235", 37235},
                      // The switch to weight and balance writes the settings file, and
                      // with it DataReady: the weights go over at the first round trip too.
                      HandoverCase{"AtTheFirstRoundTrip", true, 0, true, "41235", "37235", 41235},
                      HandoverCase{"NothingWithoutAResult", true, 1, false, nullptr, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WBWindow, LeavingSavesTheLoadingForTheNextOpening) {
  Open();
  TypeWorkedLoading();
  w->mnuLanding->trigger();
  DeleteUnloaded();
  ASSERT_TRUE(LandingWindowVisible());
  LandingWindow().mnuWB->trigger();
  DeleteUnloaded();
  w = LoadedWeightBalanceWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(LandingWindowVisible());
  EXPECT_NE(LoadedLandingWindow(), nullptr);  // loaded again, hidden, by the settings file
  EXPECT_EQ(gs.ActiveScreen, "WB");
  EXPECT_EQ(w->TextSeat1[1]->text(), "170");
  EXPECT_EQ(w->TextFuel3->text(), "4000");
  EXPECT_TRUE(w->TextTOW->text().isEmpty());
  // Back again without a new Go: nothing is handed over.
  w->mnuTakeoff->trigger();
  EXPECT_EQ(gs.HandoffWeight, 0);
}

TEST_F(WBWindow, TakeoffInputsSurviveTheRoundTripThroughTheSettingsFile) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(WaitForMainWindow());
  Form1T* before = &TakeoffWindow();
  before->Text1[1]->setText("1234");
  ASSERT_TRUE(WriteSettingsFile());
  before->Text1[2]->setText("77");  // typed after the last write: kept, the switch writes it
  before->mnuWB->trigger();
  DeleteUnloaded();
  w = LoadedWeightBalanceWindow();
  ASSERT_NE(w, nullptr);
  w->mnuTakeoff->trigger();
  DeleteUnloaded();
  Form1T* after = LoadedTakeoffWindow();
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->isVisible());
  EXPECT_EQ(after->Text1[1]->text(), "1234");
  EXPECT_EQ(after->Text1[2]->text(), "77");
  EXPECT_EQ(gs.ActiveScreen, "Takeoff");
  EXPECT_EQ(dialogs_.ends, 0);
}

TEST_F(WBWindow, ClosingWithTheOtherWindowsHiddenEndsWithoutSaving) {
  Open();
  const std::string config = ReadFile(FolderFile(kWBconfigUserDefinedFileName));
  const std::string settings = ReadFile(FolderFile(kSettingsFileName));
  w->TextSeat1[1]->setText("190");
  w->close();
  EXPECT_EQ(dialogs_.ends, 1);
  EXPECT_EQ(ReadFile(FolderFile(kWBconfigUserDefinedFileName)), config);
  EXPECT_EQ(ReadFile(FolderFile(kSettingsFileName)), settings);
}

TEST_F(WBWindow, ExitSavesTheLoadingAndTheSettings) {
  Open();
  w->TextSeat1[1]->setText("190");
  w->mnuFileExit->trigger();
  EXPECT_EQ(dialogs_.ends, 1);
  const auto values = ParseWBconfigValues(ReadFile(FolderFile(kWBconfigUserDefinedFileName)));
  ASSERT_EQ(values.size(), 111u);
  EXPECT_EQ(values[2], "190");
  SettingsFields f;
  std::string error;
  ASSERT_TRUE(ReadSettingsFields(FolderFile(kSettingsFileName), &f, &error)) << error;
  EXPECT_EQ(f.DataReady, 1);
}

}  // namespace
}  // namespace tarvex::ui::testing
