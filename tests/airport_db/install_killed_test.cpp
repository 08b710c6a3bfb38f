// The install stopped or failing for real: the install driver (install_driver.cpp) is killed,
// or its calls made to fail, by strace at each call that changes the folder; the next start
// leaves one whole edition, and what the driver said is what the folder holds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "airport_db/install.h"
#include "install_editions.h"

namespace tarvex::testing {
namespace {

#if defined(INSTALL_DRIVER)
// The folder the install driver is run on, and the edition it installs.
Edition DriverOldEdition() {
  return {{kAirportDataFileName, "old airports\r\n"},
          {kRunwayDataFileName, "old runways\r\n"},
          {kInstalledStampFileName, "20150301\r\n"}};
}
Edition DriverNewEdition() {
  return {{kAirportDataFileName, "new airports\r\n"},
          {kRunwayDataFileName, "new runways\r\n"},
          {kInstalledStampFileName, "20150401\r\n"}};
}

// The install stopped for real: the installing program is killed (strace injects SIGKILL) at
// the n-th call of each system call that changes the folder, for every n until it runs to its
// end; the next start must then leave one whole edition.
TEST(Install, KilledAtEachRenameRemovalOrWriteTheNextStartLeavesOneWholeEdition) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const Edition old = DriverOldEdition();
  const Edition fresh = DriverNewEdition();
  TempFolder folder("install_killed");
  const std::string driver = INSTALL_DRIVER;
  auto run = [&](const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  };
  auto reset = [&] {
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), old);
  };
  reset();
  if (run("/usr/bin/strace -f -qq -o /dev/null -e trace=rename " + driver + " install " +
          folder.str()) != 0)
    GTEST_SKIP() << "the test cannot trace a program here";
  int kills = 0;
  for (const char* call : {"write", "rename", "unlink"}) {
    for (int n = 1;; ++n) {
      reset();
      const int status = run(std::string("/usr/bin/strace -f -qq -o /dev/null -e trace=") + call +
                             " -e inject=" + call + ":signal=KILL:when=" + std::to_string(n) + " " +
                             driver + " install " + folder.str());
      if (status == 0) break;  // it ran to its end: no n-th call
      ++kills;
      SCOPED_TRACE(std::string("killed at ") + call + " " + std::to_string(n));
      ASSERT_EQ(run(driver + " start " + folder.str()), 0);
      const std::string edition = EditionIn(folder.path(), old, fresh);
      EXPECT_TRUE(edition == "old" || edition == "new") << edition;
      ASSERT_LT(n, 50);
    }
  }
  EXPECT_GT(kills, 10);
}

// An install over what an install cut short left with no journal that can be acted on (a
// damaged journal, or an old copy beside its file with no journal) that fails on the disk (each
// call of a kind failing, as on a full, read-only or failing disk) leaves the files as they
// were, loses no copy (one kept as "<name>.kept" holds what it held) and leaves the next start
// asking for another update.
TEST(Install, FailingOverAnInstallCutShortLeavesTheFilesAndEveryCopy) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempFolder folder("install_injected");
  const Edition old = DriverOldEdition();
  const std::string driver = INSTALL_DRIVER;
  struct Left {
    const char* name;
    const char* file;
    const char* bytes;
    const char* missing;  // a file of the edition removed
  } lefts[] = {
      {"a damaged journal", kInstallJournalFileName, "Tarvex airport database install\nWRITING\n",
       ""},
      {"an old copy with no journal", "Rzqkp1.hlp.old", "older airports\r\n", ""},
      // The copy is put back, a record of the files that may mix two editions kept first.
      {"an old copy whose file is missing", "Rzqkp2.hlp.old", "older runways\r\n",
       kRunwayDataFileName},
  };
  // A kept copy by the name it had.
  auto unkept = [](std::map<std::string, std::string> files) {
    for (const std::string kept : {"DBinstall.jnl.kept", "Rzqkp1.hlp.kept"}) {
      if (!files.count(kept)) continue;
      const std::string name = kept.substr(0, kept.size() - 5);
      files[name == kInstallJournalFileName ? name : name + ".old"] = files[kept];
      files.erase(kept);
    }
    return files;
  };
  for (const Left& left : lefts) {
    // The first write or flush is the install's own (a sanitizer's run-time needs later writes).
    for (const char* fault :
         {"rename:error=EROFS", "write:error=ENOSPC:when=1", "fsync:error=EIO:when=1"}) {
      SCOPED_TRACE(std::string(left.name) + ", " + fault);
      fs::remove_all(folder.path());
      fs::create_directories(folder.path());
      Put(folder.path(), old);
      if (*left.missing) fs::remove(folder.path() / left.missing);
      WriteBytes(folder.path() / left.file, left.bytes);
      const auto before = Snapshot(folder.path());
      const std::string call = std::string(fault).substr(0, std::string(fault).find(':'));
      const int status = std::system(("/usr/bin/strace -f -qq -o /dev/null -e trace=" + call +
                                      " -e inject=" + fault + " " + driver + " install " +
                                      folder.str() + " >/dev/null 2>&1")
                                         .c_str());
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 1);
      std::map<std::string, std::string> after = Snapshot(folder.path());
      if (*left.missing && after.count("DBinstall.jnl.kept")) {
        // The record kept before the copy went back, beside the copy that did not.
        EXPECT_TRUE(after.count(left.file));
        after.erase("DBinstall.jnl.kept");
      }
      EXPECT_EQ(unkept(after), before);
      EXPECT_NE(std::system((driver + " start " + folder.str() + " >/dev/null 2>&1").c_str()), 0);
    }
  }
}

// The disk fails for real: strace makes the n-th rename, flush or removal of the installing
// program fail with EIO, for every n until it runs to its end. The program says the new
// edition was installed or the old one kept, and the folder holds that edition, before the
// next start and after it; a copy left over is named or left to the next start, as it says.
TEST(Install, AnInputOutputErrorAtEachRenameFlushOrRemovalIsReportedAsItLeavesTheFiles) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const Edition old = DriverOldEdition();
  const Edition fresh = DriverNewEdition();
  TempFolder folder("install_eio");
  const fs::path out = folder.path().string() + "_out";
  const fs::path trace = folder.path().string() + "_trace";
  const std::string driver = INSTALL_DRIVER;
  auto reset = [&] {
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), old);
  };
  reset();
  if (std::system(("/usr/bin/strace -f -qq -o /dev/null -e trace=rename " + driver + " install " +
                   folder.str() + " >/dev/null 2>&1")
                      .c_str()) != 0)
    GTEST_SKIP() << "the test cannot trace a program here";
  int failures = 0;
  for (const char* call : {"rename", "fsync", "unlink"}) {
    for (int n = 1; n < 50; ++n) {
      SCOPED_TRACE(std::string("EIO at ") + call + " " + std::to_string(n));
      reset();
      const std::string inject = std::string("-e trace=") + call + " -e inject=" + call +
                                 ":error=EIO:when=" + std::to_string(n);
      std::system(("/usr/bin/strace -f -qq -o " + trace.string() + " " + inject + " " + driver +
                   " install " + folder.str() + " >" + out.string() + " 2>/dev/null")
                      .c_str());
      if (ReadAll(trace).find("(INJECTED)") == std::string::npos) break;  // no n-th call
      ++failures;
      std::istringstream said(ReadAll(out));
      std::string outcome;
      std::string message;
      std::getline(said, outcome);
      std::getline(said, message);
      ASSERT_TRUE(outcome == "installed" || outcome == "kept") << outcome << ": " << message;
      const std::string edition = outcome == "installed" ? "new" : "old";
      EXPECT_EQ(FilesOf(folder.path(), old, fresh), edition) << message;
      // Only the last flush, after the journal is gone, may fail unsaid: the files are on disk.
      if (!message.empty() || outcome != "installed") {
        EXPECT_NE(message.find("Input/output error."), std::string::npos) << message;
      }
      const bool leftToStart =
          message.find("The next start finishes the update.") != std::string::npos;
      for (const std::string& name : LeftOvers(folder.path(), old))
        EXPECT_TRUE(leftToStart || message.find("/" + name + "\"") != std::string::npos)
            << name << ": " << message;
      EXPECT_EQ(std::system((driver + " start " + folder.str() + " >/dev/null 2>&1").c_str()), 0);
      EXPECT_EQ(FilesOf(folder.path(), old, fresh), edition) << message;
      for (const std::string& name : LeftOvers(folder.path(), old))
        EXPECT_NE(message.find("/" + name + "\" could not be removed"), std::string::npos)
            << name << ": " << message;
    }
  }
  fs::remove(out);
  fs::remove(trace);
  EXPECT_GT(failures, 15);
}
#endif

}  // namespace
}  // namespace tarvex::testing
