// Installing an edition of the airport database (airport file, runway file and date stamp)
// when the computer stops at any step of it: at the next start the install is finished or
// undone, and the lookup reads one whole edition, the old one or the new one.
// A step that fails says which file and what could not be done, and what is in place; the
// replacement takes only the database files of one folder.
#include "airport_db/install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "airport_db/airport_records.h"
#include "install_editions.h"
#include "support/failing_steps.h"

namespace tarvex::testing {
namespace {

TEST(Replace, PutsEveryFileInPlace) {
  TempFolder folder("replace");
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  FileFailure failure = FileFailure::Other;
  std::string error;
  ASSERT_EQ(InstallOutcome::Installed,
            ReplaceFilesTogether({{(folder.path() / "Rzqkp1.hlp").string(), "new a"},
                                  {(folder.path() / "rzqkp2.HLP").string(), "new b\r\n"}},
                                 &failure, &error))
      << error;
  EXPECT_EQ(failure, FileFailure::None);
  EXPECT_EQ(ReadAll(folder.path() / "Rzqkp1.hlp"), "new a");
  EXPECT_EQ(ReadAll(folder.path() / "rzqkp2.HLP"), "new b\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 2);  // no temporary or old file left behind
}

TEST(Replace, AFailureOnTheLastFileLeavesTheOthersAsTheyWere) {
  TempFolder folder("replace_fail");
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  // The last target cannot be moved aside: a folder with content holds its place for the old
  // file, so the first two, already in place, go back.
  WriteBytes(folder.path() / "DBdatumc.txt", "old c");
  fs::create_directories(folder.path() / "DBdatumc.txt.old" / "inside");
  FileFailure failure = FileFailure::None;
  std::string error;
  EXPECT_EQ(InstallOutcome::Kept,
            ReplaceFilesTogether({{(folder.path() / "Rzqkp1.hlp").string(), "new a"},
                                  {(folder.path() / "Rzqkp2.hlp").string(), "new b"},
                                  {(folder.path() / "DBdatumc.txt").string(), "new c"}},
                                 &failure, &error));
  EXPECT_NE(failure, FileFailure::None);
  EXPECT_NE(error.find("DBdatumc.txt"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(folder.path() / "Rzqkp1.hlp"), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "Rzqkp2.hlp"));
  EXPECT_FALSE(fs::exists(folder.path() / "Rzqkp1.hlp.new"));
  EXPECT_FALSE(fs::exists(folder.path() / "Rzqkp1.hlp.old"));
  EXPECT_EQ(ReadAll(folder.path() / "DBdatumc.txt"), "old c");
}

TEST(Replace, AFolderInPlaceOfAFileIsRefusedBeforeAnythingIsWritten) {
  TempFolder folder("replace_folder");
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  fs::create_directories(folder.path() / "Rzqkp2.hlp");
  FileFailure failure = FileFailure::None;
  std::string error;
  EXPECT_EQ(InstallOutcome::Kept,
            ReplaceFilesTogether({{(folder.path() / "Rzqkp1.hlp").string(), "new a"},
                                  {(folder.path() / "Rzqkp2.hlp").string(), "new b"}},
                                 &failure, &error));
  EXPECT_EQ(failure, FileFailure::Access);
  EXPECT_EQ(ReadAll(folder.path() / "Rzqkp1.hlp"), "old a");
}

TEST(Replace, AMissingFolderIsFileNotFound) {
  TempFolder folder("replace_missing");
  FileFailure failure = FileFailure::None;
  std::string error;
  EXPECT_EQ(InstallOutcome::Kept,
            ReplaceFilesTogether({{(folder.path() / "no" / "Rzqkp1.hlp").string(), "x"}}, &failure,
                                 &error));
  EXPECT_EQ(failure, FileFailure::NotFound);
}

// The install journal may name only the database files of its folder, so an install is only
// ever of those: any other file is refused before anything is written.
TEST(Replace, OnlyTheDatabaseFilesOfOneFolderAreReplaced) {
  TempFolder folder("replace_names");
  const fs::path other = folder.path() / "other";
  fs::create_directories(other);
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  WriteBytes(folder.path() / "All82p.ini", "settings");
  const std::string a = (folder.path() / "Rzqkp1.hlp").string();
  struct Case {
    const char* name;
    std::string second;
  } cases[] = {
      {"the settings file", (folder.path() / "All82p.ini").string()},
      {"a file of another folder", (other / "Rzqkp2.hlp").string()},
      {"a way out of the folder", (folder.path() / ".." / "Rzqkp2.hlp").string()},
      {"the same file twice", (folder.path() / "RZQKP1.HLP").string()},
      {"an empty name", ""},
      {"a name with a line end", (folder.path() / "Rzqkp2.hlp\n1 All82p.ini").string()},
  };
  for (const Case& c : cases) {
    FileFailure failure = FileFailure::None;
    std::string error;
    EXPECT_EQ(InstallOutcome::Kept,
              ReplaceFilesTogether({{a, "new a"}, {c.second, "new b"}}, &failure, &error))
        << c.name;
    EXPECT_EQ(failure, FileFailure::Other) << c.name;
    EXPECT_NE(error.find("is not one of the airport database files"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(a), "old a") << c.name;
    EXPECT_EQ(ReadAll(folder.path() / "All82p.ini"), "settings") << c.name;
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 3) << c.name;  // Rzqkp1.hlp, All82p.ini, other: nothing written
    EXPECT_TRUE(fs::is_empty(other)) << c.name;
  }
}

// What the message of a step that failed says: the file and what could not be done with it.
std::string FailedStepText(const std::string& step, const fs::path& folder) {
  const std::size_t blank = step.find(' ');
  const std::string verb = step.substr(0, blank);
  const std::string path = step.substr(blank + 1);
  if (verb == "rename") {
    const std::size_t to = path.find(" to ");
    return "The file \"" + path.substr(0, to) + "\" could not be renamed to \"" +
           fs::path(path.substr(to + 4)).filename().string() + "\"";
  }
  if (verb == "flush")
    return (path == folder.string() ? "The program folder \"" : "The file \"") + path +
           "\" could not be flushed to disk";
  if (verb == "remove") return "The file \"" + path + "\" could not be removed";
  return "The file \"" + path.substr(path.find('/')) + "\" could not be written";
}

struct Scenario {
  const char* name;
  bool oldStamp;  // false: the installed edition has no date stamp yet
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class InterruptedInstall : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    ResetAirportDbState();
    adb.DataCodeOffset = kOffset;
  }
  void TearDown() override { SetInstallStepHook(nullptr); }

  // Runs the install with the computer stopping before step `stopAt` (none when negative);
  // returns the steps the install went through.
  std::vector<std::string> Install(const fs::path& folder, int stopAt) {
    std::vector<std::string> steps;
    SetInstallStepHook([&](const std::string& step) {
      if (static_cast<int>(steps.size()) == stopAt) return false;
      steps.push_back(step);
      return true;
    });
    FileFailure failure = FileFailure::None;
    std::string error;
    const bool ok = ReplaceFilesTogether(Replacement(folder, NewEdition()), &failure, &error) ==
                    InstallOutcome::Installed;
    SetInstallStepHook(nullptr);
    EXPECT_EQ(ok, stopAt < 0) << error;
    return steps;
  }

  // The lookup after a start: the airport's name and runways belong to one edition.
  void ExpectLookupReads(const fs::path& folder, const std::string& edition) {
    std::string error;
    ASSERT_TRUE(SearchAirport(folder.string(), "XAL", &error)) << error;
    EXPECT_EQ(adb.AirportRec[8], edition == "new" ? "NEW ALDER" : "OLD ALDER");
    EXPECT_EQ(adb.RwyCount, edition == "new" ? 2 : 1);
    EXPECT_EQ(adb.RwyRec[1][2], edition == "new" ? "5200" : "5000");
  }

  Edition Old() const { return OldEdition(GetParam().oldStamp); }
};

TEST_P(InterruptedInstall, EveryStepLeavesOneWholeEditionAfterTheNextStart) {
  TempFolder folder(std::string("install_") + GetParam().name);
  Put(folder.path(), Old());
  const std::vector<std::string> steps = Install(folder.path(), -1);
  ASSERT_EQ(EditionIn(folder.path(), Old(), NewEdition()), "new");
  // The install is complete once the journal that says so is in place.
  int commit = -1;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i)
    if (steps[i].rfind("rename ", 0) == 0 &&
        steps[i].find(std::string(kInstallJournalFileName) + ".tmp") != std::string::npos)
      commit = i;  // the last such rename is the one that makes it COMPLETE
  ASSERT_GT(commit, 0);

  for (int stopAt = 0; stopAt < static_cast<int>(steps.size()); ++stopAt) {
    SCOPED_TRACE("stopped before: " + steps[stopAt]);
    const std::string expected = stopAt <= commit ? "old" : "new";
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), Old());
    Install(folder.path(), stopAt);
    // The next start.
    std::string error;
    ASSERT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
    EXPECT_EQ(EditionIn(folder.path(), Old(), NewEdition()), expected);
    ExpectLookupReads(folder.path(), expected);
  }
}

TEST_P(InterruptedInstall, AStartThatStopsWhileFinishingIsFinishedByTheNextOne) {
  TempFolder folder(std::string("install_twice_") + GetParam().name);
  Put(folder.path(), Old());
  const int total = static_cast<int>(Install(folder.path(), -1).size());
  for (int stopAt = 0; stopAt < total; ++stopAt) {
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), Old());
    Install(folder.path(), stopAt);
    // Count the steps of the recovery, then stop it before each of them in turn.
    std::vector<std::string> recoverySteps;
    const fs::path copy = folder.path().string() + "_copy";
    fs::remove_all(copy);
    fs::copy(folder.path(), copy);
    SetInstallStepHook([&](const std::string& step) {
      recoverySteps.push_back(step);
      return true;
    });
    ASSERT_TRUE(FinishInterruptedInstall(copy.string(), nullptr));
    const std::string expected = EditionIn(copy, Old(), NewEdition());
    ASSERT_TRUE(expected == "old" || expected == "new") << expected;
    for (int recoveryStop = 0; recoveryStop < static_cast<int>(recoverySteps.size());
         ++recoveryStop) {
      SCOPED_TRACE("install stopped at step " + std::to_string(stopAt) + ", start stopped at " +
                   recoverySteps[recoveryStop]);
      fs::remove_all(copy);
      fs::copy(folder.path(), copy);
      int seen = 0;
      SetInstallStepHook([&](const std::string&) { return seen++ != recoveryStop; });
      EXPECT_FALSE(FinishInterruptedInstall(copy.string(), nullptr));
      SetInstallStepHook(nullptr);
      std::string error;
      ASSERT_TRUE(FinishInterruptedInstall(copy.string(), &error)) << error;
      EXPECT_EQ(EditionIn(copy, Old(), NewEdition()), expected);
    }
    SetInstallStepHook(nullptr);
    fs::remove_all(copy);
  }
}

// The disk fails once, at one step of the install (each step in turn): the install ends with
// the new edition whole in place or the old one kept, never between, and says which; the
// message names the file and what could not be done with it, and every copy left over; the
// lookup reads that edition at once, and the next start leaves it so, alone in the folder (an
// old file the install could not remove keeps its journal, so that the next start removes it).
TEST_P(InterruptedInstall, AStepThatFailsLeavesTheEditionTheMessageSays) {
  TempFolder folder(std::string("install_failing_") + GetParam().name);
  Put(folder.path(), Old());
  const std::vector<std::string> steps = Install(folder.path(), -1);
  // Once the last new file is in place the new edition stays.
  int lastInPlace = -1;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i)
    if (steps[i].rfind("rename ", 0) == 0 && steps[i].find(".new to ") != std::string::npos)
      lastInPlace = i;
  ASSERT_GT(lastInPlace, 0);
  for (int at = 0; at < static_cast<int>(steps.size()); ++at) {
    SCOPED_TRACE("failed at: " + steps[at]);
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), Old());
    FileFailure failure = FileFailure::None;
    std::string message;
    const InstallOutcome outcome = ReplaceFailingAt(
        at, std::errc::io_error, Replacement(folder.path(), NewEdition()), &failure, &message);
    const bool installed = at > lastInPlace;
    ASSERT_EQ(outcome, installed ? InstallOutcome::Installed : InstallOutcome::Kept) << message;
    EXPECT_EQ(failure, installed ? FileFailure::None : FileFailure::DeviceIO);
    const std::string edition = installed ? "new" : "old";
    EXPECT_EQ(FilesOf(folder.path(), Old(), NewEdition()), edition);
    // Only the last flush, after the journal is gone, may fail unsaid: the files are on disk.
    if (!message.empty() || at + 1 < static_cast<int>(steps.size())) {
      EXPECT_NE(message.find(FailedStepText(steps[at], folder.path()) + ": Input/output error."),
                std::string::npos)
          << message;
    }
    const std::vector<std::string> left = LeftOvers(folder.path(), Old());
    if (!installed) {
      EXPECT_TRUE(left.empty()) << EditionIn(folder.path(), Old(), NewEdition());
    }
    // A copy left is named, unless the next start is said to finish the update.
    if (message.find("The next start finishes the update.") == std::string::npos) {
      for (const std::string& name : left)
        EXPECT_NE(message.find("/" + name + "\""), std::string::npos) << name << ": " << message;
    }
    ExpectLookupReads(folder.path(), edition);
    // The next start.
    std::string error;
    ASSERT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
    EXPECT_EQ(EditionIn(folder.path(), Old(), NewEdition()), edition);
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, InterruptedInstall,
                         ::testing::Values(Scenario{"AllThreeInstalled", true},
                                           Scenario{"NoStampInstalledYet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The disk fails at a step of the install and again while the files are put back or put in
// place: the files are left mixed, and the message says which file is of which edition until
// the next start, and what that start does.
struct DoubleFault {
  const char* name;
  std::vector<testing::FailingStep> failing;  // steps that fail, with an I/O error
  const char* files[3];  // airport, runway and stamp file afterwards: "new", "old" or "missing"
  const char* says;      // what the message says of the files
  const char* nextStart;
  std::vector<const char*> faults;  // the files whose faults the message names, each once
};
void PrintTo(const DoubleFault& d, std::ostream* os) { *os << d.name; }

// The files are put in place in the order of their names: date stamp, airport, runway file.
const DoubleFault kDoubleFaults[] = {
    {"RunwayFileNotPutInPlaceNorJournalChanged",
     {{"rename", "Rzqkp2.hlp.new to", std::errc::io_error, 1},
      {"write", "DBinstall.jnl.tmp", std::errc::io_error, 3}},
     {"new", "missing", "new"},
     "Until the program is started again, the airport file is new, the runway file is missing "
     "and the date stamp is new",
     "; the next start puts the new database in place.",
     {"Rzqkp2.hlp.new", "DBinstall.jnl.tmp"}},
    {"RunwayFileNotPutInPlaceNorAirportFileBack",
     {{"rename", "Rzqkp2.hlp.new to", std::errc::io_error, 1},
      {"rename", "Rzqkp1.hlp.old to", std::errc::io_error, 1}},
     {"new", "old", "old"},
     "Until the program is started again, the airport file is new, the runway file is old and "
     "the date stamp is old",
     "; the next start puts the old database back.",
     {"Rzqkp2.hlp.new", "Rzqkp1.hlp.old"}},
    {"JournalNotFlushedNorChangedNorAnyFilePutInPlace",
     {{"flush", "", std::errc::io_error, 3},
      {"write", "DBinstall.jnl.tmp", std::errc::io_error, 3},
      {"rename", ".new to", std::errc::io_error, 1}},
     {"old", "old", "old"},
     "Until the program is started again, the old database is in use",
     "; the next start puts the new database in place.",
     {"DBinstall.jnl.tmp", ".new\" could not be renamed"}},
};

class FailingTwice : public ::testing::TestWithParam<DoubleFault> {
 protected:
  void SetUp() override { ResetAirportDbState(); }
  void TearDown() override { SetInstallFaultHook(nullptr); }
};

TEST_P(FailingTwice, LeavesMixedFilesAndSaysSo) {
  const DoubleFault& c = GetParam();
  TempFolder folder(std::string("install_twice_failing_") + c.name);
  const Edition old = OldEdition(true);
  Put(folder.path(), old);
  SetInstallFaultHook(testing::FailingSteps(c.failing, folder.str()));
  FileFailure failure = FileFailure::None;
  std::string message;
  EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), &failure, &message),
            InstallOutcome::Unfinished);
  SetInstallFaultHook(nullptr);
  EXPECT_EQ(failure, FileFailure::DeviceIO);
  EXPECT_NE(message.find(std::string(c.says) + c.nextStart), std::string::npos) << message;
  for (const char* fault : c.faults) {
    const std::size_t at = message.find(fault);
    EXPECT_NE(at, std::string::npos) << fault << " in " << message;
    EXPECT_EQ(message.find(fault, at + 1), std::string::npos) << fault << " twice in " << message;
  }
  const char* names[3] = {kAirportDataFileName, kRunwayDataFileName, kInstalledStampFileName};
  for (int i = 0; i < 3; ++i) {
    const fs::path file = folder.path() / names[i];
    const std::string state = !fs::exists(file)                            ? "missing"
                              : ReadAll(file) == NewEdition().at(names[i]) ? "new"
                              : ReadAll(file) == old.at(names[i])          ? "old"
                                                                           : "other";
    EXPECT_EQ(state, c.files[i]) << names[i];
  }
  // The next start, the disk working again.
  std::string error;
  ASSERT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
  EXPECT_EQ(EditionIn(folder.path(), old, NewEdition()),
            std::string(c.nextStart).find("new") != std::string::npos ? "new" : "old");
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingTwice, ::testing::ValuesIn(kDoubleFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is written through a link at a name the install writes (the journal's temporary
// file, a new file): a link to a file of the pilot's, a hard link to it, or a link to a name
// where no file is; a damaged journal beside it keeps the start from removing it first.
TEST(Install, NeverWritesThroughALink) {
  for (const char* place : {"DBinstall.jnl.tmp", "Rzqkp2.hlp.new"}) {
    for (const char* kind : {"link", "hard link", "dangling link"}) {
      SCOPED_TRACE(std::string(kind) + " at " + place);
      TempFolder root("install_link");
      const fs::path folder = root.path() / "program";
      fs::create_directories(folder);
      const fs::path victim = root.path() / "victim.txt";
      WriteBytes(victim, "the pilot's file");
      Put(folder, OldEdition(true));
      WriteBytes(folder / kInstallJournalFileName, "Tarvex airport database install\nWRITING\n");
      const std::string k = kind;
      if (k == "link") fs::create_symlink(victim, folder / place);
      if (k == "hard link") fs::create_hard_link(victim, folder / place);
      if (k == "dangling link") fs::create_symlink(root.path() / "nowhere.txt", folder / place);
      EXPECT_FALSE(FinishInterruptedInstall(folder.string(), nullptr));  // the damaged journal
      ASSERT_TRUE(fs::exists(fs::symlink_status(folder / place)));
      std::string message;
      ASSERT_EQ(ReplaceFilesTogether(Replacement(folder, NewEdition()), nullptr, &message),
                InstallOutcome::Installed)
          << message;
      EXPECT_EQ(EditionIn(folder, OldEdition(true), NewEdition()), "new");
      EXPECT_EQ(ReadAll(victim), "the pilot's file");
      EXPECT_EQ(fs::hard_link_count(victim), 1u);
      EXPECT_FALSE(fs::exists(fs::symlink_status(root.path() / "nowhere.txt")));
    }
  }
}

// An install that found no airport file names the new one in lower case; the copies an
// earlier install left, spelt otherwise, are the install's own all the same and go, and no
// other file does.
TEST(Install, RemovesItsOwnCopiesInAnyLetterCase) {
  TempFolder folder("install_case_copies");
  WriteBytes(folder.path() / "Rzqkp2.hlp", "old runways");
  WriteBytes(folder.path() / "DBdatumc.txt", "20150301\r\n");
  for (const char* copy :
       {"Rzqkp1.hlp.new", "Rzqkp1.hlp.old", "RZQKP2.HLP.NEW", "dbdatumc.TXT.old"})
    WriteBytes(folder.path() / copy, "a copy left by an earlier install");
  const std::map<std::string, std::string> others = {{"Rzqkp1.hlp.bak", "the pilot's backup"},
                                                     {"Rzqkp3.hlp.new", "another file"},
                                                     {"All82p.ini.old", "old settings"},
                                                     {"Rzqkp1.hlp.new.txt", "a note"}};
  for (const auto& [name, bytes] : others) WriteBytes(folder.path() / name, bytes);
  const std::vector<FileReplacement> files = {
      {(folder.path() / "rzqkp1.hlp").string(), "new airports"},
      {(folder.path() / "Rzqkp2.hlp").string(), "new runways"},
      {(folder.path() / "DBdatumc.txt").string(), "20150401\r\n"}};
  std::string message;
  ASSERT_EQ(ReplaceFilesTogether(files, nullptr, &message), InstallOutcome::Installed) << message;
  std::map<std::string, std::string> expected = others;
  expected["rzqkp1.hlp"] = "new airports";
  expected["Rzqkp2.hlp"] = "new runways";
  expected["DBdatumc.txt"] = "20150401\r\n";
  EXPECT_EQ(Snapshot(folder.path()), expected);
}

// A start that finishes an install cut short, on a failing disk, names the file and the step
// that failed and says whether the new edition is in place.
TEST(Install, AStartOnAFailingDiskSaysWhatItCouldNotDo) {
  struct Case {
    const char* failing;  // the step that fails, every time
    const char* says;
    const char* files;                  // afterwards
    const char* alsoFailing = nullptr;  // a second step that fails, every time
  } cases[] = {
      {"rename {folder}/Rzqkp2.hlp.new to {folder}/Rzqkp2.hlp",
       "could not be finished: The file \"{folder}/Rzqkp2.hlp.new\" could not be renamed to "
       "\"Rzqkp2.hlp\": Input/output error. Until it is, the airport data may mix two editions. "
       "Make sure the program folder can be written, then start the program again.",
       "a mix of editions"},
      {"remove {folder}/Rzqkp1.hlp.old",
       "was finished: the new database is in place. The file \"{folder}/Rzqkp1.hlp.old\" could "
       "not be removed: Input/output error. It was left in the program folder.",
       "new"},
      // A journal temp file left beside the journal cannot be removed either: both are said.
      {"remove {folder}/Rzqkp1.hlp.old",
       "was finished: the new database is in place. The file \"{folder}/Rzqkp1.hlp.old\" could "
       "not be removed: Input/output error. It was left in the program folder. The next start "
       "finishes the update. The file \"{folder}/DBinstall.jnl.tmp\" could not be removed: "
       "Input/output error. Make sure the program folder can be written, then start the program "
       "again.",
       "new", "remove {folder}/DBinstall.jnl.tmp"},
      // Only the journal temp file is left: the update was finished all the same.
      {"remove {folder}/DBinstall.jnl.tmp",
       "The airport database update that was cut short was finished: the new database is in "
       "place. The file \"{folder}/DBinstall.jnl.tmp\" could not be removed: Input/output "
       "error. Make sure the program folder can be written, then start the program again.",
       "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    TempFolder folder("install_start_failing");
    auto withFolder = [&](std::string text) {
      for (std::size_t at; (at = text.find("{folder}")) != std::string::npos;)
        text.replace(at, 8, folder.str());
      return text;
    };
    Put(folder.path(), OldEdition(true));
    // Cut short once the journal says COMPLETE, the stamp and the airport file in place, the
    // runway file not.
    bool stopped = false;
    SetInstallStepHook([&](const std::string& step) {
      return !(stopped = stopped || step.find("Rzqkp2.hlp.old") != std::string::npos);
    });
    EXPECT_NE(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, nullptr),
              InstallOutcome::Installed);
    SetInstallStepHook(nullptr);
    if (c.alsoFailing || std::string(c.failing).find(".tmp") != std::string::npos)
      WriteBytes(folder.path() / "DBinstall.jnl.tmp", "a journal cut short");
    SetInstallFaultHook([&](const std::string& step) {
      const bool fails =
          step == withFolder(c.failing) || (c.alsoFailing && step == withFolder(c.alsoFailing));
      return fails ? std::make_error_code(std::errc::io_error) : std::error_code();
    });
    std::string error;
    EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
    SetInstallFaultHook(nullptr);
    EXPECT_NE(error.find(withFolder(c.says)), std::string::npos) << error;
    EXPECT_EQ(FilesOf(folder.path(), OldEdition(true), NewEdition()), c.files);
    // The next start, the disk working again, leaves the new edition.
    ASSERT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
    EXPECT_EQ(FilesOf(folder.path(), OldEdition(true), NewEdition()), "new");
  }
}

TEST(Install, ANewInstallFirstFinishesOneCutShort) {
  TempFolder folder("install_after_crash");
  ResetAirportDbState();
  Put(folder.path(), OldEdition(true));
  // Stopped once the new files are whole and the journal says so, before any is in place.
  int steps = 0;
  bool committed = false;
  SetInstallStepHook([&](const std::string& step) {
    if (committed) return false;
    committed = step.find(std::string(kInstallJournalFileName) + ".tmp to") != std::string::npos &&
                ++steps == 2;
    return true;
  });
  EXPECT_NE(InstallOutcome::Installed,
            ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, nullptr));
  SetInstallStepHook(nullptr);
  EXPECT_TRUE(fs::exists(folder.path() / kInstallJournalFileName));
  // A third edition installed now goes over the finished second one.
  Edition third = NewEdition();
  third[kInstalledStampFileName] = "20150501\r\n";
  std::string error;
  ASSERT_EQ(InstallOutcome::Installed,
            ReplaceFilesTogether(Replacement(folder.path(), third), nullptr, &error))
      << error;
  EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), third), "new");
}

// Into a folder that holds none of the database files, an install that fails says that no
// database was installed: never that one was kept or is in use, nor that the next start puts
// an old one back.
TEST(Install, AFirstInstallThatFailsSaysNoDatabaseWasInstalled) {
  TempFolder folder("install_first");
  const Edition none = {
      {kAirportDataFileName, ""}, {kRunwayDataFileName, ""}, {kInstalledStampFileName, ""}};
  std::vector<std::string> steps;
  SetInstallStepHook([&](const std::string& step) {
    steps.push_back(step);
    return true;
  });
  ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, nullptr),
            InstallOutcome::Installed);
  SetInstallStepHook(nullptr);
  auto saysNothingOld = [](const std::string& message) {
    for (const char* wrong : {"was kept", "old database", "in use"})
      EXPECT_EQ(message.find(wrong), std::string::npos) << wrong << " in: " << message;
  };
  int kept = 0;
  for (int at = 0; at < static_cast<int>(steps.size()); ++at) {
    SCOPED_TRACE("failed at: " + steps[at]);
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    std::string message;
    const InstallOutcome outcome = ReplaceFailingAt(
        at, std::errc::io_error, Replacement(folder.path(), NewEdition()), nullptr, &message);
    if (outcome == InstallOutcome::Installed) continue;
    ++kept;
    ASSERT_EQ(outcome, InstallOutcome::Kept) << message;
    EXPECT_TRUE(fs::is_empty(folder.path()));
    const std::string end = " No database was installed. The airport file \"" +
                            (folder.path() / kAirportDataFileName).string() +
                            "\" and the runway file \"" +
                            (folder.path() / kRunwayDataFileName).string() + "\" are missing.";
    EXPECT_EQ(message.substr(message.size() - std::min(message.size(), end.size())), end)
        << message;
    saysNothingOld(message);
  }
  EXPECT_GT(kept, 10);
  // Failing twice: the files left mixed, or none in place with the journal left.
  struct Twice {
    std::vector<testing::FailingStep> failing;
    const char* says;
  } cases[] = {
      {{{"rename", "Rzqkp2.hlp.new to", std::errc::io_error, 1},
        {"remove", "Rzqkp1.hlp", std::errc::io_error, 1}},
       "Until the program is started again, the airport file is new, the runway file is missing "
       "and the date stamp is missing; the next start removes this update's files, as there was "
       "no database before."},
      {{{"flush", "", std::errc::io_error, 3},
        {"write", "DBinstall.jnl.tmp", std::errc::io_error, 3},
        {"rename", ".new to", std::errc::io_error, 1}},
       "Until the program is started again, no database is in place; the next start puts the "
       "new database in place."},
  };
  for (const Twice& c : cases) {
    SCOPED_TRACE(c.says);
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    SetInstallFaultHook(testing::FailingSteps(c.failing, folder.str()));
    std::string message;
    EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
              InstallOutcome::Unfinished);
    SetInstallFaultHook(nullptr);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    saysNothingOld(message);
    std::string error;
    ASSERT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
    EXPECT_EQ(EditionIn(folder.path(), none, NewEdition()),
              std::string(c.says).find("new database") != std::string::npos ? "new" : "old");
  }
}

// A start that undid an install cut short but could not clean up after it says that the old
// database is whole and in use; so does one whose forward roll fails at its first rename, every
// file still old (not that the data may mix two editions).
TEST(Install, AStartThatLeavesTheOldFilesWholeSaysSo) {
  struct Case {
    const char* name;
    const char* stopBefore;  // the install is cut short before this step
    int stopAtSeen;          // ... the n-th time it comes
    const char* failing;     // the step that fails at the start, every time
    const char* says;
    const char* afterwards;  // what the next start leaves, the disk working again
  } cases[] = {
      {"undone, a new copy not removed", "flush {folder}", 2, "remove {folder}/Rzqkp1.hlp.new",
       "The airport database update that was cut short could not be finished: The file "
       "\"{folder}/Rzqkp1.hlp.new\" could not be removed: Input/output error. The old database "
       "is whole and in use. Make sure the program folder can be written, then start the "
       "program again.",
       "old"},
      {"rolled forward, its first rename failing", "rename {folder}/DBdatumc.txt to", 1,
       "rename {folder}/DBdatumc.txt.new to {folder}/DBdatumc.txt",
       "The airport database update that was cut short could not be finished: The file "
       "\"{folder}/DBdatumc.txt.new\" could not be renamed to \"DBdatumc.txt\": Input/output "
       "error. Until it is, the old database is whole and in use. Make sure the program folder "
       "can be written, then start the program again.",
       "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("install_start_old_whole");
    auto withFolder = [&](std::string text) {
      for (std::size_t at; (at = text.find("{folder}")) != std::string::npos;)
        text.replace(at, 8, folder.str());
      return text;
    };
    Put(folder.path(), OldEdition(true));
    int seen = 0;
    bool stopped = false;
    SetInstallStepHook([&](const std::string& step) {
      const std::string at = withFolder(c.stopBefore);
      if ((step == at || step.rfind(at + " ", 0) == 0) && ++seen == c.stopAtSeen) stopped = true;
      return !stopped;
    });
    EXPECT_NE(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, nullptr),
              InstallOutcome::Installed);
    SetInstallStepHook(nullptr);
    ASSERT_TRUE(stopped);
    SetInstallFaultHook([&](const std::string& step) {
      return step == withFolder(c.failing) ? std::make_error_code(std::errc::io_error)
                                           : std::error_code();
    });
    std::string error;
    EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
    SetInstallFaultHook(nullptr);
    EXPECT_EQ(error, withFolder(c.says));
    EXPECT_EQ(FilesOf(folder.path(), OldEdition(true), NewEdition()), "old");
    ASSERT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
    EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), c.afterwards);
  }
}

// What an update that changed nothing says of the files: the installed database kept only over
// a whole one (a date stamp alone is none), which file is missing, that they may mix two
// editions while a start asks for another update, or that the next start finishes an update cut
// short. An install that fails at its first write says the same.
TEST(Install, FilesLeftAsTheyWereAreSaidAsTheyAre) {
  ResetAirportDbState();
  const Edition none = {
      {kAirportDataFileName, ""}, {kRunwayDataFileName, ""}, {kInstalledStampFileName, ""}};
  Edition stampAlone = none;
  stampAlone[kInstalledStampFileName] = "20150301\r\n";
  Edition noRunways = OldEdition(true);
  noRunways[kRunwayDataFileName] = "";
  const struct {
    const char* name;
    Edition files;
    const char* extra;  // a further file in the folder
    const char* says;   // "{folder}" stands for the program folder
    bool sameAfterAFailedInstall;
  } cases[] = {
      {"a whole edition", OldEdition(true), "", "The installed database was kept.", true},
      {"a whole edition without a stamp", OldEdition(false), "", "The installed database was kept.",
       true},
      {"a date stamp alone", stampAlone, "",
       "No database was installed. The airport file \"{folder}/Rzqkp1.hlp\" and the runway file "
       "\"{folder}/Rzqkp2.hlp\" are missing.",
       true},
      {"nothing", none, "",
       "No database was installed. The airport file \"{folder}/Rzqkp1.hlp\" and the runway file "
       "\"{folder}/Rzqkp2.hlp\" are missing.",
       true},
      {"no runway file", noRunways, "",
       "The files were left as they were, which are no whole database: the runway file "
       "\"{folder}/Rzqkp2.hlp\" is missing.",
       true},
      {"an old copy left", OldEdition(true), "Rzqkp1.hlp.old",
       "The airport data may still be incomplete or mix two editions, as an update cut short "
       "earlier left them. Copies of its files were kept: \"{folder}/Rzqkp1.hlp.old\". Update the "
       "airport database again.",
       false},
      {"a whole journal", OldEdition(true), kInstallJournalFileName,
       "The files were left as they were; the update cut short earlier, whose record "
       "\"{folder}/DBinstall.jnl\" is in the program folder, is finished at the next start.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("install_left_as_they_were");
    auto withFolder = [&](std::string text) {
      for (std::size_t at; (at = text.find("{folder}")) != std::string::npos;)
        text.replace(at, 8, folder.str());
      return text;
    };
    Put(folder.path(), c.files);
    const std::string extra = c.extra;
    if (extra == kInstallJournalFileName)
      WriteBytes(folder.path() / extra,
                 FormatInstallJournal({"WRITING", {{kAirportDataFileName, true}}}));
    else if (!extra.empty())
      WriteBytes(folder.path() / extra, "an airport file of some edition");
    EXPECT_EQ(FilesLeftAsTheyWere(folder.str()), withFolder(c.says));
    if (!c.sameAfterAFailedInstall) continue;
    SetInstallFaultHook(
        testing::FailingSteps({{"write", ".new", std::errc::no_space_on_device, 1}}, folder.str()));
    std::string message;
    EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
              InstallOutcome::Kept);
    SetInstallFaultHook(nullptr);
    const std::string end = " " + withFolder(c.says);
    EXPECT_EQ(message.substr(message.size() - std::min(message.size(), end.size())), end)
        << message;
  }
}

// What stands at the name of each database file, as every message of the install says it: a
// folder is a folder, a missing file missing, a link that leads nowhere the link it is (a data
// file as the lookup reads it, through links). A folder at a file's name is refused before
// anything changes, and the check the update window makes before it asks anything says so in the
// same words without changing anything; whatever else stands there is set aside and replaced,
// never followed, and an install that fails over it says what stands there still.
TEST(Install, SaysWhatStandsAtEachFilesName) {
  ResetAirportDbState();
  const struct {
    const char* name;
    bool removed;                      // the edition's file taken away
    std::optional<Standing> standing;  // ... and this put in its place
    const char* is;                    // what a data file's name holds, "" for a file
  } kinds[] = {
      {"the edition's file", false, {}, ""},
      {"nothing", true, {}, "is missing"},
      {"an empty folder", true, Standing::EmptyFolder, "is a folder"},
      {"a folder holding a file", true, Standing::FolderHoldingAFile, "is a folder"},
      {"a named pipe", true, Standing::NamedPipe, "is a named pipe, not a file"},
      {"a link to a file", true, Standing::LinkToAFile, ""},
      {"a link to a folder", true, Standing::LinkToAFolder, "is a folder"},
      {"a link to a device", true, Standing::LinkToADevice, "is a device, not a file"},
      {"a dangling link", true, Standing::DanglingLink,
       "is a link to \"{folder}/nowhere.txt\", which does not exist"},
      {"a loop of links", true, Standing::LinkLoop,
       "is a link to \"{name}\" in a loop of links that leads to no file"},
  };
  const struct {
    const char* name;
    const char* role;  // nullptr: the date stamp, which makes no database
  } names[] = {{kAirportDataFileName, "airport file"},
               {kRunwayDataFileName, "runway file"},
               {kInstalledStampFileName, nullptr}};
  for (const auto& n : names) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(k.name) + " at " + n.name);
      TempFolder folder("install_what_stands");
      const fs::path path = folder.path() / n.name;
      const std::string victim = folder.str() + "_victim";
      auto with = [&](std::string text) {
        for (const auto& [key, value] :
             {std::pair<std::string, std::string>{"{folder}", folder.str()}, {"{name}", n.name}})
          for (std::size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, key.size(), value);
        return text;
      };
      Edition old = OldEdition(true);
      if (k.removed) old[n.name] = "";
      Put(folder.path(), old);
      if (k.standing) PutStanding(path, *k.standing);
      const std::string says =
          n.role && *k.is
              ? "The files were left as they were, which are no whole database: the " +
                    std::string(n.role) + " \"" + path.string() + "\" " + with(k.is) + "."
              : std::string(kDatabaseKeptText);
      EXPECT_EQ(FilesLeftAsTheyWere(folder.str()), says);
      const auto before = Snapshot(folder.path());
      FileFailure failure = FileFailure::None;
      const std::string refusal =
          InstallRefusal(Replacement(folder.path(), NewEdition()), &failure);
      EXPECT_EQ(Snapshot(folder.path()), before);
      std::string message;
      const bool aFolder =
          k.standing == Standing::EmptyFolder || k.standing == Standing::FolderHoldingAFile;
      if (aFolder) {
        const std::string refused = "The file \"" + path.string() +
                                    "\" could not be written: it is a folder. Move the folder \"" +
                                    path.string() +
                                    "\" out of the program folder, as it is none of the "
                                    "program's. " +
                                    says;
        EXPECT_EQ(refusal, refused);
        EXPECT_EQ(failure, FileFailure::Access);
        EXPECT_EQ(
            ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), &failure, &message),
            InstallOutcome::Kept);
        EXPECT_EQ(message, refused);
        EXPECT_EQ(failure, FileFailure::Access);
        EXPECT_EQ(Snapshot(folder.path()), before);
        continue;
      }
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(failure, FileFailure::None);
      SetInstallFaultHook(testing::FailingSteps(
          {{"write", ".new", std::errc::no_space_on_device, 1}}, folder.str()));
      EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
                InstallOutcome::Kept);
      SetInstallFaultHook(nullptr);
      EXPECT_EQ(Snapshot(folder.path()), before);
      const std::string end = " " + says;
      EXPECT_EQ(message.substr(message.size() - std::min(message.size(), end.size())), end)
          << message;
      ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
                InstallOutcome::Installed)
          << message;
      EXPECT_EQ(EditionIn(folder.path(), old, NewEdition()), "new");
      // What a link led to is left as it was.
      if (k.standing == Standing::LinkToAFile) {
        EXPECT_EQ(ReadAll(victim + ".txt"), "the pilot's file");
        fs::remove(victim + ".txt");
      }
      if (k.standing == Standing::LinkToAFolder) {
        EXPECT_EQ(ReadAll(fs::path(victim) / "note.txt"), "the pilot's note");
        fs::remove_all(victim);
      }
    }
  }
}

}  // namespace
}  // namespace tarvex::testing
