// The install journal: its text read back as written and every changed byte noticed; a journal
// that is damaged or cannot be read, or a folder or a named pipe at its name, is never acted on,
// and the next install takes its place.
#include "airport_db/install_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/install.h"
#include "install_editions.h"

namespace tarvex::testing {
namespace {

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
  EXPECT_NE(error.find("cannot be read (it is a named pipe, not a file)"), std::string::npos)
      << error;
  EXPECT_TRUE(fs::is_fifo(journal));
  std::string message;
  ASSERT_EQ(ReplaceFilesTogether(Replacement(folder.path(), NewEdition()), nullptr, &message),
            InstallOutcome::Installed)
      << message;
  EXPECT_EQ(EditionIn(folder.path(), OldEdition(true), NewEdition()), "new");
}

}  // namespace
}  // namespace tarvex::testing
