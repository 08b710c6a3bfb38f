// What installs cut short leave in the program folder: their ".new", ".old" and ".kept" copies,
// in any letter case, a journal lost or damaged, and whatever else stands at the names of an
// install's own copies. No copy that may be the only one of a file is lost; the start names
// what it cannot act on and asks for another update, which leaves the new edition alone in the
// folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/install.h"
#include "install_editions.h"
#include "support/failing_steps.h"

namespace tarvex::testing {
namespace {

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

// ---- What stands at the names of an install's own copies ----------------------------------

// What may stand at a name where an install looks for its own copies, none of them a copy.
struct StandingCase {
  const char* name;
  Standing kind;
  const char* is;  // what the update says it is, "{folder}" standing for the program folder
};
const StandingCase kStandings[] = {
    {"a folder holding a file", Standing::FolderHoldingAFile, "it is a folder"},
    {"an empty folder", Standing::EmptyFolder, "it is a folder"},
    {"a named pipe", Standing::NamedPipe, "it is a named pipe, not a file"},
    {"a link to a file", Standing::LinkToAFile, "it is a link to \"{folder}_victim.txt\""},
    {"a dangling link", Standing::DanglingLink, "it is a link to \"{folder}/nowhere.txt\""}};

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
      std::string is = standing.is;
      if (const std::size_t at = is.find("{folder}"); at != std::string::npos)
        is.replace(at, 8, folder.str());
      EXPECT_NE(message.find("\"" + copy.string() +
                             "\" stands where an update keeps a copy of a database file and is no "
                             "copy an update left: " +
                             is + "."),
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
    std::string message;
    const InstallOutcome outcome =
        ReplaceFailingAt(at, std::errc::no_space_on_device,
                         WindowOrder(folder.path(), NewEdition()), nullptr, &message);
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

}  // namespace
}  // namespace tarvex::testing
