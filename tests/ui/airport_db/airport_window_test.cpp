// The airport lookup window, opened from the takeoff and landing windows.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <fstream>
#include <functional>
#include <vector>

#include "airport_test_support.h"
#include "app/shared_state.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/system_info.h"
#include "ui/platform/twips.h"
#include "ui/takeoff/form1t.h"

namespace tarvex::ui::testing {
namespace {

// Expected text of the takeoff window's info box after any XAL runway end is picked. It is shared
// by the pick cases and the Done test.
constexpr const char* kAlderbrook = "XAL - ALDERBROOK REGIONAL (ILLUSTRATIVE)";

// Each test starts with the takeoff window shown. The helpers then open the lookup window from its
// File menu, search an identifier and pick a runway end, the way a user would.
class AirportLookup : public AirportWindowTest {
 protected:
  // The base SetUp runs first. The ASSERT ends the test at once if the takeoff window is hidden,
  // so later steps never act on a window the user could not reach.
  void SetUp() override {
    AirportWindowTest::SetUp();
    t = &TakeoffWindow();
    ASSERT_TRUE(t->isVisible());
  }
  // The window comes back from LoadedAirportLookupWindow. EXPECT_NE only records a failure and
  // still returns null, so a test that needs the window guards the result with ASSERT_NE.
  FrmArptDB* Open() {
    t->mnuFileDatabase->trigger();
    FrmArptDB* w = LoadedAirportLookupWindow();
    EXPECT_NE(w, nullptr);
    return w;
  }
  // The report and the runway list are filled by the click, not by setting the text.
  void Search(FrmArptDB* w, const QString& ident) {
    w->Text1->setText(ident);
    w->CmndFind->click();
  }
  // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice. The
  // signal is emitted by hand so the window's pick handler runs.
  void Pick(FrmArptDB* w, int index) {
    w->Combo1->setCurrentIndex(index);
    emit w->Combo1->activated(index);
  }
  // Gathers the four value boxes and the info box in order, so a whole pick compares as one list.
  QStringList Boxes(QLineEdit* b1, QLineEdit* b2, QLineEdit* b3, QLineEdit* b4, QLineEdit* info) {
    return {b1->text(), b2->text(), b3->text(), b4->text(), info->text()};
  }
  // Indices 1 to 4 of Text1 and index 1 of TextInfo. A base-end pick of XAL fills them with 7820,
  // 152, 8006 and -1.04 (152 is the magnetic heading and -1.04 the slope, both shown in the
  // report).
  QStringList TakeoffBoxes() {
    return Boxes(t->Text1[1], t->Text1[2], t->Text1[3], t->Text1[4], t->TextInfo[1]);
  }
  Form1T* t = nullptr;
};

// Opening presets the identifier box from gs.ArptSearchText. The window's top matches the takeoff
// window's, and its left is 500 twips further right after the twips round trip, so one pixel of
// rounding is allowed.
TEST_F(AirportLookup, OpensBesideTheTakeoffWindowWhichTakesNoInputMeanwhile) {
  gs.ArptSearchText = "XBW";
  FrmArptDB* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(t->isEnabled());
  EXPECT_EQ(w->windowTitle(), " Airport Data     ");
  EXPECT_EQ(w->Text1->text(), "XBW");
  EXPECT_EQ(w->Combo1->currentText(), "Select Runway");
  EXPECT_EQ(w->Combo1->count(), 0);
  EXPECT_EQ(w->y(), Px(StoredTwips(t->y())));
  EXPECT_NEAR(w->x(), Px(StoredTwips(t->x()) + 500), 1);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
}

// The typed "x-a l9." becomes "XAL9": lower case is raised, and '-', space and '.' are dropped.
// Enter keeps the text and only moves focus to Search. The window must be active for hasFocus to
// hold.
TEST_F(AirportLookup, TheIdentifierBoxTakesCapitalsAndDigitsOnly) {
  FrmArptDB* w = Open();
  w->Text1->clear();
  w->Text1->setFocus();
  QTest::keyClicks(w->Text1, "x-a l9.");
  EXPECT_EQ(w->Text1->text(), "XAL9");
  QTest::keyClick(w->Text1, Qt::Key_Backspace);
  EXPECT_EQ(w->Text1->text(), "XAL");
  QApplication::setActiveWindow(w);
  w->Text1->setFocus();
  QTest::keyClick(w->Text1, Qt::Key_Return);
  EXPECT_EQ(w->Text1->text(), "XAL");
  EXPECT_TRUE(w->CmndFind->hasFocus());
}

// Enter in the identifier box moves the focus to Search; a further Enter, from the main
// keyboard or the keypad, presses it and the airport is reported.
TEST_F(AirportLookup, EnterOnTheFocusedSearchButtonSearches) {
  // Runs twice, once with main-keyboard Return and once with keypad Enter. Each pass opens a fresh
  // window and cancels it. Deferred deletions are flushed so the cancelled window is destroyed
  // before the next pass opens one.
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
    FrmArptDB* w = Open();
    QApplication::setActiveWindow(w);
    w->Text1->setText("XAL");
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Return);
    ASSERT_TRUE(w->CmndFind->hasFocus());
    EXPECT_TRUE(w->RTBox1->toPlainText().isEmpty());
    QTest::keyClick(w->CmndFind, key, modifiers);
    EXPECT_TRUE(w->RTBox1->toPlainText().contains("(XAL)")) << key;
    // XAL has two runways, and each lists both of its ends.
    EXPECT_EQ(w->Combo1->count(), 4) << key;
    w->CmndCancel->click();
    EXPECT_EQ(LoadedAirportLookupWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Search also stores the identifier in gs.ArptSearchText, which the next opening presets.
TEST_F(AirportLookup, SearchReportsTheAirportWithItsIdentifierInBoldBlue) {
  FrmArptDB* w = Open();
  Search(w, "XAL");
  EXPECT_EQ(gs.ArptSearchText, "XAL");
  const QString report = w->RTBox1->toPlainText();
  EXPECT_TRUE(
      report.startsWith(" Airport Location:  (XAL)     ALDERBROOK REGIONAL (ILLUSTRATIVE)\n"))
      << report.toStdString();
  EXPECT_TRUE(report.contains("\n   --2 Runways-- \n")) << report.toStdString();
  EXPECT_TRUE(report.contains("        Magn./True Heading:  152 / 162\n"));
  EXPECT_TRUE(report.contains("        Runway Slope: -1.04 % (Down)\n"));
  // charFormat gives the format of the character before the cursor. Position indexOf("XAL")+1
  // therefore tests the 'X' inside "(XAL)".
  QTextCursor c(w->RTBox1->document());
  c.setPosition(report.indexOf("XAL") + 1);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
  EXPECT_FALSE(w->RTBox1->textCursor().hasSelection());
  QStringList ends;
  for (int i = 0; i < w->Combo1->count(); ++i) ends << w->Combo1->itemText(i);
  // Each runway lists its base end, then its reciprocal.
  EXPECT_EQ(ends, (QStringList{"15", "33", "11", "29"}));
  // A screenshot is saved only when the environment variable names a folder.
  const QByteArray dir = qgetenv("TARVEX_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/airport_lookup.png");
}

// The second search replaces the first report and empties the runway list that XAL had filled.
TEST_F(AirportLookup, AnUnknownIdentifierSaysSoAndListsNoRunway) {
  FrmArptDB* w = Open();
  Search(w, "XAL");
  Search(w, "XZZ");
  EXPECT_EQ(w->RTBox1->toPlainText(), "Database does not contain this item!");
  EXPECT_EQ(w->Combo1->count(), 0);
  Pick(w, 0);  // nothing to pick: the opener keeps its boxes
  EXPECT_EQ(t->TextInfo[1]->text(), "Airport Name, Location");
}

// name titles the generated test. index is the runway-list entry picked after searching ident.
// boxes is the expected TakeoffBoxes().
struct PickCase {
  const char* name;
  int index;
  const char* ident;
  QStringList boxes;
};
// Makes gtest print the case's name rather than its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class RunwayEndPick : public AirportLookup, public ::testing::WithParamInterface<PickCase> {};

// The lookup window stays open after a pick, so the takeoff window stays disabled.
TEST_P(RunwayEndPick, WritesTheEndIntoTheTakeoffWindow) {
  FrmArptDB* w = Open();
  Search(w, GetParam().ident);
  Pick(w, GetParam().index);
  EXPECT_EQ(TakeoffBoxes(), GetParam().boxes);
  EXPECT_FALSE(t->isEnabled());  // the choice can be repeated
}

// Entry 1 is the reciprocal of entry 0: heading 152+180=332, same length 8006, and the slope sign
// flips from -1.04 to 1.04. Entry 2 starts the second runway, heading 92. For XHL, entry 4 shows
// 9999 in the heading box and 0 as the slope.
INSTANTIATE_TEST_SUITE_P(
    Ends, RunwayEndPick,
    ::testing::Values(
        PickCase{"BaseEndOfRunway1", 0, "XAL", {"7820", "152", "8006", "-1.04", kAlderbrook}},
        PickCase{"SecondEntryIsReciprocalOfRunway1",
                 1,
                 "XAL",
                 {"7820", "332", "8006", "1.04", kAlderbrook}},
        PickCase{
            "ThirdEntryIsBaseEndOfRunway2", 2, "XAL", {"7820", "92", "4500", "0.27", kAlderbrook}},
        PickCase{"UnknownHeadingAndFlat",
                 4,
                 "XHL",
                 {"1428", "9999", "4000", "0", "XHL - HOLLOW LAKE REGIONAL (ILLUSTRATIVE)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Done closes the window and leaves the reciprocal end picked at index 1 in the takeoff boxes.
TEST_F(AirportLookup, DoneKeepsThePickAndEnablesTheOpener) {
  FrmArptDB* w = Open();
  Search(w, "XAL");
  Pick(w, 1);
  w->CmndDone->click();
  Settle();
  EXPECT_EQ(LoadedAirportLookupWindow(), nullptr);
  EXPECT_TRUE(t->isEnabled());
  EXPECT_EQ(TakeoffBoxes(), (QStringList{"7820", "332", "8006", "1.04", kAlderbrook}));
}

// With gs.DataReady at 1, Cancel restores the values the takeoff boxes held when the window
// opened, undoing the pick.
TEST_F(AirportLookup, CancelPutsTheBoxesBackOnceTheSettingsFileWasWritten) {
  gs.DataReady = 1;
  t->Text1[1]->setText("100");
  t->Text1[2]->setText("90");
  t->Text1[3]->setText("6000");
  t->Text1[4]->setText("0.5");
  t->TextInfo[1]->setText("Home");
  FrmArptDB* w = Open();
  Search(w, "XAL");
  Pick(w, 0);
  w->CmndCancel->click();
  Settle();
  EXPECT_EQ(LoadedAirportLookupWindow(), nullptr);
  EXPECT_TRUE(t->isEnabled());
  EXPECT_EQ(TakeoffBoxes(), (QStringList{"100", "90", "6000", "0.5", "Home"}));
}

// The window asks for no close box, but window managers draw one anyway: closing there cancels
// as Cancel does, rather than being ignored. Esc cancels too, wherever the focus is (the
// identifier box passes it on rather than swallowing it).
TEST_F(AirportLookup, TheCloseBoxAndEscCancelAsCancelDoes) {
  // name labels the SCOPED_TRACE. leave closes the window one way.
  struct Way {
    const char* name;
    std::function<void(FrmArptDB*)> leave;
  };
  const std::vector<Way> ways = {
      {"close box", [](FrmArptDB* w) { w->close(); }},
      {"Esc in the identifier box",
       [](FrmArptDB* w) {
         w->Text1->setFocus();
         QTest::keyClick(w->Text1, Qt::Key_Escape);
       }},
      {"Esc in the report",
       [](FrmArptDB* w) {
         w->RTBox1->setFocus();
         QTest::keyClick(w->RTBox1, Qt::Key_Escape);
       }},
      {"Esc on Search",
       [](FrmArptDB* w) {
         w->CmndFind->setFocus();
         QTest::keyClick(w->CmndFind, Qt::Key_Escape);
       }},
      {"Esc in the runway list",
       [](FrmArptDB* w) {
         w->Combo1->setFocus();
         QTest::keyClick(w->Combo1, Qt::Key_Escape);
       }},
  };
  // The boxes are reset each pass. The ASSERT on heading 152 proves the pick landed before
  // leaving, so the restore check is not trivially met.
  gs.DataReady = 1;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    t->Text1[1]->setText("100");
    t->Text1[2]->setText("90");
    t->Text1[3]->setText("6000");
    t->Text1[4]->setText("0.5");
    t->TextInfo[1]->setText("Home");
    FrmArptDB* w = Open();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    Search(w, "XAL");
    Pick(w, 0);
    ASSERT_EQ(t->Text1[2]->text(), "152");
    way.leave(w);
    Settle();
    EXPECT_EQ(LoadedAirportLookupWindow(), nullptr);
    EXPECT_TRUE(t->isEnabled());
    EXPECT_EQ(TakeoffBoxes(), (QStringList{"100", "90", "6000", "0.5", "Home"}));
  }
}

// With gs.DataReady at 0, Cancel keeps what the pick wrote.
TEST_F(AirportLookup, CancelLeavesThePickBeforeTheSettingsFileWasWritten) {
  gs.DataReady = 0;
  FrmArptDB* w = Open();
  Search(w, "XAL");
  Pick(w, 0);
  w->CmndCancel->click();
  Settle();
  EXPECT_TRUE(t->isEnabled());
  EXPECT_EQ(TakeoffBoxes(), (QStringList{"7820", "152", "8006", "-1.04", kAlderbrook}));
}

// mnuLanding switches to the landing window and sets gs.ActiveScreen. Opened from there, the
// lookup window disables the landing window and writes picks into its boxes.
TEST_F(AirportLookup, FromTheLandingWindowItHandsOverThere) {
  t->mnuLanding->trigger();
  Form1L* l = &LandingWindow();
  ASSERT_TRUE(l->isVisible());
  ASSERT_EQ(gs.ActiveScreen, "Landing");
  l->mnuAirportsData->trigger();
  FrmArptDB* w = LoadedAirportLookupWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(l->isEnabled());
  EXPECT_EQ(w->y(), Px(StoredTwips(l->y())));
  Search(w, "XBW");
  Pick(w, 3);
  EXPECT_EQ(l->Text1[2]->text(), "314");
  EXPECT_EQ(l->Text1[3]->text(), "6147");
  EXPECT_EQ(l->TextInfo[1]->text(), "XBW - BRIGHTWATER MUNICIPAL (ILLUSTRATIVE)");
  w->CmndDone->click();
  Settle();
  EXPECT_TRUE(l->isEnabled());
}

// Ctrl+C in the report empties the clipboard instead of copying. The press and the release each
// clear it.
TEST_F(AirportLookup, KeysInTheReportClearTheClipboard) {
  FrmArptDB* w = Open();
  Search(w, "XAL");
  clipboard_.text = "copied";
  QTest::keyClick(w->RTBox1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard_.text, "");
  EXPECT_GE(clipboard_.clears, 2);  // pressed and released
}

// With the runway file removed, the search shows one message naming it, and the report still
// appears, marked as having no runway information.
TEST_F(AirportLookup, AMissingDataFileIsReportedNotFatal) {
  std::filesystem::remove(folder_ / kRunwayDataFileName);
  FrmArptDB* w = Open();
  Search(w, "XAL");
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("Rzqkp2.hlp")) << dialogs_.messages[0].toStdString();
  EXPECT_TRUE(w->RTBox1->toPlainText().contains(" No Runway Information"));
  EXPECT_EQ(w->Combo1->count(), 0);
}

// With a work area 9000 twips high, the window's height is 9000 - top - 400 twips. For top = 1000
// that is 7600 twips, and the report box is 585 + 830 twips shorter. A narrowing resize springs
// back to 9150 twips.
TEST_F(AirportLookup, HeightFollowsTheRunwayCountAndWidthSpringsBack) {
  SetWorkAreaHeightTwipsForTest(9000);
  FrmArptDB* w = Open();
  const int top = static_cast<int>(std::round(Twips(w->y())));
  Search(w, "XAL");
  EXPECT_NEAR(w->height(), Px(9000 - top - 400), 1);
  EXPECT_NEAR(w->RTBox1->height(), Px(9000 - top - 585 - 830), 1);
  w->resize(Px(5000), w->height());
  EXPECT_EQ(w->width(), Px(9150));
  // Opened too far down for the work area: the heights stay usable.
  SetWorkAreaHeightTwipsForTest(500);
  Search(w, "XAL");
  EXPECT_GT(w->height(), 0);
  EXPECT_GT(w->RTBox1->height(), 0);
  // Resets the work-area override so later tests do not inherit the 500.
  SetWorkAreaHeightTwipsForTest(0);
}

// Every menu entry of the takeoff and landing windows that opens an airport window.
struct MenuCase {
  const char* name;
  bool landing;  // the entry is the landing window's
  // Object name looked up with findChild on the menu's window.
  const char* action;
  bool lookup;  // opens the lookup window (and disables its window), else the update window
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class AirportMenus : public AirportWindowTest, public ::testing::WithParamInterface<MenuCase> {};

// main is the window whose menu holds the action. The lookup window disables it, while the update
// window leaves it enabled. The action's text is "Database" for lookup entries, "Updates" on the
// landing window and "Update" on the takeoff window.
TEST_P(AirportMenus, OpenTheirWindow) {
  QWidget* main = &TakeoffWindow();
  if (GetParam().landing) {
    TakeoffWindow().mnuLanding->trigger();
    main = &LandingWindow();
  }
  auto* action = main->findChild<QAction*>(GetParam().action);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), GetParam().lookup    ? "Database"
                            : GetParam().landing ? "Updates"
                                                 : "Update");
  action->trigger();
  EXPECT_EQ(LoadedAirportLookupWindow() != nullptr, GetParam().lookup);
  EXPECT_EQ(LoadedDbUpdateWindow() != nullptr, !GetParam().lookup);
  EXPECT_EQ(main->isEnabled(), !GetParam().lookup);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AirportMenus,
    ::testing::Values(MenuCase{"TakeoffFileDatabase", false, "mnuFileDatabase", true},
                      MenuCase{"TakeoffFileUpdate", false, "mnuFileUpdate", false},
                      MenuCase{"TakeoffAirportsDatabase", false, "mnuAirportsData", true},
                      MenuCase{"TakeoffAirportsUpdate", false, "mnuAirportsUpdate", false},
                      MenuCase{"LandingFileDatabase", true, "mnuFileData", true},
                      MenuCase{"LandingFileUpdates", true, "mnuFileUpdates", false},
                      MenuCase{"LandingAirportsDatabase", true, "mnuAirportsData", true},
                      MenuCase{"LandingAirportsUpdates", true, "mnuAirportsUpdates", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Built on WindowTest rather than the airport fixture, so the test writes the settings file itself
// before starting the program.
class DeploymentSettingsAtStart : public WindowTest {};

// The offset 12 is taken from the file. The host holding a space is refused and the default is
// kept. Exactly one message names the file, and the program still starts.
TEST_F(DeploymentSettingsAtStart, ADamagedSettingsFileIsNamedAndTheProgramStarts) {
  ResetAirportDbState();
  std::ofstream(FolderFile("Tarvex.cfg")) << "DataCodeOffset=12\nUpdateServerHost=no host\n";
  ASSERT_TRUE(StartProgram());
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("Tarvex.cfg")) << dialogs_.messages[0].toStdString();
  EXPECT_EQ(adb.DataCodeOffset, 12);
  EXPECT_EQ(adb.UpdateServerHost, kDefaultUpdateServerHost);
}

}  // namespace
}  // namespace tarvex::ui::testing
