// Installing an edition of the airport database (airport file, runway file and date stamp)
// when the computer stops at any step of it: at the next start the install is finished or
// undone, and the lookup reads one whole edition, the old one or the new one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_test_data.h"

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

// What the folder holds: "old", "new", or a description of the mix or the left-overs.
std::string EditionIn(const fs::path& folder, const Edition& oldEdition,
                      const Edition& newEdition) {
  std::string extra;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!oldEdition.count(name)) extra += " " + name;
  }
  if (!extra.empty()) return "left over:" + extra;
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

INSTANTIATE_TEST_SUITE_P(Editions, InterruptedInstall,
                         ::testing::Values(Scenario{"AllThreeInstalled", true},
                                           Scenario{"NoStampInstalledYet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
  ASSERT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
  EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), "old");
}

// Every file of a folder and its bytes, sub-folders included.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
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
    SetInstallStepHook([&](const std::string& step) { return !(stopped = stopped || stop.isStep(step)); });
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

#if defined(INSTALL_DRIVER)
// The install stopped for real: the installing program is killed (strace injects SIGKILL) at
// the n-th call of each system call that changes the folder, for every n until it runs to its
// end; the next start must then leave one whole edition.
TEST(Install, KilledAtEachRenameRemovalOrWriteTheNextStartLeavesOneWholeEdition) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const Edition old = {{kAirportDataFileName, "old airports\r\n"},
                       {kRunwayDataFileName, "old runways\r\n"},
                       {kInstalledStampFileName, "20150301\r\n"}};
  const Edition fresh = {{kAirportDataFileName, "new airports\r\n"},
                         {kRunwayDataFileName, "new runways\r\n"},
                         {kInstalledStampFileName, "20150401\r\n"}};
  TempFolder folder("install_killed");
  const std::string driver = INSTALL_DRIVER;
  auto run = [&](const std::string& command) {
    const int status = std::system((command + " 2>/dev/null").c_str());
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

// An install over a damaged journal that fails on the disk (each call of a kind failing, as
// on a full, read-only or failing disk) leaves the damaged journal and the files as they were.
TEST(Install, FailingOverADamagedJournalLeavesItAndTheFilesAsTheyWere) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempFolder folder("install_injected");
  const Edition old = {{kAirportDataFileName, "old airports\r\n"},
                       {kRunwayDataFileName, "old runways\r\n"},
                       {kInstalledStampFileName, "20150301\r\n"}};
  const std::string driver = INSTALL_DRIVER;
  // The first write or flush is the install's own (a sanitizer's run-time needs later writes).
  for (const char* fault :
       {"rename:error=EROFS", "write:error=ENOSPC:when=1", "fsync:error=EIO:when=1"}) {
    SCOPED_TRACE(fault);
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Put(folder.path(), old);
    WriteBytes(folder.path() / kInstallJournalFileName, "Tarvex airport database install\nWRITING\n");
    const auto before = Snapshot(folder.path());
    const std::string call = std::string(fault).substr(0, std::string(fault).find(':'));
    const int status = std::system(("/usr/bin/strace -f -qq -o /dev/null -e trace=" + call +
                                    " -e inject=" + fault + " " + driver + " install " +
                                    folder.str() + " 2>/dev/null")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(Snapshot(folder.path()), before);
  }
}
#endif

}  // namespace
}  // namespace tarvex::testing
