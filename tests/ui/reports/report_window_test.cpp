// The report window, the printing-options window and the help window on the offscreen
// platform, opened from the takeoff and landing menus; printing goes to a PDF file and the
// clipboard is a stand-in.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/shared_state.h"
#include "app/text_file.h"
#include "reports/report_text.h"
#include "reports/wb_report.h"
#include "support/strange_entries.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/printer.h"
#include "ui/platform/twips.h"
#include "ui/reports/form_file_save.h"
#include "ui/reports/form_help1.h"
#include "ui/reports/form_print.h"
#include "ui/reports/rich_text_box.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui::testing {
namespace {

namespace fs = std::filesystem;

class FailingPrinter : public Printer {
 public:
  bool PrintWindowImage(QWidget*, QString* error) override {
    ++attempts;
    *error = "No printer is installed.";
    return false;
  }
  bool PrintDocument(const QTextDocument&, QString* error) override {
    ++attempts;
    *error = "No printer is installed.";
    return false;
  }
  int attempts = 0;
};

// Prints into a PDF file and remembers which window's image it printed.
class RecordingPrinter : public PdfFilePrinter {
 public:
  using PdfFilePrinter::PdfFilePrinter;
  bool PrintWindowImage(QWidget* window, QString* error) override {
    printed = window;
    return PdfFilePrinter::PrintWindowImage(window, error);
  }
  QWidget* printed = nullptr;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// TARVEX_KEEP_PRINTOUT=<path> also keeps pictures of the windows as <path>-<name>.png.
void KeepPicture(QWidget* window, const char* name) {
  if (const char* keep = std::getenv("TARVEX_KEEP_PRINTOUT"))
    window->grab().save(QString::fromStdString(std::string(keep) + "-" + name + ".png"));
}

class ReportWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* topic : kHelpTopicFiles)
      fs::copy_file(fs::path(TARVEX_SOURCE_DIR) / "data" / topic, folder_ / topic);
    for (const char* file : {"WBconfigNum.txt", "WBconfig01.txt", "WBconfig02.txt", "WBconfig.txt"})
      fs::copy_file(fs::path(TARVEX_SOURCE_DIR) / "data" / file, folder_ / file,
                    fs::copy_options::skip_existing);
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());  // the splash opens the takeoff window
    takeoff = &TakeoffWindow();
    ASSERT_TRUE(takeoff->isVisible());
    pdf_ = std::make_unique<RecordingPrinter>(QString::fromStdString(FolderFile("printout.pdf")));
    SetPrinter(pdf_.get());
    SetClipboard(&clipboard_);
    SetReportDateForTest("12/14/26");
  }
  void TearDown() override {
    SetPrinter(nullptr);
    SetClipboard(nullptr);
    SetReportDateForTest(QString());
    FormHelp1::SetScreenSizeForTest(0, 0);
    WindowTest::TearDown();
  }

  // A dry, flaps-10 takeoff that computes; a runway of 2000 ft is off the chart.
  void RunTakeoff(const char* runwayLength) {
    const char* texts[14] = {"",   "500", "90", runwayLength, "0", "29.92", "15",
                             "90", "0",   "0",  "0",          "",  "",      "35000"};
    for (int i = 1; i <= 13; ++i) takeoff->Text1[i]->setText(texts[i]);
    takeoff->OptionFlaps1->setChecked(true);
    takeoff->OptionEAI1->setChecked(true);
    takeoff->OptionTR1->setChecked(true);
    takeoff->SetCombo1Index(0);
    takeoff->CommandNone_Click();
    takeoff->CommandGo1_Click();
  }

  FormFileSave& OpenTakeoffReport() {
    takeoff->MnuFileSaveOutput->trigger();
    FormFileSave* r = LoadedReportWindow();
    EXPECT_NE(r, nullptr);
    return *r;
  }

  QString ReportText() { return LoadedReportWindow()->RichTextBox1->Text(); }

  // Opens the weight-and-balance window and runs a loading (seat 1 170 lb, baggage area 1
  // 100 lb, fuel 8000 lb, taxi 200 lb, trip 4000 lb); null when the window did not open.
  Form1WB* RunWeightAndBalance() {
    takeoff->mnuWB->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form1WB* wb = LoadedWeightBalanceWindow();
    if (wb == nullptr) return nullptr;
    wb->TextSeat1[1]->setText("170");
    wb->TextBagg1[1]->setText("100");
    wb->TextFuel1->setText("8000");
    wb->TextFuel2->setText("200");
    wb->TextFuel3->setText("4000");
    wb->CommandGo1->click();
    return wb;
  }

  Form1T* takeoff = nullptr;
  FakeClipboard clipboard_;
  std::unique_ptr<RecordingPrinter> pdf_;
};

// ---- Report text through the windows --------------------------------------------------------

TEST_F(ReportWindows, TakeoffReportFromTheTakeoffMenu) {
  RunTakeoff("8000");
  FormFileSave& r = OpenTakeoffReport();
  EXPECT_TRUE(r.isVisible());
  EXPECT_TRUE(takeoff->isEnabled());  // the report window does not disable its opener
  EXPECT_EQ(gs.ActiveScreen, "Takeoff");
  EXPECT_EQ(r.windowTitle(), "Quorvel Save and Print Form");
  EXPECT_EQ(r.RichTextBox1->font().family(), "Courier New");

  TakeoffReportControls c;
  c.flaps10 = c.antiIceOff = c.withTR = true;
  c.labelWarning = takeoff->LabelWarning->text().toStdString();
  const QString text = ReportText();
  EXPECT_EQ(text, QString::fromStdString(TakeoffReportText(c)));
  EXPECT_TRUE(
      text.startsWith("TAKEOFF, For  " + QString::fromStdString(gs.TailNumber) + "   Tarvex\r\n"));
  EXPECT_TRUE(text.contains("Runway Length........ 8000 ft\r\n"));
  EXPECT_TRUE(
      text.contains("\r\n--- " + takeoff->LabelWarning->text() + " ----\r\n\r\nOutput:\r\n"));
  EXPECT_TRUE(text.endsWith(QString::fromStdString(gs.TOoutputTextB)));
  EXPECT_EQ(r.Panel1->text(), "File in Use: ");
  EXPECT_EQ(r.Panel2->text(), "File Type: ");
  KeepPicture(&r, "report");
  // Every paragraph of the report stands 200 twips in.
  for (QTextBlock b = r.RichTextBox1->document()->begin(); b.isValid(); b = b.next())
    ASSERT_EQ(b.blockFormat().leftMargin(), Px(200));
}

TEST_F(ReportWindows, OffChartTakeoffReportsNoDataNotThePreviousCase) {
  RunTakeoff("8000");
  ASSERT_EQ(gs.OffChartFlag, 0);
  RunTakeoff("2000");
  ASSERT_EQ(gs.OffChartFlag, -1);
  OpenTakeoffReport();
  const QString text = ReportText();
  EXPECT_TRUE(text.contains("Runway Length........ 2000 ft")) << text.toStdString();
  EXPECT_TRUE(text.contains("No Data!")) << text.toStdString();
  EXPECT_TRUE(text.contains("Off the Takeoff Chart!")) << text.toStdString();
  EXPECT_FALSE(text.contains("Takeoff Field Length")) << text.toStdString();
}

// Each request shows the report of the current results, also while the window stays open
// (the open window never comes to the front with the earlier case to print it). The box then
// names no file in use.
TEST_F(ReportWindows, EachRequestShowsTheReportOfTheCurrentResults) {
  RunTakeoff("8000");
  FormFileSave* first = &OpenTakeoffReport();
  const QString report8000 = ReportText();
  ASSERT_TRUE(report8000.contains("Runway Length........ 8000 ft"));
  dialogs_.saveName = QString::fromStdString(FolderFile("first.txt"));
  first->MnuFileSave_Click();
  ASSERT_EQ(first->Panel1->text(), "File in Use: " + dialogs_.saveName);

  RunTakeoff("2000");
  FormFileSave* again = &OpenTakeoffReport();
  EXPECT_EQ(again, first);  // the same window, brought to the front
  const QString report2000 = ReportText();
  EXPECT_TRUE(report2000.contains("Runway Length........ 2000 ft")) << report2000.toStdString();
  EXPECT_TRUE(report2000.contains("No Data!")) << report2000.toStdString();
  EXPECT_FALSE(report2000.contains("Runway Length........ 8000 ft"));
  EXPECT_EQ(again->Panel1->text(), "File in Use: ");
  EXPECT_EQ(again->Panel2->text(), "File Type: ");
  EXPECT_TRUE(again->Text2->text().isEmpty());
  // Printed, it is the current case that goes to the printer.
  again->Command5->click();
  EXPECT_EQ(pdf_->prints(), 1);

  // From the landing window, the same window turns to the landing report.
  gs.DataReady = 1;
  takeoff->mnuLanding_Click();
  LandingWindow().MnuFileSaveOutput->trigger();
  EXPECT_EQ(LoadedReportWindow(), first);
  EXPECT_TRUE(ReportText().startsWith("Landing")) << ReportText().toStdString();
  again->Command6->click();  // Exit
  Settle();
  EXPECT_EQ(LoadedReportWindow(), nullptr);
}

// Asked again for the same results, the open window comes to the front as it stands: what the
// pilot added to the report stays. Only new results build the report anew.
TEST_F(ReportWindows, ARequestForTheSameResultsKeepsWhatThePilotAdded) {
  RunTakeoff("8000");
  FormFileSave* window = &OpenTakeoffReport();
  const QString added = ReportText() + "PIC: J. Doe\r\n";
  window->RichTextBox1->SetText(added);

  EXPECT_EQ(&OpenTakeoffReport(), window);
  EXPECT_EQ(ReportText(), added);

  RunTakeoff("2000");
  OpenTakeoffReport();
  EXPECT_TRUE(ReportText().contains("Runway Length........ 2000 ft")) << ReportText().toStdString();
  EXPECT_FALSE(ReportText().contains("PIC: J. Doe"));
  window->Command6->click();  // Exit
  Settle();
}

// The typed entries are shared by the two windows and written by whichever ran Go last. Each
// report opens with the entries of its own window's Go, beside that Go's results (a takeoff
// report taken after a landing Go never prints the landing's elevation and altimeter above the
// takeoff's pressure altitude).
TEST_F(ReportWindows, EachReportOpensWithTheEntriesOfItsOwnWindowsGo) {
  RunTakeoff("8000");  // elevation 500 ft, altimeter 29.92
  gs.DataReady = 1;
  takeoff->mnuLanding_Click();
  Form1L& landing = LandingWindow();
  const char* texts[10] = {"", "1200", "270", "6000", "0", "29.88", "15", "270", "5", "36000"};
  for (int i = 1; i <= 9; ++i) landing.Text1[i]->setText(texts[i]);
  landing.SetCombo1Index(0);
  landing.CommandGo1->click();
  ASSERT_FALSE(QString::fromStdString(gs.LDoutputTextA).contains("Please check"))
      << gs.LDoutputTextA;

  const struct {
    const char* window;
    std::function<void()> request;
    QStringList lines;
  } reports[] = {
      {"landing",
       [&landing] { landing.MnuFileSaveOutput->trigger(); },
       {"Field Elevation...... 1200 ft\r\n", "Runway Heading.......  270 Deg\r\n",
        "Altimeter Setting.... 29.88\r\n", "Wind Speed...........  5 Kts\r\n"}},
      {"takeoff",
       [this, &landing] {
         landing.mnuTakeoff_Click();
         takeoff->MnuFileSaveOutput->trigger();
       },
       {"Field Elevation...... 500 ft\r\n", "Runway Heading.......  90 Deg\r\n",
        "Altimeter Setting.... 29.92\r\n", "Wind Speed...........  0 Kts\r\n",
        "Pressure Altitude = 500 ft"}},
  };
  for (const auto& report : reports) {
    report.request();
    const QString text = ReportText();
    for (const QString& line : report.lines)
      EXPECT_TRUE(text.contains(line)) << report.window << ": " << line.toStdString() << "\n"
                                       << text.toStdString();
  }
  // The shared entries stay those of the last Go, the landing's.
  EXPECT_EQ(gs.FieldElevEntry, 1200);
  EXPECT_EQ(gs.Altimeter, 29.88);
}

TEST_F(ReportWindows, LandingReportOnlyOnceTheSettingsFileWasWritten) {
  Form1L& landing = LandingWindow();
  gs.DataReady = 0;
  landing.MnuFileSaveOutput->trigger();
  EXPECT_EQ(gs.ActiveScreen, "Landing");
  EXPECT_EQ(ReportText(), "");
  LoadedReportWindow()->close();
  Settle();

  gs.DataReady = 1;
  landing.OptionEAI2->setChecked(true);
  landing.OptionTR2->setChecked(true);
  landing.MnuFileSaveOutput->trigger();
  const QString text = ReportText();
  EXPECT_TRUE(text.startsWith("Landing - 1, For  " + QString::fromStdString(gs.TailNumber)));
  EXPECT_TRUE(text.contains("\r\nAnti-Ice On\r\nNo TR\r\n"));
  EXPECT_TRUE(text.contains(" ----\r\nOutput:\r\n"));
}

TEST_F(ReportWindows, WeightAndBalanceLoadSheetFromTheWindowAndTempoText) {
  Form1WB* wb = RunWeightAndBalance();
  ASSERT_NE(wb, nullptr);
  ASSERT_GE(gs.NumSeats, 1);
  ASSERT_GE(gs.NumBaggAreas, 1);
  ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  const double ramp = std::floor(gs.RampW + 0.5);

  gs.ActiveScreen = "WB";
  FormFileSave& r = ShowReportWindow();
  KeepPicture(&r, "wb");
  const QString text = r.RichTextBox1->Text();
  EXPECT_TRUE(
      text.startsWith("Weight & Balance, For  " + QString::fromStdString(gs.TailNumber) + "   "));
  EXPECT_TRUE(text.contains("\r\nDate: 12/14/26\r\n"));
  EXPECT_EQ(gs.RampW, ramp);  // rounded in place
  EXPECT_TRUE(
      text.contains("\r\nRamp          " + QString::fromStdString(ZoneLine().Number(ramp).str())))
      << text.toStdString();
  const QString seat = wb->LabelSeat1[1]->text();
  EXPECT_TRUE(text.contains("\r\n" + seat)) << text.toStdString();
  EXPECT_TRUE(text.contains(QString("%1 lb\r\n").arg("8000")));
  EXPECT_EQ(text.contains("- WARNING! MAX. WEIGHT AND/OR CG LIMITS EXCEEDED! -"),
            !wb->LabelWarning->isHidden());
  // The file in the program folder holds the same sheet, in the Windows code page.
  EXPECT_EQ(FileBytes(FolderFile(kWBReportFileName)), Utf8ToWindows1252(text.toStdString()));
}

// The load sheet asked for again with the same figures comes to the front as it stands, with
// what the pilot typed into it (not rebuilt on every request, which would lose "Origin:
// KDEN"); a change of the loading builds it anew.
TEST_F(ReportWindows, ALoadSheetAskedForAgainKeepsWhatThePilotAddedWhileItsFiguresStand) {
  Form1WB* wb = RunWeightAndBalance();
  ASSERT_NE(wb, nullptr);
  ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();

  wb->MnuFileSaveOutput->trigger();
  FormFileSave* sheet = LoadedReportWindow();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(ReportText().contains("\r\nOrigin: \r\n")) << ReportText().toStdString();
  const QString added = ReportText().replace("\r\nOrigin: \r\n", "\r\nOrigin: KDEN\r\n");
  sheet->RichTextBox1->SetText(added);

  const struct {
    const char* step;
    std::function<void()> change;
    bool kept;
  } steps[] = {
      {"asked again", [] {}, true},
      {"Go again with the same loads", [wb] { wb->CommandGo1->click(); }, true},
      {"another seat load",
       [wb] {
         wb->TextSeat1[1]->setText("200");
         wb->CommandGo1->click();
       },
       false},
  };
  for (const auto& step : steps) {
    step.change();
    wb->MnuFileSaveOutput->trigger();
    EXPECT_EQ(LoadedReportWindow(), sheet) << step.step;
    EXPECT_EQ(ReportText().contains("Origin: KDEN"), step.kept) << step.step;
    if (step.kept) {
      EXPECT_EQ(ReportText(), added) << step.step;
    }
  }
  EXPECT_TRUE(ReportText().contains("\r\nOrigin: \r\n"));
  EXPECT_TRUE(ReportText().contains(" 200\r\n")) << ReportText().toStdString();
}

// Before any Go, and after Clear, the weights and CGs in memory are placeholders (the limits
// and 41 % MAC): the sheet says nothing was computed instead of printing them as results.
TEST_F(ReportWindows, WeightAndBalanceLoadSheetWithoutARunSaysSo) {
  takeoff->mnuWB->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Form1WB* wb = LoadedWeightBalanceWindow();
  ASSERT_NE(wb, nullptr);
  auto sheet = [wb] {
    gs.ActiveScreen = "WB";
    FormFileSave& r = ShowReportWindow();
    const QString text = r.RichTextBox1->Text();
    r.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return text;
  };
  const struct {
    const char* when;
    std::function<void()> step;
    bool computed;
  } steps[] = {
      {"opened", [] {}, false},
      {"after Go",
       [wb] {
         wb->TextFuel1->setText("8000");
         wb->CommandGo1->click();
       },
       true},
      {"after Clear", [wb] { wb->CommandClear1->click(); }, false},
  };
  for (const auto& step : steps) {
    step.step();
    const QString text = sheet();
    EXPECT_EQ(text.contains(kWBNotComputedLine), !step.computed) << step.when;
    EXPECT_EQ(text.contains("(Weight)"), step.computed) << step.when;
    for (const char* row : {"\r\nRamp ", "\r\nTakeoff ", "\r\nLanding ", "\r\nZero-Fuel "})
      EXPECT_EQ(text.contains(row), step.computed) << step.when << " " << row;
    // The loading as typed and the structural limits stand on every sheet.
    EXPECT_TRUE(text.contains("Structural Limits:")) << step.when;
    EXPECT_TRUE(text.contains(wb->LabelSeat1[1]->text())) << step.when;
  }
}

// ---- Files -------------------------------------------------------------------------------

// The Open and Save As dialogs start in the user's documents folder with no file name, then
// offer the name last chosen while the window stays loaded; the folder is never offered as a
// file name.
TEST_F(ReportWindows, FileDialogsOfferTheRememberedNameAgain) {
  FormFileSave& r = OpenTakeoffReport();
  const QString documents = FormFileSave::DialogFolder();
  dialogs_.saveName.clear();  // cancelled
  r.Command10->click();
  dialogs_.openName.clear();
  r.Command9->click();
  EXPECT_EQ(dialogs_.starts, QStringList({QString(), QString()}));

  const QString saved = QString::fromStdString(FolderFile("first.txt"));
  dialogs_.saveName = saved;
  r.Command10->click();
  dialogs_.openName.clear();
  r.Command9->click();
  r.MnuFileSave->trigger();
  EXPECT_EQ(dialogs_.starts.mid(2), QStringList({QString(), saved, saved}));
  EXPECT_EQ(dialogs_.folders, QStringList(5, documents));

  // A new window starts over.
  r.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FormFileSave& again = OpenTakeoffReport();
  dialogs_.openName.clear();
  again.Command9->click();
  EXPECT_EQ(dialogs_.starts.last(), QString());
  EXPECT_EQ(dialogs_.folders.last(), documents);
}

// The Open and Save As dialogs start in the documents folder, and in the home folder when
// there is no documents folder (never in the program's own folder).
TEST_F(ReportWindows, FileDialogsStartInTheDocumentsFolderOrElseAtHome) {
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  const fs::path home = folder_ / "home";
  fs::create_directories(home / "config");
  qputenv("HOME", QByteArray::fromStdString(home.string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
  const QString homePath = QString::fromStdString(home.string());
  FormFileSave& r = OpenTakeoffReport();
  dialogs_.saveName.clear();
  dialogs_.openName.clear();
  r.Command10->click();
  r.Command9->click();
  fs::create_directories(home / "Documents");
  r.Command10->click();
  r.Command9->click();
  // The Qt dialogs are given the home folder for a folder that does not exist.
  EXPECT_EQ(QtDialogStart(homePath + "/Missing", "").toStdString(), (homePath + "/").toStdString());
  EXPECT_EQ(QtDialogStart(homePath + "/Missing", "report.txt").toStdString(),
            (homePath + "/report.txt").toStdString());
  qputenv("HOME", oldHome);
  if (oldConfig.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  EXPECT_EQ(dialogs_.folders,
            QStringList({homePath, homePath, homePath + "/Documents", homePath + "/Documents"}));
}

// What the Qt file dialogs are given: a folder alone ends in a separator, so that the dialog
// opens in it with no name rather than in its parent with the folder's name as file name.
TEST(FileDialogStart, FolderAndNameMakeOneStart) {
  struct Case {
    std::string folder;
    std::string name;
    std::string start;
  };
  // A folder that exists (the documents folder in a test folder of its own).
  const fs::path documents =
      fs::temp_directory_path() / ("tarvex_start_" + std::to_string(::getpid())) / "Documents";
  fs::create_directories(documents);
  const std::string d = documents.string();
  const Case cases[] = {
      {d, "", d + "/"},
      {d + "/", "", d + "/"},
      {d, "report.rtf", d + "/report.rtf"},
      {d, "/tmp/saved/report.txt", "/tmp/saved/report.txt"},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtDialogStart(QString::fromStdString(c.folder), QString::fromStdString(c.name)),
              QString::fromStdString(c.start))
        << c.folder << " + " << c.name;
  fs::remove_all(documents.parent_path());
}

// The dialog opens under the entry of the offered name's type; without a name, or for a name
// of no listed type, under the first.
TEST(FileDialogStart, TheOfferedNameChoosesItsFilterEntry) {
  const QString filters = QtFilter("Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf");
  const struct {
    const char* name;
    const char* entry;
  } cases[] = {
      {"", "Text Files (*.txt)"},
      {"/home/pilot/Documents/wb1.rtf", "Rich Text Files (*.rtf)"},
      {"/home/pilot/Documents/wb1.txt", "Text Files (*.txt)"},
      {"/home/pilot/rtf/wb1", "Text Files (*.txt)"},
      {"/home/pilot/Documents/wb1.RTF.bak", "Text Files (*.txt)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QtNameFilterFor(filters, c.name), QString(c.entry)) << c.name;
  EXPECT_EQ(QtNameFilterFor(QString(), "wb1.rtf"), QString());
}

// In the dialog set up as the report window's Open sets it up, with a rich text file offered,
// each filter entry lists only its own files.
TEST(FileDialogStart, EachFilterEntryListsOnlyItsOwnFiles) {
  const fs::path folder =
      fs::temp_directory_path() / ("tarvex_dialog_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const char* file : {"wb1.rtf", "wb1.txt"}) std::ofstream(folder / file) << "x";
  const QString dir = QString::fromStdString(folder.string());
  const QString filters = QtFilter("Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf");
  const QString offered = dir + "/wb1.rtf";

  QFileDialog dialog(nullptr, "Open", QtDialogStart(dir, offered), filters);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectNameFilter(QtNameFilterFor(filters, offered));
  dialog.show();
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const auto listed = [&] {
    QStringList names;
    const QModelIndex root = model->index(dir);
    for (int i = 0; i < model->rowCount(root); ++i) {
      const QModelIndex index = model->index(i, 0, root);
      if (model->flags(index) & Qt::ItemIsEnabled) names << model->fileName(index);
    }
    names.sort();
    return names;
  };
  // The folder is read in the background: the list is judged once it shows what is expected
  // (or, failing that, after a generous time).
  const auto shows = [&](const QStringList& expected) {
    return QTest::qWaitFor([&] { return listed() == expected; }, 5000);
  };
  // As it opens, the files listed are those of the entry shown (Qt lists the offered file
  // whatever the entry).
  const bool richText = dialog.selectedNameFilter() == "Rich Text Files (*.rtf)";
  EXPECT_TRUE(shows({richText ? "wb1.rtf" : "wb1.txt"})) << listed().join(",").toStdString();
  EXPECT_TRUE(richText) << dialog.selectedNameFilter().toStdString();
  dialog.selectNameFilter("Text Files (*.txt)");
  EXPECT_TRUE(shows({"wb1.txt"})) << listed().join(",").toStdString();
  dialog.selectNameFilter("Rich Text Files (*.rtf)");
  EXPECT_TRUE(shows({"wb1.rtf"})) << listed().join(",").toStdString();
  dialog.close();
  fs::remove_all(folder);
}

// The report's 200-twip left indent is kept in twips: saved as rich text it reads \li200,
// not the 195 that whole pixels and back would give, and it survives a save and reopen.
TEST_F(ReportWindows, RichTextKeepsTheTwoHundredTwipIndent) {
  RunTakeoff("8000");
  FormFileSave& r = OpenTakeoffReport();
  const std::string rtf = FolderFile("indent.rtf");
  dialogs_.saveName = QString::fromStdString(rtf);
  r.MnuFileSave->trigger();
  const std::string bytes = FileBytes(rtf);
  EXPECT_NE(bytes.find("\\li200"), std::string::npos) << bytes.substr(0, 400);
  EXPECT_EQ(bytes.find("\\li195"), std::string::npos);
  // Opened and saved again: still 200, in every paragraph.
  dialogs_.openName = QString::fromStdString(rtf);
  r.Command9->click();
  const std::string again = FolderFile("again.rtf");
  dialogs_.saveName = QString::fromStdString(again);
  r.MnuFileSave->trigger();
  const RichDocument doc = r.RichTextBox1->ToRichDocument();
  ASSERT_GT(doc.paragraphs.size(), 3u);
  for (const RichParagraph& p : doc.paragraphs) EXPECT_EQ(p.leftIndentTwips, 200);
  EXPECT_EQ(FileBytes(again).find("\\li195"), std::string::npos);
}

TEST_F(ReportWindows, SaveAsPlainOrRichTextByTheNameAndOpenBoth) {
  RunTakeoff("8000");
  FormFileSave& r = OpenTakeoffReport();
  const QString report = ReportText();

  const std::string txt = FolderFile("takeoff.txt");
  dialogs_.saveName = QString::fromStdString(txt);
  r.Command10->click();
  EXPECT_EQ(FileBytes(txt), Utf8ToWindows1252((report + "\r\n").toStdString()));
  EXPECT_NE(FileBytes(txt).find("15 \xBA"
                                "C"),
            std::string::npos);
  EXPECT_EQ(ReportText(), report + "     ");
  EXPECT_EQ(r.Text2->text(), dialogs_.saveName);
  EXPECT_EQ(r.Panel1->text(), "File in Use: " + dialogs_.saveName);
  EXPECT_TRUE(r.Panel2->text().startsWith("File Type: "));
  EXPECT_GT(r.Panel2->text().size(), QString("File Type: ").size());
  EXPECT_TRUE(r.RichTextBox1->isVisible());
  EXPECT_EQ(dialogs_.filters.last(), "Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf");

  const std::string rtf = FolderFile("takeoff.rtf");
  dialogs_.saveName = QString::fromStdString(rtf);
  r.MnuFileSave->trigger();
  EXPECT_EQ(FileBytes(rtf).rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(ReportText(), report + "          ");  // saving again carries the blanks along

  const std::string upper = FolderFile("takeoff.RTF");
  dialogs_.saveName = QString::fromStdString(upper);
  r.MnuFileSave->trigger();
  EXPECT_EQ(FileBytes(upper).rfind("TAKEOFF, For", 0), 0u);  // ".RTF" is plain text

  for (const std::string& path : {txt, rtf}) {
    r.MnuFileNew->trigger();
    dialogs_.openName = QString::fromStdString(path);
    r.Command9->click();
    // The text file was written before the blanks were added, the rich text file after.
    EXPECT_EQ(ReportText(), report + (path == txt ? "\r\n" : "     ") + "     ") << path;
    EXPECT_EQ(r.Panel1->text(), "File in Use: " + dialogs_.openName);
    EXPECT_EQ(r.Text2->text(), dialogs_.openName);
  }
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
}

TEST_F(ReportWindows, RichTextKeepsItsFormattingWhenOpened) {
  const std::string rtf = FolderFile("formatted.rtf");
  std::ofstream(rtf, std::ios::binary)
      << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard{\\f0\\fs28\\b Bold title}\\par{\\f0\\fs20 "
         "body}}";
  FormFileSave& r = OpenTakeoffReport();
  // Loaded as the file has it, before the plain text with its five blanks replaces it.
  QString problem;
  ASSERT_EQ(r.RichTextBox1->LoadFile(QString::fromStdString(rtf), &problem),
            RichTextBox::LoadResult::Loaded);
  const RichDocument doc = r.RichTextBox1->ToRichDocument();
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  EXPECT_TRUE(doc.paragraphs[0].runs.at(0).bold);
  EXPECT_EQ(doc.paragraphs[0].runs.at(0).pointSize, 14);
  EXPECT_EQ(doc.paragraphs[0].runs.at(0).font, "Arial");
  EXPECT_FALSE(doc.paragraphs[1].runs.at(0).bold);
}

TEST_F(ReportWindows, OpenFailuresLeaveThePathAndTwoLineBreaks) {
  FormFileSave& r = OpenTakeoffReport();
  const std::string damaged = FolderFile("damaged.rtf");
  std::ofstream(damaged, std::ios::binary) << "{\\rtf1\\ansi Report {\\b cut off";
  dialogs_.openName = QString::fromStdString(damaged);
  r.mnuFileOpen_Click();
  EXPECT_EQ(ReportText(), dialogs_.openName + "\r\n\r\n");
  EXPECT_EQ(r.Text2->text(), dialogs_.openName);
  EXPECT_EQ(r.Panel1->text(), "File in Use: ");  // the panels stay as they were
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("damaged.rtf")) << dialogs_.messages[0].toStdString();
  EXPECT_TRUE(dialogs_.messages[0].contains("ends before its last group is closed"));
  EXPECT_TRUE(r.RichTextBox1->isVisible());

  // A file that is not there: the same state, quietly.
  dialogs_.openName = QString::fromStdString(FolderFile("missing.txt"));
  r.mnuFileOpen_Click();
  EXPECT_EQ(ReportText(), dialogs_.openName + "\r\n\r\n");
  EXPECT_EQ(dialogs_.messages.size(), 1);

  // A cancelled dialog changes nothing.
  dialogs_.openName.clear();
  r.mnuFileOpen_Click();
  EXPECT_EQ(ReportText(), QString::fromStdString(FolderFile("missing.txt")) + "\r\n\r\n");
}

// What stands at the name of a file the rich text box opens instead of a file: a folder, a
// named pipe, a link to /dev/zero, a file larger than the box takes. The help window names the
// file and what stands there and keeps its text; the report window's Open passes over it
// quietly, as it does a missing file. Nothing is waited on or read without end.
class StrangeRichTextFile : public ReportWindows,
                            public ::testing::WithParamInterface<tarvex::testing::StrangeEntry> {
 protected:
  void Make(const std::string& path, std::size_t limit) {
    fs::remove_all(path);
    tarvex::testing::MakeStrangeEntry(path, GetParam().kind, limit);
    if (GetParam().kind == tarvex::testing::EntryKind::NamedPipe) watch_.emplace(path);
  }
  bool Waited() { return watch_ && watch_->ReaderWaited(); }

  std::optional<tarvex::testing::PipeWatch> watch_;
};

TEST_P(StrangeRichTextFile, IsNamedInTheHelpWindowAndPassedOverByTheReportWindow) {
  const std::string topic = FolderFile(kHelpTopicFiles[0]);
  Make(topic, RichTextBox::kFileLimit);
  takeoff->mnuHelpMainHelp->trigger();
  FormHelp1* h = LoadedHelpWindow();
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(Waited()) << "the help window waited on the pipe";
  ASSERT_EQ(dialogs_.messages.size(), 1);
  const std::string message = dialogs_.messages[0].toStdString();
  EXPECT_EQ(message.rfind("The help topic cannot be shown.\nThe file \"" + topic + "\" ", 0), 0u)
      << message;
  EXPECT_NE(message.find(GetParam().inMessage), std::string::npos) << message;
  EXPECT_EQ(h->RTBox1->Text(), " Help will be available soon.");
  h->Command[2]->click();  // the other topics still show
  EXPECT_TRUE(h->RTBox1->Text().contains("Takeoff"));

  FormFileSave& r = OpenTakeoffReport();
  Make(topic, RichTextBox::kFileLimit);
  dialogs_.openName = QString::fromStdString(topic);
  r.mnuFileOpen_Click();
  EXPECT_FALSE(Waited()) << "the report window waited on the pipe";
  EXPECT_EQ(ReportText(), dialogs_.openName + "\r\n\r\n");
  EXPECT_EQ(r.Panel1->text(), "File in Use: ");
  EXPECT_EQ(dialogs_.messages.size(), 1);
}

// A save that failed after something took the old file's place: what stands there is looked
// at, not waited on or read without end, and is not taken for the saved report.
TEST_P(StrangeRichTextFile, InPlaceOfASavedReportIsNotTakenForIt) {
  FormFileSave& r = OpenTakeoffReport();
  const QString before = ReportText();
  const std::string path = FolderFile("report.txt");
  std::ofstream(path) << "the old report";
  RichTextBox::SetFileWriterForTest(
      [&](const std::string& target, std::string_view text, std::string* error) {
        fs::rename(target, target + ".old");  // kept, so that the entry is another file
        Make(target, text.size());
        *error = "The file \"" + target + "\" could not be flushed to disk.";
        return false;
      });
  dialogs_.saveName = QString::fromStdString(path);
  r.MnuFileSave_Click();
  RichTextBox::SetFileWriterForTest(nullptr);
  EXPECT_FALSE(Waited()) << "the save waited on the pipe";
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].startsWith("The report was not saved.\n"))
      << dialogs_.messages[0].toStdString();
  EXPECT_EQ(ReportText(), before);  // no blanks appended
}

INSTANTIATE_TEST_SUITE_P(Entries, StrangeRichTextFile,
                         ::testing::ValuesIn(tarvex::testing::kStrangeEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportWindows, SaveThatFailsIsNotReportedAsSuccess) {
  FormFileSave& r = OpenTakeoffReport();
  const QString before = ReportText();
  dialogs_.saveName = QString::fromStdString(FolderFile("no such folder/report.txt"));
  r.MnuFileSave_Click();
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].startsWith("The report was not saved."));
  EXPECT_EQ(ReportText(), before);  // no blanks appended
  EXPECT_EQ(r.Panel2->text(), "File Type: ");
  EXPECT_TRUE(r.RichTextBox1->isVisible());
}

// A Save As that fails (into a folder that does not exist) saved nothing there: the file in
// use, its type and what Delete aims at stay as they were. Before, the status bar named the
// path that was not saved as the file in use, beside the earlier file's type, and Delete aimed
// at that path.
TEST_F(ReportWindows, AFailedSaveLeavesTheFileInUseItsTypeAndDeleteAsTheyWere) {
  FormFileSave& r = OpenTakeoffReport();
  const QString nowhere = QString::fromStdString(FolderFile("no such folder/report.rtf"));
  // No file in use yet.
  dialogs_.saveName = nowhere;
  r.MnuFileSave_Click();
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(r.Panel1->text(), "File in Use: ");
  EXPECT_EQ(r.Panel2->text(), "File Type: ");
  EXPECT_EQ(r.Text2->text(), "");
  r.MnuFileDelete_Click();
  EXPECT_TRUE(dialogs_.questions.isEmpty());
  // A file in use, then a failed save elsewhere.
  const std::string path = FolderFile("report.txt");
  dialogs_.saveName = QString::fromStdString(path);
  r.MnuFileSave_Click();
  ASSERT_TRUE(fs::exists(path));
  const QString panel1 = r.Panel1->text();
  const QString panel2 = r.Panel2->text();
  const QString type = r.FileTypeText;
  EXPECT_EQ(panel1, "File in Use: " + dialogs_.saveName);
  dialogs_.saveName = nowhere;
  r.MnuFileSave_Click();
  EXPECT_EQ(dialogs_.messages.size(), 2);
  EXPECT_EQ(r.Panel1->text(), panel1);
  EXPECT_EQ(r.Panel2->text(), panel2);
  EXPECT_EQ(r.FileTypeText, type);
  EXPECT_EQ(r.Text2->text(), QString::fromStdString(path));
  // Delete aims at the file in use.
  r.MnuFileDelete_Click();
  EXPECT_EQ(dialogs_.questions.size(), 1);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(r.Panel1->text(), "File " + QString::fromStdString(path) + " Deleted");
}

// A save whose new file took the old one's place but could not be flushed to disk is not
// reported as unsaved ("The report was not saved." followed by "... was written" would
// contradict itself): the window takes the file as saved and passes the warning on as it is.
// A write that leaves the old file in place is reported as not saved and changes nothing.
TEST_F(ReportWindows, SaveReportsWhatHappenedToTheFile) {
  FormFileSave& r = OpenTakeoffReport();
  const QString before = ReportText();
  const std::string path = FolderFile("report.txt");
  std::ofstream(path) << "the old report";
  const std::string notSecured = "The file \"" + path +
                                 "\" was written, but its folder could not be flushed to disk "
                                 "(Input/output error): the new file may be lost if the computer "
                                 "stops now.";
  // Written and in place, then the folder flush fails.
  RichTextBox::SetFileWriterForTest(
      [&](const std::string& target, std::string_view text, std::string* error) {
        const std::string fresh = target + ".new";
        std::ofstream(fresh, std::ios::binary) << Utf8ToWindows1252(text);
        fs::rename(fresh, target);
        *error = notSecured;
        return false;
      });
  dialogs_.saveName = QString::fromStdString(path);
  r.MnuFileSave_Click();
  RichTextBox::SetFileWriterForTest(nullptr);
  EXPECT_EQ(dialogs_.messages, QStringList{QString::fromStdString(notSecured)});
  EXPECT_EQ(FileBytes(path), Utf8ToWindows1252((before + "\r\n").toStdString()));
  EXPECT_EQ(r.Panel1->text(), "File in Use: " + dialogs_.saveName);
  EXPECT_NE(r.Panel2->text(), "File Type: ");
  EXPECT_EQ(ReportText(), before + "     ");

  // Failed before the old file was touched: not saved, and said so alone.
  dialogs_.messages.clear();
  std::ofstream(path) << "the old report";
  RichTextBox::SetFileWriterForTest(
      [&](const std::string& target, std::string_view, std::string* error) {
        *error = "The file \"" + target + "\" could not be written: No space left on device.";
        return false;
      });
  r.MnuFileSave_Click();
  RichTextBox::SetFileWriterForTest(nullptr);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].startsWith("The report was not saved.\n"));
  EXPECT_FALSE(dialogs_.messages[0].contains("was written"));
  EXPECT_EQ(FileBytes(path), "the old report");
  EXPECT_EQ(ReportText(), before + "     ");  // no further blanks
}

TEST_F(ReportWindows, DeleteAsksAndDeletesTheFileInUse) {
  FormFileSave& r = OpenTakeoffReport();
  // Nothing saved or opened yet: nothing asked.
  r.MnuFileDelete->trigger();
  r.Toolbar1_ButtonClick("Delete");
  EXPECT_TRUE(dialogs_.questions.isEmpty());

  const std::string path = FolderFile("report.txt");
  dialogs_.saveName = QString::fromStdString(path);
  r.MnuFileSave_Click();
  ASSERT_TRUE(fs::exists(path));

  dialogs_.answerYes = false;
  r.MnuFileDelete_Click();
  EXPECT_EQ(dialogs_.questions, QStringList{"Are You Sure You Want to Delete this file?"});
  EXPECT_EQ(dialogs_.questionTitles, QStringList{"Delete File"});
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(r.Text2->text(), dialogs_.saveName);

  dialogs_.answerYes = true;
  r.Toolbar1_ButtonClick("Delete");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(r.Panel1->text(), "File " + dialogs_.saveName + " Deleted");
  EXPECT_EQ(r.Panel2->text(), "Type: ");
  EXPECT_EQ(ReportText(), "");
  EXPECT_EQ(r.Text2->text(), "");
  r.MnuFileDelete_Click();
  EXPECT_EQ(dialogs_.questions.size(), 2);  // a second Delete asks nothing

  // New empties the text and the file name: Delete then does nothing.
  dialogs_.saveName = QString::fromStdString(path);
  r.MnuFileSave_Click();
  r.Toolbar1_ButtonClick("New");
  EXPECT_EQ(ReportText(), "");
  EXPECT_EQ(r.Panel1->text(), "File in Use: ");
  EXPECT_EQ(r.Panel2->text(), "Type: ");
  r.MnuFileDelete_Click();
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(ReportWindows, ReadOnlyFileIsNotDeleted) {
  FormFileSave& r = OpenTakeoffReport();
  const std::string path = FolderFile("kept.txt");
  dialogs_.saveName = QString::fromStdString(path);
  r.MnuFileSave_Click();
  fs::permissions(path, fs::perms::owner_read);
  if (std::ofstream(path, std::ios::app).good()) {
    fs::permissions(path, fs::perms::owner_all);
    GTEST_SKIP() << "running with rights that ignore a file's read-only permission";
  }
  r.MnuFileDelete_Click();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(r.Text2->text(), dialogs_.saveName);
  EXPECT_EQ(r.Panel1->text(), "File in Use: " + dialogs_.saveName);
  fs::permissions(path, fs::perms::owner_all);
}

// ---- Print, clipboard, window size ---------------------------------------------------------

TEST_F(ReportWindows, PrintsTheTextOrTheSelectionToThePrinter) {
  RunTakeoff("8000");
  FormFileSave& r = OpenTakeoffReport();
  r.Command5->click();
  ASSERT_EQ(pdf_->prints(), 1);
  const auto whole = fs::file_size(FolderFile("printout.pdf"));
  EXPECT_GT(whole, 0u);
  r.RichTextBox1->SetSelection(0, 7);
  r.Toolbar1_ButtonClick("Print");
  EXPECT_EQ(pdf_->prints(), 2);
  EXPECT_GT(fs::file_size(FolderFile("printout.pdf")), 0u);
  EXPECT_TRUE(dialogs_.messages.isEmpty());

  // A page of the printout as a picture, when the converter is installed.
  if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
    r.RichTextBox1->SetSelection(0, 0);
    r.MnuFilePrint->trigger();
    const std::string png = FolderFile("page");
    ASSERT_EQ(std::system(("pdftoppm -png -r 40 -f 1 -l 1 -singlefile '" +
                           FolderFile("printout.pdf") + "' '" + png + "'")
                              .c_str()),
              0);
    EXPECT_GT(fs::file_size(png + ".png"), 0u);
    // TARVEX_KEEP_PRINTOUT=<path> keeps the printout as <path>.pdf to look at.
    if (const char* keep = std::getenv("TARVEX_KEEP_PRINTOUT"))
      fs::copy_file(FolderFile("printout.pdf"), std::string(keep) + ".pdf",
                    fs::copy_options::overwrite_existing);
  }
}

TEST_F(ReportWindows, PrintingErrorIsAMessage) {
  FailingPrinter failing;
  SetPrinter(&failing);
  FormFileSave& r = OpenTakeoffReport();
  const QString text = ReportText();
  r.mnuFilePrint_Click();
  EXPECT_EQ(failing.attempts, 1);
  EXPECT_EQ(
      dialogs_.messages,
      QStringList{"Printing Error\nMake sure your printer is\nturned on and properly connected"});
  EXPECT_EQ(ReportText(), text);
}

TEST_F(ReportWindows, CopyAndPasteThroughTheClipboard) {
  RunTakeoff("8000");
  FormFileSave& r = OpenTakeoffReport();
  r.Command7->click();  // Select All
  r.CommandCopy->click();
  EXPECT_EQ(clipboard_.clears, 1);
  EXPECT_EQ(clipboard_.text, ReportText());

  r.RichTextBox1->SetSelection(0, 7);
  r.mnuEditCopy->trigger();
  EXPECT_EQ(clipboard_.text, "TAKEOFF");

  r.MnuFileNew_Click();
  clipboard_.text = "Line one\r\nLine two";
  r.mnuEditPaste->trigger();
  EXPECT_EQ(ReportText(), "Line one\r\nLine two\r\n\r\n");
}

TEST_F(ReportWindows, ReportWindowSpringsBackToItsSmallestSize) {
  FormFileSave& r = OpenTakeoffReport();
  EXPECT_EQ(r.width(), Px(9200));
  EXPECT_EQ(r.height(), Px(10000));
  r.resize(Px(3000), Px(2000));
  Settle();
  EXPECT_GE(r.width(), Px(8000));
  EXPECT_GE(r.height(), Px(5000));
  EXPECT_EQ(r.RichTextBox1->width(), r.width() - Px(150));
  EXPECT_EQ(r.Panel1->width(), static_cast<int>(r.RichTextBox1->width() * 0.7));
}

// ---- Printing-options window ---------------------------------------------------------------

TEST_F(ReportWindows, PrintScreenPrintsTheTakeoffWindowAndEnablesIt) {
  takeoff->MnuFilePrint->trigger();
  FormPrint* p = LoadedPrintWindow();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Printing Options");
  EXPECT_FALSE(takeoff->isEnabled());
  p->CommandPrnGraph->click();
  Settle();
  EXPECT_EQ(pdf_->prints(), 1);
  EXPECT_EQ(pdf_->printed, takeoff);
  EXPECT_GT(fs::file_size(FolderFile("printout.pdf")), 1000u);
  if (const char* keep = std::getenv("TARVEX_KEEP_PRINTOUT"))
    fs::copy_file(FolderFile("printout.pdf"), std::string(keep) + "-window.pdf",
                  fs::copy_options::overwrite_existing);
  EXPECT_TRUE(takeoff->isEnabled());
  EXPECT_EQ(LoadedPrintWindow(), nullptr);
}

TEST_F(ReportWindows, PrintScreenFromTheLandingWindowLeavesTheTakeoffWindowAlone) {
  takeoff->mnuLanding_Click();
  Form1L& landing = LandingWindow();
  ASSERT_TRUE(landing.isVisible());
  takeoff->setEnabled(false);  // a marker: the landing print must not touch it
  landing.mnuFilePrint->trigger();
  EXPECT_EQ(gs.ActiveScreen, "Landing");
  EXPECT_FALSE(landing.isEnabled());
  LoadedPrintWindow()->CommandPrnGraph_Click();
  Settle();
  EXPECT_EQ(pdf_->prints(), 1);
  EXPECT_EQ(pdf_->printed, &landing);
  EXPECT_TRUE(landing.isEnabled());
  EXPECT_FALSE(takeoff->isEnabled());
  takeoff->setEnabled(true);
}

TEST_F(ReportWindows, CancelAndTheCloseBoxPrintNothingAndEnable) {
  takeoff->MnuFilePrint_Click();
  LoadedPrintWindow()->CommandCancel->click();
  Settle();
  EXPECT_TRUE(takeoff->isEnabled());
  EXPECT_EQ(LoadedPrintWindow(), nullptr);

  takeoff->MnuFilePrint_Click();
  EXPECT_FALSE(takeoff->isEnabled());
  LoadedPrintWindow()->close();
  Settle();
  EXPECT_TRUE(takeoff->isEnabled());
  EXPECT_EQ(LoadedPrintWindow(), nullptr);
  EXPECT_EQ(pdf_->prints(), 0);
}

// Esc cancels the printing-options window as Cancel does, wherever its focus is.
TEST_F(ReportWindows, EscCancelsThePrintingOptions) {
  for (const bool onPrintScreen : {false, true}) {
    takeoff->MnuFilePrint_Click();
    FormPrint* p = LoadedPrintWindow();
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(p);
    QWidget* focus = onPrintScreen ? static_cast<QWidget*>(p->CommandPrnGraph)
                                   : static_cast<QWidget*>(p->CommandCancel);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(LoadedPrintWindow(), nullptr) << onPrintScreen;
    EXPECT_TRUE(takeoff->isEnabled()) << onPrintScreen;
  }
  EXPECT_EQ(pdf_->prints(), 0);
}

// Esc closes the report window as its Exit does and the help window as its Close does,
// wherever the focus is in them; the main window stays as it was.
TEST_F(ReportWindows, EscClosesTheReportAndTheHelpWindow) {
  enum Focus { InTheText, OnAButton, OnNothing };
  for (const Focus focus : {InTheText, OnAButton, OnNothing}) {
    SCOPED_TRACE(focus);
    FormFileSave& r = OpenTakeoffReport();
    QApplication::setActiveWindow(&r);
    QWidget* target = focus == InTheText   ? static_cast<QWidget*>(r.RichTextBox1)
                      : focus == OnAButton ? static_cast<QWidget*>(r.Command10)
                                           : static_cast<QWidget*>(&r);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(LoadedReportWindow(), nullptr);

    takeoff->mnuHelpMainHelp->trigger();
    FormHelp1* h = LoadedHelpWindow();
    ASSERT_NE(h, nullptr);
    QApplication::setActiveWindow(h);
    target = focus == InTheText   ? static_cast<QWidget*>(h->RTBox1)
             : focus == OnAButton ? static_cast<QWidget*>(h->Command[3])
                                  : static_cast<QWidget*>(h);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(LoadedHelpWindow(), nullptr);
    EXPECT_TRUE(takeoff->isVisible());
    EXPECT_TRUE(takeoff->isEnabled());
  }
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  EXPECT_EQ(dialogs_.ends, 0);
}

TEST_F(ReportWindows, PrinterFailureStillEnablesAndCloses) {
  FailingPrinter failing;
  SetPrinter(&failing);
  takeoff->MnuFilePrint_Click();
  LoadedPrintWindow()->CommandPrnGraph_Click();
  Settle();
  EXPECT_EQ(failing.attempts, 1);
  EXPECT_TRUE(takeoff->isEnabled());
  EXPECT_EQ(LoadedPrintWindow(), nullptr);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].startsWith("Printing Error\nNo printer is installed."));
  EXPECT_EQ(dialogs_.ends, 0);
}

// ---- Help window -------------------------------------------------------------------------

TEST_F(ReportWindows, HelpOpensOnQuickStartAndSwitchesTopics) {
  takeoff->mnuHelpMainHelp->trigger();
  FormHelp1* h = LoadedHelpWindow();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->windowTitle(), "Help Instructions");
  EXPECT_TRUE(takeoff->isEnabled());
  EXPECT_TRUE(h->RTBox1->Text().contains("Quick Start")) << h->RTBox1->Text().toStdString();
  EXPECT_TRUE(h->RTBox1->Text().contains("not for flight planning"));
  EXPECT_EQ(h->Command[4]->text(), "W && B");
  KeepPicture(h, "help");
  const char* expected[8] = {"",        "Quick Start",        "Takeoff",
                             "Landing", "Weight and Balance", "Printing",
                             "Saving",  "Airport Database"};
  for (int topic = 7; topic >= 1; --topic) {
    h->Command[topic]->click();
    EXPECT_TRUE(h->RTBox1->Text().contains(expected[topic], Qt::CaseInsensitive)) << topic;
    EXPECT_TRUE(h->RTBox1->ToRichDocument().paragraphs.at(0).runs.at(0).bold) << topic;
  }
  // The topic on show loads again; the window opens once.
  h->RTBox1->SetText("edited");
  h->Command[1]->click();
  EXPECT_TRUE(h->RTBox1->Text().contains("Quick Start"));
  LandingWindow().mnuHelpMainHelp_Click();
  EXPECT_EQ(LoadedHelpWindow(), h);
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  h->CommandClose->click();
  Settle();
  EXPECT_EQ(LoadedHelpWindow(), nullptr);
}

// Every menu path a help topic names ("File > Print/Save Output", "Airports > Update") is one
// that a main window's menu bar holds, item and all, as the pilot reads them.
TEST_F(ReportWindows, HelpTopicsNameOnlyMenuEntriesTheWindowsHave) {
  auto plain = [](QString caption) {
    caption.replace("&&", "\x01");
    caption.remove('&');
    return caption.replace("\x01", "&");
  };
  QMultiMap<QString, QString> menus;  // menu title -> item caption
  auto collect = [&](QMainWindow* w) {
    for (QAction* top : w->menuBar()->actions())
      if (QMenu* m = top->menu())
        for (QAction* item : m->actions())
          if (!item->isSeparator() && item->isVisible())
            menus.insert(plain(top->text()), plain(item->text()));
  };
  collect(takeoff);
  collect(&LandingWindow());
  takeoff->mnuWB->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(LoadedWeightBalanceWindow(), nullptr);
  collect(LoadedWeightBalanceWindow());

  FormHelp1& h = ShowHelpWindow();
  int paths = 0;
  for (int topic = 1; topic <= 7; ++topic) {
    h.Command[topic]->click();
    const QString text = h.RTBox1->Text().simplified();
    for (qsizetype at = text.indexOf(" > "); at >= 0; at = text.indexOf(" > ", at + 3)) {
      const QString before = text.left(at), after = text.mid(at + 3);
      bool found = false;
      for (const QString& title : menus.uniqueKeys()) {
        if (!before.endsWith(title)) continue;
        for (const QString& item : menus.values(title))
          if (after.startsWith(item)) found = true;
      }
      ++paths;
      EXPECT_TRUE(found) << "topic " << topic << ": ..." << before.right(30).toStdString() << " > "
                         << after.left(30).toStdString() << "...";
    }
  }
  EXPECT_GE(paths, 10);
}

TEST_F(ReportWindows, HelpTopicThatCannotBeShownKeepsTheText) {
  fs::remove(folder_ / kHelpTopicFiles[0]);
  std::ofstream(folder_ / kHelpTopicFiles[2], std::ios::binary) << "{\\rtf1 {\\b broken";
  FormHelp1& h = ShowHelpWindow();
  EXPECT_EQ(h.RTBox1->Text(), " Help will be available soon.");
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("rzqk01.hlp"));
  EXPECT_EQ(dialogs_.messages[0].toStdString(),
            "The help topic cannot be shown.\nThe file \"" + FolderFile(kHelpTopicFiles[0]) +
                "\" could not be opened: No such file or directory.");
  h.Command[3]->click();
  EXPECT_EQ(h.RTBox1->Text(), " Help will be available soon.");
  ASSERT_EQ(dialogs_.messages.size(), 2);
  EXPECT_TRUE(dialogs_.messages[1].contains("rzqk03.hlp"));
  h.Command[2]->click();
  EXPECT_TRUE(h.RTBox1->Text().contains("Takeoff"));
}

TEST_F(ReportWindows, HelpWindowSizeAndWrapWidth) {
  FormHelp1& h = ShowHelpWindow();
  EXPECT_EQ(h.width(), Px(8880));
  EXPECT_EQ(h.height(), Px(8100));
  EXPECT_EQ(h.RTBox1->geometry(),
            QRect(Px(30), Px(500), h.width() - Px(200), h.height() - Px(930)));
  EXPECT_EQ(h.RTBox1->lineWrapColumnOrWidth(), Px(7660));
  h.resize(Px(5000), Px(2000));
  Settle();
  EXPECT_GE(h.width(), Px(8450));
  EXPECT_GE(h.height(), Px(4000));
  EXPECT_EQ(h.RTBox1->lineWrapColumnOrWidth(), Px(7660));
  h.close();
  Settle();

  // On a small screen the window fits itself in at the left edge.
  FormHelp1::SetScreenSizeForTest(8000, 6000);
  FormHelp1& small = ShowHelpWindow();
  EXPECT_EQ(small.width(), Px(0.95 * 8000));
  EXPECT_EQ(small.height(), Px(0.9 * 6000));
  EXPECT_EQ(small.x(), 0);
}

}  // namespace
}  // namespace tarvex::ui::testing
