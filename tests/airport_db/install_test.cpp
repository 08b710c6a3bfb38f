// Installing an edition of the airport database (airport file, runway file and date stamp)
// when the computer stops at any step of it: at the next start the install is finished or
// undone, and the lookup reads one whole edition, the old one or the new one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_test_data.h"
#include "support/failing_steps.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kOffset = 17;

// One edition: the three files by name ("" content: the file does not exist).
using Edition = std::map<std::string, std::string>;

std::string Runway(const std::string& key, const std::string& id, const std::string& length) {
  return Record(RunwayFields(key, length, id, "90", "100", "R" + id, "270", "100"));
}

Edition OldEdition(bool withStamp) {
  return {{kAirportDataFileName, CodedFile({Record(AirportFields("1", "XAL", "OLD ALDER")),
                                            Record(AirportFields("2", "XBW", "OLD BIRCH"))},
                                           kOffset)},
          {kRunwayDataFileName,
           CodedFile({Runway("1", "09", "5000"), Runway("2", "04", "4000")}, kOffset)},
          {kInstalledStampFileName, withStamp ? "20150301\r\n" : ""}};
}

Edition NewEdition() {
  return {{kAirportDataFileName, CodedFile({Record(AirportFields("1", "XAL", "NEW ALDER")),
                                            Record(AirportFields("2", "XBW", "NEW BIRCH")),
                                            Record(AirportFields("3", "XCF", "NEW CEDAR"))},
                                           kOffset)},
          {kRunwayDataFileName, CodedFile({Runway("1", "09", "5200"), Runway("1", "18", "3000"),
                                           Runway("2", "04", "4000"), Runway("3", "12", "6000")},
                                          kOffset)},
          {kInstalledStampFileName, "20150401\r\n"}};
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Put(const fs::path& folder, const Edition& e) {
  for (const auto& [name, bytes] : e)
    if (!bytes.empty()) WriteBytes(folder / name, bytes);
}

std::vector<FileReplacement> Replacement(const fs::path& folder, const Edition& e) {
  std::vector<FileReplacement> files;
  for (const auto& [name, bytes] : e) files.push_back({(folder / name).string(), bytes});
  return files;
}

// The names in the folder that are not files of an edition.
std::vector<std::string> LeftOvers(const fs::path& folder, const Edition& edition) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!edition.count(name)) names.push_back(name);
  }
  return names;
}

// Which edition the three files are: "old", "new" or "a mix of editions".
std::string FilesOf(const fs::path& folder, const Edition& oldEdition, const Edition& newEdition) {
  auto holds = [&](const Edition& e) {
    for (const auto& [name, bytes] : e) {
      const bool exists = fs::exists(folder / name);
      if (exists != !bytes.empty() || (exists && ReadAll(folder / name) != bytes)) return false;
    }
    return true;
  };
  if (holds(oldEdition)) return "old";
  if (holds(newEdition)) return "new";
  return "a mix of editions";
}

// What the folder holds: "old", "new", or a description of the mix or the left-overs.
std::string EditionIn(const fs::path& folder, const Edition& oldEdition,
                      const Edition& newEdition) {
  std::string extra;
  for (const std::string& name : LeftOvers(folder, oldEdition)) extra += " " + name;
  if (!extra.empty()) return "left over:" + extra;
  return FilesOf(folder, oldEdition, newEdition);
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
    int seen = 0;
    SetInstallFaultHook([&](const std::string&) {
      return seen++ == at ? std::make_error_code(std::errc::io_error) : std::error_code();
    });
    FileFailure failure = FileFailure::None;
    std::string message;
    const InstallOutcome outcome =
        ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), &failure, &message);
    SetInstallFaultHook(nullptr);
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

std::map<std::string, std::string> Snapshot(const fs::path& root);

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

// Copies some earlier run left with no journal are never taken for the new edition's: a ".new"
// one goes, and an ".old" one, which may be the only copy of a file of an earlier edition, is
// kept until a whole edition is in place. The start after an install cut short names it and
// asks for another update, which removes it.
TEST(Install, LeftOversOfAnEarlierInstallAreNeverTakenForTheNewEdition) {
  TempFolder folder("install_leftovers");
  Put(folder.path(), OldEdition(true));
  // A stale new runway file and an old stamp from some earlier run.
  WriteBytes(folder.path() / (std::string(kRunwayDataFileName) + ".new"), "stale");
  WriteBytes(folder.path() / (std::string(kInstalledStampFileName) + ".old"), "19990101\r\n");
  // Stopped while the new airport file is half written.
  SetInstallStepHook([](const std::string& step) { return step.rfind("finish writing", 0) != 0; });
  EXPECT_NE(InstallOutcome::Installed,
            ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, nullptr));
  SetInstallStepHook(nullptr);
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
  EXPECT_EQ(FilesOf(folder.path(), OldEdition(true), NewEdition()), "old");
  const fs::path kept = folder.path() / (std::string(kInstalledStampFileName) + ".kept");
  EXPECT_EQ(ReadAll(kept), "19990101\r\n");
  EXPECT_NE(error.find("\"" + kept.string() + "\""), std::string::npos) << error;
  EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
  ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &error),
            InstallOutcome::Installed)
      << error;
  EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), "new");
  EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
}

// Every file of a folder and its bytes, sub-folders included.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = e.path().lexically_relative(root).string();  // a link by its own name
    if (e.is_symlink())
      files[name] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file())
      files[name] = ReadAll(e.path());
    else
      files[name] = "(folder)";
  }
  return files;
}

// A journal damaged in one way; `text` is the whole journal the stopped install left.
struct JournalDamage {
  const char* name;
  std::string (*damage)(const std::string& text, const fs::path& root);
};
void PrintTo(const JournalDamage& d, std::ostream* os) { *os << d.name; }

// A journal that would pass every check but its names.
std::string Naming(const std::string& text, const std::string& name) {
  InstallJournalContent content;
  EXPECT_TRUE(ParseInstallJournal(text, &content, nullptr)) << text;
  content.entries.back().name = name;
  return FormatInstallJournal(content);
}

const JournalDamage kJournalDamages[] = {
    {"AFlippedCharacter",
     [](const std::string& t, const fs::path&) {
       std::string d = t;
       const std::size_t at = d.find("1 Rzqkp1.hlp");
       EXPECT_NE(at, std::string::npos) << t;
       d[at] = '0';  // "the airport file did not exist": undoing would remove it
       return d;
     }},
    {"CutAtALineEnd",
     [](const std::string& t, const fs::path&) {
       return t.substr(0, t.rfind('\n', t.find("Rzqkp2")) + 1);
     }},
    {"WithoutItsEndLine",
     [](const std::string& t, const fs::path&) { return t.substr(0, t.size() - 4); }},
    {"CutInsideALine",
     [](const std::string& t, const fs::path&) { return t.substr(0, t.size() - 7); }},
    {"WithALineAdded",
     [](const std::string& t, const fs::path&) { return t + "0 DBdatumc.txt\n"; }},
    {"NamingAWayOutOfTheFolder",
     [](const std::string& t, const fs::path&) { return Naming(t, "../victim.txt"); }},
    {"NamingAnAbsolutePath",
     [](const std::string& t, const fs::path& root) {
       return Naming(t, (root / "victim.txt").string());
     }},
    {"NamingTheSettingsFile",
     [](const std::string& t, const fs::path&) { return Naming(t, "All82p.ini"); }},
    {"NamingAFileTwice",
     [](const std::string& t, const fs::path&) { return Naming(t, "RZQKP1.HLP"); }},
    {"OfTheOlderProgram",
     [](const std::string&, const fs::path&) {
       return std::string("Tarvex airport database install\nWRITING\n0 Rzqkp1.hlp\n");
     }},
    {"WithFortyThousandEntries",
     [](const std::string&, const fs::path&) {
       std::string d = "Tarvex airport database install\nWRITING\n";
       for (int i = 0; i < 40000; ++i) d += "0 f" + std::to_string(i) + ".hlp\n";
       return d;
     }},
    {"Empty", [](const std::string&, const fs::path&) { return std::string(); }},
};

// Where the install stops: with the journal saying WRITING before any new file is written, or
// saying COMPLETE with the airport file already in place and the runway file moved aside.
struct StopPoint {
  const char* name;
  bool (*isStep)(const std::string& step);
};
const StopPoint kStopPoints[] = {
    {"Writing",
     [](const std::string& step) {
       return step.rfind("write ", 0) == 0 && step.find(".hlp.new") != std::string::npos;
     }},
    {"Complete",
     [](const std::string& step) {
       return step.rfind("rename ", 0) == 0 && step.find("Rzqkp2.hlp to") != std::string::npos &&
              step.find("Rzqkp2.hlp.old") != std::string::npos;
     }},
};

class DamagedJournal : public ::testing::TestWithParam<JournalDamage> {
 protected:
  void SetUp() override { ResetAirportDbState(); }
  void TearDown() override { SetInstallStepHook(nullptr); }
};

TEST_P(DamagedJournal, IsNeverObeyedAndANewInstallReplacesIt) {
  for (const StopPoint& stop : kStopPoints) {
    SCOPED_TRACE(stop.name);
    // The program folder inside a folder holding a file of the pilot's; the settings file
    // beside the database.
    TempFolder root(std::string("journal_") + GetParam().name);
    const fs::path folder = root.path() / "program";
    fs::create_directories(folder);
    WriteBytes(root.path() / "victim.txt", "the pilot's file");
    WriteBytes(folder / "All82p.ini", "settings");
    Put(folder, OldEdition(true));
    bool stopped = false;
    SetInstallStepHook(
        [&](const std::string& step) { return !(stopped = stopped || stop.isStep(step)); });
    ASSERT_NE(InstallOutcome::Installed,
              ReplaceFilesTogether(Replacement(folder, NewEdition()), nullptr, nullptr));
    SetInstallStepHook(nullptr);
    ASSERT_TRUE(stopped);
    const fs::path journal = folder / kInstallJournalFileName;
    WriteBytes(journal, GetParam().damage(ReadAll(journal), root.path()));
    const auto before = Snapshot(root.path());
    // The start: nothing touched, and the pilot told what to do.
    std::string error;
    EXPECT_FALSE(FinishInterruptedInstall(folder.string(), &error));
    EXPECT_EQ(Snapshot(root.path()), before);
    EXPECT_NE(error.find(journal.string()), std::string::npos) << error;
    EXPECT_NE(error.find("no file was changed"), std::string::npos) << error;
    EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
    // Which is the way out: a new install puts a whole edition and its own journal in place.
    Edition third = NewEdition();
    third[kInstalledStampFileName] = "20150501\r\n";
    ASSERT_EQ(InstallOutcome::Installed,
              ReplaceFilesTogether(Replacement(folder, third), nullptr, &error))
        << error;
    fs::remove(folder / "All82p.ini");
    EXPECT_EQ(EditionIn(folder, OldEdition(true), third), "new");
    EXPECT_EQ(ReadAll(root.path() / "victim.txt"), "the pilot's file");
    EXPECT_TRUE(FinishInterruptedInstall(folder.string(), &error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedJournal, ::testing::ValuesIn(kJournalDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal that cannot be read (here a link, which is never followed) is not acted on either.
TEST(Install, AJournalThatCannotBeReadIsReportedAndNothingIsTouched) {
  TempFolder root("journal_unreadable");
  const fs::path folder = root.path() / "program";
  fs::create_directories(folder);
  WriteBytes(root.path() / "victim.txt", "0 All82p.ini\n");
  Put(folder, OldEdition(true));
  fs::create_symlink(root.path() / "victim.txt", folder / kInstallJournalFileName);
  const auto before = Snapshot(root.path());
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(folder.string(), &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(root.path()), before);
  ASSERT_EQ(InstallOutcome::Installed,
            ReplaceFilesTogether(Replacement(folder, NewEdition()), nullptr, &error))
      << error;
  EXPECT_EQ(EditionIn(folder, OldEdition(true), NewEdition()), "new");
  EXPECT_EQ(ReadAll(root.path() / "victim.txt"), "0 All82p.ini\n");
}

// ---- An install cut short whose journal cannot be acted on ---------------------------------

// The files of an edition in the order the update window gives them: airport, runway, stamp.
std::vector<FileReplacement> WindowOrder(const fs::path& folder, const Edition& e) {
  std::vector<FileReplacement> files;
  for (const char* name : {kAirportDataFileName, kRunwayDataFileName, kInstalledStampFileName})
    files.push_back({(folder / name).string(), e.at(name)});
  return files;
}

// A third edition, after the one whose install was cut short.
Edition ThirdEdition() {
  return {{kAirportDataFileName, CodedFile({Record(AirportFields("1", "XAL", "THIRD ALDER")),
                                            Record(AirportFields("2", "XBW", "THIRD BIRCH"))},
                                           kOffset)},
          {kRunwayDataFileName,
           CodedFile({Runway("1", "09", "5400"), Runway("2", "04", "4000")}, kOffset)},
          {kInstalledStampFileName, "20150501\r\n"}};
}

std::string LowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The bytes of a database file and of its ".old" and ".kept" copies, in any letter case.
std::multiset<std::string> CopiesOf(const fs::path& folder, const std::string& name) {
  std::multiset<std::string> found;
  const std::string lower = LowerCase(name);
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string n = LowerCase(e.path().filename().string());
    if (n == lower || n == lower + ".old" || n == lower + ".kept") found.insert(ReadAll(e.path()));
  }
  return found;
}

// The ".kept" files of the folder.
std::vector<std::string> KeptCopies(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.size() > 5 && LowerCase(n.substr(n.size() - 5)) == ".kept") names.push_back(n);
  }
  return names;
}

// The lookup reads the third edition.
void ExpectLookupReadsThird(const fs::path& folder) {
  std::string error;
  ASSERT_TRUE(SearchAirport(folder.string(), "XAL", &error)) << error;
  EXPECT_EQ(adb.AirportRec[8], "THIRD ALDER");
  EXPECT_EQ(adb.RwyRec[1][2], "5400");
}

// How the journal of an install cut short is lost, so that no start can tell which file is of
// which edition: damaged, or removed by hand.
struct LostJournal {
  const char* name;
  bool removed;
};
void PrintTo(const LostJournal& l, std::ostream* os) { *os << l.name; }

class UpdateOverALostJournal : public ::testing::TestWithParam<LostJournal> {
 protected:
  void SetUp() override {
    ResetAirportDbState();
    adb.DataCodeOffset = kOffset;
  }
  void TearDown() override {
    SetInstallStepHook(nullptr);
    SetInstallFaultHook(nullptr);
  }
};

// An install cut short once its new files were whole on disk (at each later step in turn), its
// journal then lost. The start changes nothing, and asks for another update wherever the files
// may mix two editions. That update, failing once at each of its own steps in turn (a full
// disk), never loses a copy of a file the folder held until its own edition is whole in place:
// a copy whose file is missing is put back, the others are kept. It says which: installed, the
// database kept where it is whole, or the files left as the cut-short install left them, which
// may mix two editions, with the copies kept named. The next start asks for another update
// exactly when that message does, and the update it asks for leaves the new edition alone in
// the folder.
TEST_P(UpdateOverALostJournal, LosesNoCopyAndSaysWhatIsOnDisk) {
  const bool removed = GetParam().removed;
  TempFolder folder(std::string("install_over_cut_short_") + GetParam().name);
  const Edition old = OldEdition(true);
  const Edition cut = NewEdition();
  const Edition third = ThirdEdition();
  const fs::path journal = folder.path() / kInstallJournalFileName;
  auto reset = [&] {
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), old);
  };
  // Every step of an install that runs to its end: `hook` sees each one.
  auto steps = [&](const Edition& e) {
    std::vector<std::string> seen;
    SetInstallStepHook([&](const std::string& step) {
      seen.push_back(step);
      return true;
    });
    EXPECT_EQ(ReplaceFilesTogether(WindowOrder(folder.path(), e), nullptr, nullptr),
              InstallOutcome::Installed);
    SetInstallStepHook(nullptr);
    return seen;
  };
  reset();
  const std::vector<std::string> cutSteps = steps(cut);
  int commit = -1;
  for (int i = 0; i < static_cast<int>(cutSteps.size()); ++i)
    if (cutSteps[i].rfind("rename ", 0) == 0 &&
        cutSteps[i].find(std::string(kInstallJournalFileName) + ".tmp") != std::string::npos)
      commit = i;
  ASSERT_GT(commit, 0);
  const char* names[] = {kAirportDataFileName, kRunwayDataFileName, kInstalledStampFileName};
  int keptOutcomes = 0;
  // Each state of the folder is followed once.
  std::set<std::map<std::string, std::string>> cutShortStates;
  std::set<std::map<std::string, std::string>> followed;
  for (int stopAt = commit + 1; stopAt < static_cast<int>(cutSteps.size()); ++stopAt) {
    // False when the install had ended but for a flush.
    auto cutShort = [&] {
      reset();
      int seen = 0;
      SetInstallStepHook([&](const std::string&) { return seen++ != stopAt; });
      ReplaceFilesTogether(WindowOrder(folder.path(), cut), nullptr, nullptr);
      SetInstallStepHook(nullptr);
      if (!fs::exists(journal)) return false;
      if (removed)
        fs::remove(journal);
      else
        WriteBytes(journal, ReadAll(journal) + "a line too many\n");
      return true;
    };
    if (!cutShort()) continue;
    if (!cutShortStates.insert(Snapshot(folder.path())).second) continue;
    const std::vector<std::string> repairSteps = steps(third);
    for (int failAt = 0; failAt < static_cast<int>(repairSteps.size()); ++failAt) {
      SCOPED_TRACE("cut short before: " + cutSteps[stopAt] +
                   "; the update failing at: " + repairSteps[failAt]);
      cutShort();
      const bool mixed = FilesOf(folder.path(), old, cut) == "a mix of editions";
      std::map<std::string, std::multiset<std::string>> before;
      for (const char* name : names) before[name] = CopiesOf(folder.path(), name);
      const auto cutShortState = Snapshot(folder.path());
      std::string error;
      const bool clean = FinishInterruptedInstall(folder.str(), &error);
      EXPECT_EQ(Snapshot(folder.path()), cutShortState);
      if (!removed || mixed) {
        EXPECT_FALSE(clean);
      }
      if (!clean) {
        EXPECT_NE(error.find("may be incomplete or mix two editions"), std::string::npos) << error;
        EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
      }
      int seen = 0;
      SetInstallFaultHook([&](const std::string&) {
        return seen++ == failAt ? std::make_error_code(std::errc::no_space_on_device)
                                : std::error_code();
      });
      FileFailure failure = FileFailure::None;
      std::string message;
      const InstallOutcome outcome =
          ReplaceFilesTogether(WindowOrder(folder.path(), third), &failure, &message);
      SetInstallFaultHook(nullptr);
      ASSERT_NE(outcome, InstallOutcome::Unfinished) << message;
      if (outcome == InstallOutcome::Installed) {
        EXPECT_EQ(FilesOf(folder.path(), old, third), "new") << message;
      } else {
        ++keptOutcomes;
        EXPECT_EQ(failure, FileFailure::DeviceIO);
        for (const char* name : names) {
          const std::multiset<std::string> after = CopiesOf(folder.path(), name);
          for (const std::string& bytes : before[name])
            EXPECT_EQ(after.count(bytes), before[name].count(bytes)) << name << ": a copy lost";
        }
        EXPECT_NE(message.find("No space left on device."), std::string::npos) << message;
        // The database said to be kept only where it is whole; with a damaged journal that
        // cannot be told.
        const bool mayMix = message.find("incomplete or mix two editions") != std::string::npos;
        EXPECT_NE(mayMix, message.find("database was kept") != std::string::npos) << message;
        if (!removed || FilesOf(folder.path(), old, cut) == "a mix of editions") {
          EXPECT_TRUE(mayMix) << message;
        }
        for (const std::string& name : KeptCopies(folder.path()))
          EXPECT_NE(message.find("/" + name + "\""), std::string::npos) << name << ": " << message;
        // The next start asks for the update exactly when the message does.
        const bool asks = message.find("Update the airport database again") != std::string::npos;
        EXPECT_EQ(asks, mayMix) << message;
        EXPECT_EQ(FinishInterruptedInstall(folder.str(), &error), !asks) << error;
        if (asks) {
          EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
        }
        if (!fs::exists(journal)) {
          for (const std::string& name : KeptCopies(folder.path()))
            EXPECT_NE(error.find("/" + name + "\""), std::string::npos) << name << ": " << error;
        }
      }
      if (!followed.insert(Snapshot(folder.path())).second) continue;
      // The next start, then the update once more, the disk working again.
      FinishInterruptedInstall(folder.str(), nullptr);
      ASSERT_EQ(ReplaceFilesTogether(WindowOrder(folder.path(), third), nullptr, &message),
                InstallOutcome::Installed)
          << message;
      EXPECT_EQ(EditionIn(folder.path(), old, third), "new");
      EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
      ExpectLookupReadsThird(folder.path());
    }
  }
  EXPECT_GT(keptOutcomes, 20);
}

INSTANTIATE_TEST_SUITE_P(Ways, UpdateOverALostJournal,
                         ::testing::Values(LostJournal{"Damaged", false},
                                           LostJournal{"RemovedByHand", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy whose file is missing is the only copy of that file, journal or none: the update puts
// it back, under the name the update gives the file, and a write that fails afterwards leaves
// the files as they were. Which edition each is of cannot be told (the start before asked for
// another update): the message says they may mix two editions, never that the database was
// kept, and the next start still asks, by the record kept before the copy went back.
TEST(Install, AnUpdatePutsBackACopyWhoseFileIsMissing) {
  ResetAirportDbState();
  adb.DataCodeOffset = kOffset;
  for (const bool withDamagedJournal : {false, true}) {
    SCOPED_TRACE(withDamagedJournal ? "a damaged journal" : "no journal");
    TempFolder folder("install_put_back");
    const Edition old = OldEdition(true);
    Put(folder.path(), old);
    fs::rename(folder.path() / kAirportDataFileName,
               folder.path() / (std::string(kAirportDataFileName) + ".old"));
    if (withDamagedJournal)
      WriteBytes(folder.path() / kInstallJournalFileName,
                 "Tarvex airport database install\nCOMPLETE\n");
    std::vector<FileReplacement> files = WindowOrder(folder.path(), NewEdition());
    files[0].path = (folder.path() / "rzqkp1.hlp").string();  // the update's name for a new file
    SetInstallFaultHook(testing::FailingSteps(
        {{"write", "Rzqkp2.hlp.new", std::errc::no_space_on_device, 1}}, folder.str()));
    FileFailure failure = FileFailure::None;
    std::string message;
    EXPECT_EQ(ReplaceFilesTogether(files, &failure, &message), InstallOutcome::Kept);
    SetInstallFaultHook(nullptr);
    EXPECT_EQ(failure, FileFailure::DeviceIO);
    EXPECT_EQ(ReadAll(FindFileNoCase(folder.str(), kAirportDataFileName)),
              old.at(kAirportDataFileName));
    EXPECT_EQ(ReadAll(folder.path() / kRunwayDataFileName), old.at(kRunwayDataFileName));
    EXPECT_EQ(ReadAll(folder.path() / kInstalledStampFileName), old.at(kInstalledStampFileName));
    EXPECT_EQ(message.find("was kept."), std::string::npos) << message;
    EXPECT_NE(message.find("may still be incomplete or mix two editions"), std::string::npos)
        << message;
    const std::string record = (folder.path() / kInstallJournalFileName).string() + ".kept";
    EXPECT_NE(message.find("Its record was kept: \"" + record + "\"."), std::string::npos)
        << message;
    std::string error;
    ASSERT_TRUE(SearchAirport(folder.str(), "XAL", &error)) << error;
    EXPECT_EQ(adb.AirportRec[8], "OLD ALDER");
    EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
    EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
    ASSERT_EQ(ReplaceFilesTogether(files, nullptr, &message), InstallOutcome::Installed) << message;
    EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
    EXPECT_FALSE(fs::exists(record));
  }
}

// Two copies of one file kept from installs cut short, with a journal that cannot be acted on:
// either may be the only copy of a file of an earlier database, so the update replaces neither,
// says so, and writes nothing.
TEST(Install, TwoKeptCopiesOfOneFileAreNeitherReplaced) {
  TempFolder folder("install_two_copies");
  Put(folder.path(), OldEdition(true));
  const fs::path old = folder.path() / (std::string(kAirportDataFileName) + ".old");
  const fs::path kept = folder.path() / (std::string(kAirportDataFileName) + ".kept");
  WriteBytes(old, "an airport file of some edition");
  WriteBytes(kept, "an airport file of another edition");
  WriteBytes(folder.path() / kInstallJournalFileName, "Tarvex airport database install\n");
  const auto before = Snapshot(folder.path());
  std::string message;
  EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
            InstallOutcome::Kept);
  EXPECT_EQ(Snapshot(folder.path()), before);
  EXPECT_NE(message.find("The files \"" + old.string() + "\" and \"" + kept.string() + "\""),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("Move one of them out of the program folder."), std::string::npos)
      << message;
}

// A folder at the journal's name is no journal: the start says so and changes nothing, and the
// update it asks for takes the folder's place when it is empty; one that holds something is
// left as it is, and the start and the update say to move it, after which the update goes ahead.
TEST(Install, AFolderAtTheJournalsNameIsHandledAsADamagedJournal) {
  ResetAirportDbState();
  for (const bool holdsAFile : {false, true}) {
    SCOPED_TRACE(holdsAFile ? "a folder holding a file" : "an empty folder");
    TempFolder folder("install_journal_folder");
    Put(folder.path(), OldEdition(true));
    const fs::path journal = folder.path() / kInstallJournalFileName;
    fs::create_directories(journal);
    if (holdsAFile) WriteBytes(journal / "note.txt", "the pilot's note");
    const auto before = Snapshot(folder.path());
    std::string error;
    EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
    EXPECT_EQ(Snapshot(folder.path()), before);
    EXPECT_NE(error.find("\"" + journal.string() + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
    const std::string move =
        "Move the folder \"" + journal.string() + "\" out of the program folder";
    EXPECT_EQ(error.find(move) != std::string::npos, holdsAFile) << error;
    std::string message;
    if (holdsAFile) {
      EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
                InstallOutcome::Kept);
      EXPECT_EQ(Snapshot(folder.path()), before);
      EXPECT_NE(message.find(move), std::string::npos) << message;
      fs::remove_all(journal);  // the pilot moves it away
    }
    ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
              InstallOutcome::Installed)
        << message;
    EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), "new");
    EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
  }
}

// A named pipe at the journal's name is never read (which would wait for a writer for ever):
// it is a journal that cannot be read, and the update takes its place.
TEST(Install, APipeAtTheJournalsNameIsNeverWaitedOn) {
  TempFolder folder("install_journal_pipe");
  Put(folder.path(), OldEdition(true));
  const fs::path journal = folder.path() / kInstallJournalFileName;
  ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
  EXPECT_NE(error.find("cannot be read (it is not a file)"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(journal));
  std::string message;
  ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
            InstallOutcome::Installed)
      << message;
  EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), "new");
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
    int seen = 0;
    SetInstallFaultHook([&](const std::string&) {
      return seen++ == at ? std::make_error_code(std::errc::io_error) : std::error_code();
    });
    std::string message;
    const InstallOutcome outcome =
        ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message);
    SetInstallFaultHook(nullptr);
    if (outcome == InstallOutcome::Installed) continue;
    ++kept;
    ASSERT_EQ(outcome, InstallOutcome::Kept) << message;
    EXPECT_TRUE(fs::is_empty(folder.path()));
    const std::string end = " No database was installed.";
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

TEST(InstallJournal, AWholeJournalReadsBackAsWritten) {
  const InstallJournalContent content{
      "COMPLETE", {{"Rzqkp1.hlp", true}, {"rzqkp2.hlp", false}, {"DBDATUMC.TXT", true}}};
  const std::string text = FormatInstallJournal(content);
  InstallJournalContent back;
  std::string why;
  ASSERT_TRUE(ParseInstallJournal(text, &back, &why)) << why;
  EXPECT_EQ(back.state, "COMPLETE");
  ASSERT_EQ(back.entries.size(), 3u);
  EXPECT_EQ(back.entries[1].name, "rzqkp2.hlp");
  EXPECT_FALSE(back.entries[1].hadOld);
  EXPECT_EQ(FormatInstallJournal(back), text);
  // Every single changed byte is noticed.
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = text;
      changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
      EXPECT_FALSE(ParseInstallJournal(changed, nullptr, nullptr)) << i << " " << bit;
    }
  }
}

// ---- What stands at the names of an install's own copies ----------------------------------

// What may stand at a name where an install looks for its own copies, none of them a copy.
enum class Standing { FolderHoldingAFile, EmptyFolder, NamedPipe, LinkToAFile, DanglingLink };
struct StandingCase {
  const char* name;
  Standing kind;
};
const StandingCase kStandings[] = {{"a folder holding a file", Standing::FolderHoldingAFile},
                                   {"an empty folder", Standing::EmptyFolder},
                                   {"a named pipe", Standing::NamedPipe},
                                   {"a link to a file", Standing::LinkToAFile},
                                   {"a dangling link", Standing::DanglingLink}};

// Puts `kind` at `path`; a link leads to "victim.txt" beside the program folder.
void PutStanding(const fs::path& path, Standing kind) {
  const fs::path victim = path.parent_path().string() + "_victim.txt";
  switch (kind) {
    case Standing::FolderHoldingAFile:
      fs::create_directory(path);
      WriteBytes(path / "note.txt", "the pilot's note");
      break;
    case Standing::EmptyFolder:
      fs::create_directory(path);
      break;
    case Standing::NamedPipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Standing::LinkToAFile:
      WriteBytes(victim, "the pilot's file");
      fs::create_symlink(victim, path);
      break;
    case Standing::DanglingLink:
      fs::create_symlink(path.parent_path() / "nowhere.txt", path);
      break;
  }
}

// Anything but a regular file at the name of an ".old" or ".kept" copy (a file of the edition
// missing beside it, whose copy it would be taken for) is no copy: the start leaves it alone,
// the update names it, says to move it out, and changes nothing; once it is moved out the update
// installs the edition and leaves no record behind. Before, a folder "Rzqkp1.hlp.old" was put in
// the missing file's place and every later start tried to remove it.
TEST(Install, WhatIsNoFileAtACopysNameIsNamedAndLeftAlone) {
  ResetAirportDbState();
  const struct {
    const char* copy;
    const char* missing;  // the file of the edition removed, or none
  } names[] = {{"Rzqkp1.hlp.old", kAirportDataFileName},
               {"dbdatumc.txt.old", kInstalledStampFileName},
               {"RZQKP2.HLP.KEPT", kRunwayDataFileName},
               {"DBinstall.jnl.kept", ""}};
  for (const auto& n : names) {
    for (const StandingCase& standing : kStandings) {
      SCOPED_TRACE(std::string(standing.name) + " at " + n.copy);
      TempFolder folder("install_no_copy");
      const fs::path victim = folder.str() + "_victim.txt";
      Edition old = OldEdition(true);
      if (*n.missing) old[n.missing] = "";
      Put(folder.path(), old);
      const fs::path copy = folder.path() / n.copy;
      PutStanding(copy, standing.kind);
      const auto before = Snapshot(folder.path());
      std::string error;
      EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
      EXPECT_EQ(Snapshot(folder.path()), before);
      std::string message;
      EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
                InstallOutcome::Kept);
      EXPECT_EQ(Snapshot(folder.path()), before);
      EXPECT_NE(message.find("\"" + copy.string() + "\" stands where an update keeps a copy"),
                std::string::npos)
          << message;
      EXPECT_NE(message.find("Move it out of the program folder"), std::string::npos) << message;
      // Kept only over a whole database.
      const bool whole = std::string(n.missing) != kAirportDataFileName &&
                         std::string(n.missing) != kRunwayDataFileName;
      EXPECT_EQ(message.find(" The installed database was kept.") != std::string::npos, whole)
          << message;
      EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
      // The pilot moves it out.
      fs::remove_all(copy);
      ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
                InstallOutcome::Installed)
          << message;
      EXPECT_EQ(EditionIn(folder.path(), old, NewEdition()), "new");
      EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
      if (standing.kind == Standing::LinkToAFile) {
        EXPECT_EQ(ReadAll(victim), "the pilot's file");
      }
      fs::remove(victim);
    }
  }
}

// A folder holding files at the name of the journal's temporary file or of a new file stands in
// the way of every update: the start and the update name it and say to move it out (never to
// make the folder writable, which would not help), and remove nothing; once it is moved out the
// update installs the edition. What else stands at those names holds nothing and goes.
TEST(Install, AFolderHoldingFilesAtANameOfTheInstallsOwnIsNamedWithAdviceThatWorks) {
  ResetAirportDbState();
  for (const char* name : {"DBinstall.jnl.tmp", "Rzqkp2.hlp.new", "rzqkp1.HLP.NEW"}) {
    SCOPED_TRACE(name);
    TempFolder folder("install_folder_in_the_way");
    Put(folder.path(), OldEdition(true));
    const fs::path path = folder.path() / name;
    PutStanding(path, Standing::FolderHoldingAFile);
    const auto before = Snapshot(folder.path());
    const std::string move = "Move the folder \"" + path.string() + "\" out of the program folder";
    std::string error;
    const bool temp = std::string(name) == "DBinstall.jnl.tmp";
    // Only the journal's temporary file is removed at a start.
    EXPECT_EQ(FinishInterruptedInstall(folder.str(), &error), !temp) << error;
    if (temp) {
      EXPECT_NE(error.find(move), std::string::npos) << error;
      EXPECT_EQ(error.find("can be written"), std::string::npos) << error;
    }
    EXPECT_EQ(Snapshot(folder.path()), before);
    std::string message;
    EXPECT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
              InstallOutcome::Kept);
    EXPECT_EQ(Snapshot(folder.path()), before);
    EXPECT_NE(message.find("\"" + path.string() + "\" stands where the update"), std::string::npos)
        << message;
    EXPECT_NE(message.find(move), std::string::npos) << message;
    EXPECT_EQ(message.find("can be written"), std::string::npos) << message;
    EXPECT_NE(message.find(" The installed database was kept."), std::string::npos) << message;
    fs::remove_all(path);
    ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
              InstallOutcome::Installed)
        << message;
    EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), "new");
  }
  // The other kinds at a new file's name go, as a copy of an earlier install would.
  for (const StandingCase& standing : kStandings) {
    if (standing.kind == Standing::FolderHoldingAFile) continue;
    SCOPED_TRACE(standing.name);
    TempFolder folder("install_new_name_taken");
    Put(folder.path(), OldEdition(true));
    PutStanding(folder.path() / "Rzqkp2.hlp.new", standing.kind);
    std::string message;
    ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
              InstallOutcome::Installed)
        << message;
    EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), "new");
    fs::remove(folder.str() + "_victim.txt");
  }
}

// Files that may mix two editions whose only sign is an ".old" copy whose file is missing: the
// start asks for another update. That update puts the copy back first; cut short at any step,
// or failing at any step, it leaves the next start asking for the update still, unless the new
// edition is whole in place; its message says that the data may mix two editions exactly when
// the next start asks.
TEST(Install, ARepairCutShortOrFailingLeavesTheNextStartAskingForTheUpdate) {
  ResetAirportDbState();
  adb.DataCodeOffset = kOffset;
  TempFolder folder("install_repair_cut_short");
  const Edition old = OldEdition(true);
  auto reset = [&] {
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), old);
    fs::rename(folder.path() / kRunwayDataFileName,
               folder.path() / (std::string(kRunwayDataFileName) + ".old"));
  };
  reset();
  std::string error;
  ASSERT_FALSE(FinishInterruptedInstall(folder.str(), &error));
  ASSERT_NE(error.find("Update the airport database again"), std::string::npos) << error;
  std::vector<std::string> steps;
  SetInstallStepHook([&](const std::string& step) {
    steps.push_back(step);
    return true;
  });
  ASSERT_EQ(ReplaceFilesTogether(WindowOrder(folder.path(), NewEdition()), nullptr, &error),
            InstallOutcome::Installed)
      << error;
  SetInstallStepHook(nullptr);
  for (int at = 0; at < static_cast<int>(steps.size()); ++at) {
    SCOPED_TRACE("cut short before: " + steps[at]);
    reset();
    int seen = 0;
    SetInstallStepHook([&](const std::string&) { return seen++ != at; });
    ReplaceFilesTogether(WindowOrder(folder.path(), NewEdition()), nullptr, nullptr);
    SetInstallStepHook(nullptr);
    // The next start, and the one after it.
    const bool clean = FinishInterruptedInstall(folder.str(), &error);
    const bool whole = FilesOf(folder.path(), old, NewEdition()) == "new";
    EXPECT_EQ(clean, whole) << error;
    if (!clean) {
      EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
    }
    EXPECT_EQ(FinishInterruptedInstall(folder.str(), &error), clean) << error;
  }
  for (int at = 0; at < static_cast<int>(steps.size()); ++at) {
    SCOPED_TRACE("failing at: " + steps[at]);
    reset();
    int seen = 0;
    SetInstallFaultHook([&](const std::string&) {
      return seen++ == at ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
    });
    std::string message;
    const InstallOutcome outcome =
        ReplaceFilesTogether(WindowOrder(folder.path(), NewEdition()), nullptr, &message);
    SetInstallFaultHook(nullptr);
    if (outcome == InstallOutcome::Installed) continue;
    EXPECT_EQ(message.find("was kept."), std::string::npos) << message;
    const bool asks = message.find("Update the airport database again") != std::string::npos;
    EXPECT_TRUE(asks) << message;
    EXPECT_EQ(FinishInterruptedInstall(folder.str(), &error), !asks) << error;
    // The runway file, or its only copy.
    EXPECT_EQ(CopiesOf(folder.path(), kRunwayDataFileName).count(old.at(kRunwayDataFileName)), 1u);
  }
}

// An ".old" copy in another letter case than the journal names its file, beside a whole journal
// of an install cut short at any step: the start that finishes the journal says what the start
// after it says, and neither removes the copy.
TEST(Install, TwoStartsAgreeOnAnOldCopyInAnotherLetterCaseBesideAJournal) {
  ResetAirportDbState();
  TempFolder folder("install_starts_agree");
  const fs::path copy = folder.path() / "RZQKP1.HLP.OLD";
  std::vector<std::string> steps;
  Put(folder.path(), OldEdition(true));
  SetInstallStepHook([&](const std::string& step) {
    steps.push_back(step);
    return true;
  });
  ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, nullptr),
            InstallOutcome::Installed);
  SetInstallStepHook(nullptr);
  int withJournal = 0;
  for (int at = 0; at < static_cast<int>(steps.size()); ++at) {
    SCOPED_TRACE("cut short before: " + steps[at]);
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), OldEdition(true));
    int seen = 0;
    SetInstallStepHook([&](const std::string&) { return seen++ != at; });
    ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, nullptr);
    SetInstallStepHook(nullptr);
    if (!fs::exists(folder.path() / kInstallJournalFileName)) continue;
    ++withJournal;
    WriteBytes(copy, "an airport file of some edition");
    std::string first;
    std::string second;
    const bool firstClean = FinishInterruptedInstall(folder.str(), &first);
    const bool secondClean = FinishInterruptedInstall(folder.str(), &second);
    EXPECT_FALSE(firstClean) << first;
    EXPECT_EQ(firstClean, secondClean);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\"" + copy.string() + "\""), std::string::npos) << first;
    EXPECT_EQ(ReadAll(copy), "an airport file of some edition");
    EXPECT_TRUE(InstallLeftUnresolved(folder.str()));
  }
  EXPECT_GT(withJournal, 5);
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
      {"a date stamp alone", stampAlone, "", "No database was installed.", true},
      {"nothing", none, "", "No database was installed.", true},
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
