// What the install tests put in a program folder and look at there: an old and a new edition of
// the three database files, and which edition, mix of editions or left-overs a folder holds.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/install.h"
#include "airport_test_data.h"

namespace tarvex::testing {

namespace fs = std::filesystem;

inline constexpr int kOffset = 17;

// One edition: the three files by name ("" content: the file does not exist).
using Edition = std::map<std::string, std::string>;

inline std::string Runway(const std::string& key, const std::string& id,
                          const std::string& length) {
  return Record(RunwayFields(key, length, id, "90", "100", "R" + id, "270", "100"));
}

inline Edition OldEdition(bool withStamp) {
  return {{kAirportDataFileName, CodedFile({Record(AirportFields("1", "XAL", "OLD ALDER")),
                                            Record(AirportFields("2", "XBW", "OLD BIRCH"))},
                                           kOffset)},
          {kRunwayDataFileName,
           CodedFile({Runway("1", "09", "5000"), Runway("2", "04", "4000")}, kOffset)},
          {kInstalledStampFileName, withStamp ? "20150301\r\n" : ""}};
}

inline Edition NewEdition() {
  return {{kAirportDataFileName, CodedFile({Record(AirportFields("1", "XAL", "NEW ALDER")),
                                            Record(AirportFields("2", "XBW", "NEW BIRCH")),
                                            Record(AirportFields("3", "XCF", "NEW CEDAR"))},
                                           kOffset)},
          {kRunwayDataFileName, CodedFile({Runway("1", "09", "5200"), Runway("1", "18", "3000"),
                                           Runway("2", "04", "4000"), Runway("3", "12", "6000")},
                                          kOffset)},
          {kInstalledStampFileName, "20150401\r\n"}};
}

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Put(const fs::path& folder, const Edition& e) {
  for (const auto& [name, bytes] : e)
    if (!bytes.empty()) WriteBytes(folder / name, bytes);
}

inline std::vector<FileReplacement> Replacement(const fs::path& folder, const Edition& e) {
  std::vector<FileReplacement> files;
  for (const auto& [name, bytes] : e) files.push_back({(folder / name).string(), bytes});
  return files;
}

// The names in the folder that are not files of an edition.
inline std::vector<std::string> LeftOvers(const fs::path& folder, const Edition& edition) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!edition.count(name)) names.push_back(name);
  }
  return names;
}

// Which edition the three files are: "old", "new" or "a mix of editions".
inline std::string FilesOf(const fs::path& folder, const Edition& oldEdition,
                           const Edition& newEdition) {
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
inline std::string EditionIn(const fs::path& folder, const Edition& oldEdition,
                             const Edition& newEdition) {
  std::string extra;
  for (const std::string& name : LeftOvers(folder, oldEdition)) extra += " " + name;
  if (!extra.empty()) return "left over:" + extra;
  return FilesOf(folder, oldEdition, newEdition);
}

// Every file of a folder and its bytes, sub-folders included.
inline std::map<std::string, std::string> Snapshot(const fs::path& root) {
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

// What may stand at a name where the install looks, in place of a file of its own or of the
// edition's.
enum class Standing {
  FolderHoldingAFile,
  EmptyFolder,
  NamedPipe,
  LinkToAFile,
  DanglingLink,
  LinkToAFolder,
  LinkToADevice,
  LinkLoop,
};

// Puts `kind` at `path`. A link leads to "<program folder>_victim.txt" (a file of the pilot's),
// "<program folder>_victim" (a folder of the pilot's, holding a file), "/dev/null", "nowhere.txt"
// in the program folder, or to its own name.
inline void PutStanding(const fs::path& path, Standing kind) {
  const std::string victim = path.parent_path().string() + "_victim";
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
      WriteBytes(victim + ".txt", "the pilot's file");
      fs::create_symlink(victim + ".txt", path);
      break;
    case Standing::DanglingLink:
      fs::create_symlink(path.parent_path() / "nowhere.txt", path);
      break;
    case Standing::LinkToAFolder:
      fs::create_directories(victim);
      WriteBytes(fs::path(victim) / "note.txt", "the pilot's note");
      fs::create_directory_symlink(victim, path);
      break;
    case Standing::LinkToADevice:
      fs::create_symlink("/dev/null", path);
      break;
    case Standing::LinkLoop:
      fs::create_symlink(path.filename(), path);
      break;
  }
}

// ReplaceFilesTogether with its `at`-th step that changes the disk (0 the first) failing with
// `error`, every other step as it is.
inline InstallOutcome ReplaceFailingAt(int at, std::errc error,
                                       const std::vector<FileReplacement>& files,
                                       FileFailure* failure, std::string* message) {
  int seen = 0;
  SetInstallFaultHook([&](const std::string&) {
    return seen++ == at ? std::make_error_code(error) : std::error_code();
  });
  const InstallOutcome outcome = ReplaceFilesTogether(files, failure, message);
  SetInstallFaultHook(nullptr);
  return outcome;
}

}  // namespace tarvex::testing
