// The file-system steps of the install of an edition (install.h) and what it reads of the
// program folder. Every step that changes the disk goes through Step(), the one fault point,
// where the tests' hooks (SetInstallStepHook, SetInstallFaultHook) stop it or make it fail.
// For the install's own files only; how it goes: docs/architecture.md, "The install of an
// edition".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "airport_db/install.h"
#include "app/text_file.h"

namespace tarvex::installing {

namespace fs = std::filesystem;

// Why a step failed, as the update window reports it.
FileFailure FailureOf(const std::error_code& ec);

// A test's hook stopping the work at a step is reported as this error and never cleaned up.
extern const std::error_code kStopped;

// A step that failed: its error and what the pilot reads of it, naming the file and what
// could not be done with it (install_messages.h).
struct Fault {
  std::error_code ec;
  std::string text;
  // A folder holding files that stands where the install needs a name: it is never removed,
  // and the pilot is asked to move it out of the program folder.
  std::string inTheWay = {};
  explicit operator bool() const { return static_cast<bool>(ec); }
  bool Stopped() const { return ec == kStopped; }
};

bool AnyStopped(const std::vector<Fault>& faults);

// The fault point of every step that changes the disk, `what` saying which ("write <path>",
// "finish writing <path>", "flush <path>", "rename <from> to <to>", "remove <path>"): the
// error the tests' hooks make of it, none when the step is to be done.
std::error_code Step(const std::string& what);

// ---- The steps that change the disk ----------------------------------------------------

// Writes `bytes` into the new file `path` and flushes it to disk. The name must be free: a
// file, a link (dangling or not) or anything else there makes it fail, so that nothing is
// ever written through a link.
Fault WriteFlushed(const std::string& path, std::string_view bytes);

// Flushes a folder's entries (the renames and removals in it) to disk. A file system that
// cannot flush a folder is left as it is.
Fault FlushFolder(const fs::path& folder);

Fault RenameStep(const std::string& from, const std::string& to);

// Removes the name `path` (a link itself, never what it points to); nothing to do when there
// is none. A folder that holds files is never removed: the fault names it as in the way.
Fault RemoveStep(const std::string& path);

// ---- What the install reads of the folder ----------------------------------------------

// What stands at a name, the one look every decision and every message of the install takes
// (LookAtEntry, in the words of EntryReason): at a name of its own (a file it writes, moves or
// removes, a copy, its journal) the entry itself, a link never followed; at a data file's name
// what the lookup reads there, through links.
FileEntry OwnEntryAt(const std::string& path);
FileEntry DataFileEntryAt(const std::string& path);

// True when anything stands at `path` itself (a link too, wherever it leads).
bool Exists(const std::string& path);

// True for a regular file at `path` itself (not a link, whatever it leads to).
bool IsRegularFile(const std::string& path);

// True for a folder that holds something (a folder that cannot be read counts as one).
bool FolderWithFiles(const std::string& path);

// The ending of a copy kept from an install cut short with no journal that can be acted on.
inline constexpr const char* kKeptSuffix = ".kept";

// The copies that installs left of the files `names` in `folder`, in any letter case: for each
// file its ".new", ".old" and ".kept" copies, each list in byte order. An install leaves only
// regular files: whatever else stands at an ".old" or ".kept" name (a folder, a link, a named
// pipe, a device) is no copy, and is listed in `strange` (in byte order), never moved or
// removed; whatever stands at a ".new" name is put in place only by a journal, so it goes
// (RemoveStep leaves a folder that holds files).
struct FileCopies {
  std::vector<std::string> fresh;
  std::vector<std::string> old;
  std::vector<std::string> kept;
};
std::vector<FileCopies> FindCopies(const fs::path& folder, const std::vector<std::string>& names,
                                   std::error_code* ec,
                                   std::vector<std::string>* strange = nullptr);

// The journal of an install cut short that could not be acted on, kept as "<name>.kept" by the
// install that took its place until that install's edition is whole in place: the record that
// the files may mix two editions, should that install fail. An install over files that may mix
// two editions whose only sign it puts right (an ".old" copy whose file was missing, put back)
// writes such a record first, so that the next start still asks for another update should the
// install not end with its edition whole in place.
bool IsKeptRecord(const std::string& path);

// The kept copies of the files `names` in `folder` and the kept record of an install, in byte
// order.
std::vector<std::string> KeptCopies(const fs::path& folder, std::vector<std::string> names);

// Every ".old" copy of the files `names` in `folder`, in byte order. With no journal left they
// are what an install whose journal was lost left: which file is of which edition cannot be told.
std::vector<std::string> OldCopies(const fs::path& folder, const std::vector<std::string>& names);

// What a folder held before an install: a whole database (its airport and runway files), no
// whole database (a date stamp alone is none), or files that an install cut short left with no
// journal that can be acted on, which may mix two editions.
enum class Before { Database, None, Unresolved };

// A data file of a folder that the lookup cannot read as a file: its path (the name the lookup
// reads, in any letter case) and what stands there (DataFileEntryAt): nothing, a folder, a
// named pipe, a link that leads nowhere, ...
struct DataFileNotThere {
  std::string path;
  FileEntry entry;
};

// The airport and runway files of `folder` that are not there as files, in that order.
std::vector<DataFileNotThere> DataFilesNotThere(const fs::path& folder);

// A whole database in `folder`: its airport and runway files stand, whatever its date stamp.
Before DatabaseIn(const fs::path& folder);

std::string AbsolutePath(const std::string& path);

// The database files of the program, as a list.
std::vector<std::string> AllDatabaseFileNames();

}  // namespace tarvex::installing
