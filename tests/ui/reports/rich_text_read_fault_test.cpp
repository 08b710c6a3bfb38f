// A disk that fails while a window reads a file of the program's own: this test program puts its
// own read() in front of the C library's (support/failing_reads.h). The rich text box keeps its
// text and says which file could not be read to its end; the splash picture is named likewise
// and the program ends. Neither shows what it read before the disk failed.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/shared_state.h"
#include "support/failing_reads.h"
#include "ui/app/splash.h"
#include "ui/reports/form_help1.h"
#include "ui/reports/rich_text_box.h"
#include "ui/ui_test_support.h"

namespace tarvex::ui::testing {
namespace {

namespace fs = std::filesystem;

using FailingDisk = WindowTest;

std::string CouldNotBeReadToItsEnd() {
  return std::string("could not be read to its end: ") + std::strerror(EIO);
}

TEST_F(FailingDisk, TheRichTextBoxKeepsItsTextAndNamesTheFile) {
  const std::string path = FolderFile(kHelpTopicFiles[0]);
  fs::copy_file(fs::path(TARVEX_SOURCE_DIR) / "data" / kHelpTopicFiles[0], path);
  RichTextBox box;
  box.SetText("kept");
  // The disk fails at the first byte, and part way.
  for (std::size_t bytes : {std::size_t{0}, std::size_t{100}}) {
    SCOPED_TRACE(bytes);
    tarvex::testing::FailingReads failing(kHelpTopicFiles[0], bytes);
    QString problem;
    EXPECT_EQ(box.LoadFile(QString::fromStdString(path), &problem),
              RichTextBox::LoadResult::Unreadable);
    EXPECT_GT(failing.failed(), 0);
    EXPECT_EQ(problem.toStdString(), "The file \"" + path + "\" " + CouldNotBeReadToItsEnd() + ".");
    EXPECT_EQ(box.Text(), "kept");
  }
  QString problem;
  EXPECT_EQ(box.LoadFile(QString::fromStdString(path), &problem), RichTextBox::LoadResult::Loaded)
      << problem.toStdString();
  EXPECT_TRUE(box.Text().contains("Quick Start"));
}

TEST_F(FailingDisk, TheSplashPictureIsNamedAndTheProgramEnds) {
  gs.ProgramFolder = folder_.string();
  const std::string path = FolderFile(kSplashPictureName);
  for (std::size_t bytes : {std::size_t{0}, std::size_t{1000}}) {
    SCOPED_TRACE(bytes);
    dialogs_.messages.clear();
    dialogs_.ends = 0;
    tarvex::testing::FailingReads failing(kSplashPictureName, bytes);
    QPixmap picture;
    EXPECT_FALSE(LoadSplashPicture(&picture));
    EXPECT_GT(failing.failed(), 0);
    EXPECT_EQ(dialogs_.messages,
              QStringList{QString::fromStdString(
                  "The splash picture \"" + path + "\" could not be loaded: it " +
                  CouldNotBeReadToItsEnd() + ".\n\nThe program will close.")});
    EXPECT_EQ(dialogs_.ends, 1);
  }
}

}  // namespace
}  // namespace tarvex::ui::testing
