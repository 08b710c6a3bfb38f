#include "airport_db/install.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"

namespace tarvex {

namespace fs = std::filesystem;

// How a replacement goes, what its journal records at each step, what a start does with what it
// finds and the ".new", ".old" and ".kept" copies: docs/architecture.md, "The install of an
// edition"; the numbered comments below are its steps. Every step that changes the disk goes
// through Step(), where the tests' hooks stop it or make it fail.

namespace {

InstallStepHook g_stepHook;
InstallFaultHook g_faultHook;

FileFailure FailureOf(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
    return FileFailure::NotFound;
  if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
      ec == std::errc::operation_not_permitted)
    return FileFailure::Access;
  if (ec == std::errc::io_error || ec == std::errc::no_space_on_device)
    return FileFailure::DeviceIO;
  return FileFailure::Other;
}

// A test's hook stopping the work at a step is reported as this error and never cleaned up.
const std::error_code kStopped = std::make_error_code(std::errc::operation_canceled);

// A step that failed: its error and what the pilot reads of it, naming the file and what
// could not be done with it.
struct Fault {
  std::error_code ec;
  std::string text;
  // A folder holding files that stands where the install needs a name: it is never removed,
  // and the pilot is asked to move it out of the program folder.
  std::string inTheWay = {};
  explicit operator bool() const { return static_cast<bool>(ec); }
  bool Stopped() const { return ec == kStopped; }
};

Fault FileFault(const std::string& path, const std::string& what, const std::error_code& ec) {
  return {ec, "The file \"" + path + "\" could not be " + what + ": " + ec.message() + "."};
}

bool AnyStopped(const std::vector<Fault>& faults) {
  return std::any_of(faults.begin(), faults.end(), [](const Fault& f) { return f.Stopped(); });
}

std::error_code Step(const std::string& what) {
  if (g_stepHook && !g_stepHook(what)) return kStopped;
  if (g_faultHook) return g_faultHook(what);
  return {};
}

std::error_code Errno() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

std::error_code WriteAllBytes(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errno();
    }
    done += static_cast<std::size_t>(n);
  }
  return {};
}

// Writes `bytes` into the new file `path` and flushes it to disk. The name must be free: a
// file, a link (dangling or not) or anything else there makes it fail, so that nothing is
// ever written through a link.
Fault WriteFlushed(const std::string& path, std::string_view bytes) {
  auto fault = [&](const char* what, const std::error_code& ec) {
    return FileFault(path, what, ec);
  };
  if (auto ec = Step("write " + path)) return fault("written", ec);
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return fault("written", Errno());
  const std::size_t half = bytes.size() / 2;
  std::error_code ec = WriteAllBytes(fd, bytes.substr(0, half));
  if (!ec) ec = Step("finish writing " + path);  // a crash with the file half written
  if (!ec) ec = WriteAllBytes(fd, bytes.substr(half));
  Fault f = ec ? fault("written", ec) : Fault{};
  if (!f) {
    ec = Step("flush " + path);
    if (!ec && ::fsync(fd) != 0) ec = Errno();
    if (ec) f = fault("flushed to disk", ec);
  }
  if (::close(fd) != 0 && !f) f = fault("written", Errno());
  return f;
}

// Flushes a folder's entries (the renames and removals in it) to disk. A file system that
// cannot flush a folder is left as it is.
Fault FlushFolder(const fs::path& folder) {
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  auto fault = [&](const std::error_code& ec) {
    return Fault{ec, "The program folder \"" + name +
                         "\" could not be flushed to disk: " + ec.message() + "."};
  };
  if (auto ec = Step("flush " + name)) return fault(ec);
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES ? Fault{} : fault(Errno());
  Fault f;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) f = fault(Errno());
  ::close(fd);
  return f;
}

Fault RenameStep(const std::string& from, const std::string& to) {
  std::error_code ec = Step("rename " + from + " to " + to);
  if (!ec && ::rename(from.c_str(), to.c_str()) != 0) ec = Errno();
  if (!ec) return {};
  return FileFault(from, "renamed to \"" + fs::path(to).filename().string() + "\"", ec);
}

// True for a folder that holds something (a folder that cannot be read counts as one).
bool FolderWithFiles(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec)) && !fs::is_empty(path, ec);
}

// What the pilot reads of a folder holding files at a name the install needs.
Fault FolderInTheWay(const std::string& path, const char* where) {
  return {std::make_error_code(std::errc::directory_not_empty),
          "The folder \"" + path + "\" stands where the update " + where +
              " and holds files, which an update never removes.",
          path};
}

// Removes the name `path` (a link itself, never what it points to); nothing to do when there
// is none. A folder that holds files is never removed: the fault names it as in the way.
Fault RemoveStep(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return {};
  if (FolderWithFiles(path)) return FolderInTheWay(path, "keeps a file of its own");
  ec = Step("remove " + path);
  if (!ec) fs::remove(path, ec);
  return ec ? FileFault(path, "removed", ec) : Fault{};
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The ending of a copy kept from an install cut short with no journal that can be acted on.
constexpr const char* kKeptSuffix = ".kept";

// True for a regular file at `path` itself (not a link, whatever it leads to).
bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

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
                                   std::vector<std::string>* strange = nullptr) {
  std::vector<FileCopies> copies(names.size());
  for (fs::directory_iterator it(folder, *ec), end; !*ec && it != end; it.increment(*ec)) {
    const std::string path = it->path().string();
    const std::string name = LowerCaseName(it->path().filename().string());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string base = LowerCaseName(names[i]);
      if (name == base + ".new") copies[i].fresh.push_back(path);
      if (name != base + ".old" && name != base + kKeptSuffix) continue;
      if (!IsRegularFile(path)) {
        if (strange) strange->push_back(path);
        continue;
      }
      (name == base + ".old" ? copies[i].old : copies[i].kept).push_back(path);
    }
  }
  for (FileCopies& c : copies)
    for (std::vector<std::string>* list : {&c.fresh, &c.old, &c.kept})
      std::sort(list->begin(), list->end());
  if (strange) std::sort(strange->begin(), strange->end());
  return copies;
}

// The journal of an install cut short that could not be acted on, kept as "<name>.kept" by the
// install that took its place until that install's edition is whole in place: the record that
// the files may mix two editions, should that install fail. An install over files that may mix
// two editions whose only sign it puts right (an ".old" copy whose file was missing, put back)
// writes such a record first, so that the next start still asks for another update should the
// install not end with its edition whole in place.
bool IsKeptRecord(const std::string& path) {
  return LowerCaseName(fs::path(path).filename().string()) ==
         LowerCaseName(std::string(kInstallJournalFileName) + kKeptSuffix);
}

// The kept copies of the files `names` in `folder` and the kept record of an install, in byte
// order.
std::vector<std::string> KeptCopies(const fs::path& folder, std::vector<std::string> names) {
  names.push_back(kInstallJournalFileName);
  std::error_code ec;
  std::vector<std::string> kept;
  for (const FileCopies& c : FindCopies(folder, names, &ec))
    kept.insert(kept.end(), c.kept.begin(), c.kept.end());
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Every ".old" copy of the files `names` in `folder`, in byte order. With no journal left they
// are what an install whose journal was lost left: which file is of which edition cannot be told.
std::vector<std::string> OldCopies(const fs::path& folder, const std::vector<std::string>& names) {
  std::error_code ec;
  std::vector<std::string> all;
  for (const FileCopies& c : FindCopies(folder, names, &ec))
    all.insert(all.end(), c.old.begin(), c.old.end());
  std::sort(all.begin(), all.end());
  return all;
}

// What a folder held before an install: a whole database (its airport and runway files), no
// whole database (a date stamp alone is none), or files that an install cut short left with no
// journal that can be acted on, which may mix two editions.
enum class Before { Database, None, Unresolved };

// The airport and runway files of `folder` (in any letter case) that are missing: nothing, or
// nothing the lookup can read as a file, at the name.
std::vector<std::string> MissingDataFiles(const fs::path& folder) {
  std::vector<std::string> missing;
  for (const char* name : {kAirportDataFileName, kRunwayDataFileName}) {
    const std::string path = FindFileNoCase(folder.string(), name);
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(path, ec))) missing.push_back(path);
  }
  return missing;
}

// A whole database in `folder`: its airport and runway files stand, whatever its date stamp.
Before DatabaseIn(const fs::path& folder) {
  return MissingDataFiles(folder).empty() ? Before::Database : Before::None;
}

std::string QuotedList(const std::vector<std::string>& paths) {
  std::string text;
  for (std::size_t i = 0; i < paths.size(); ++i) text += (i == 0 ? "\"" : ", \"") + paths[i] + "\"";
  return text;
}

// What was kept of an install cut short, by the list of kept copies: "copies of its files were
// kept", "its record was kept" or both.
std::string WhatWasKept(const std::vector<std::string>& kept) {
  const bool record = std::any_of(kept.begin(), kept.end(), IsKeptRecord);
  const bool files = !std::all_of(kept.begin(), kept.end(), IsKeptRecord);
  if (!record) return "copies of its files were kept";
  return files ? "copies of its files and its record were kept" : "its record was kept";
}

constexpr const char* kUpdateAgain =
    "Update the airport database again (Database Update, online or from a CD): the edition it "
    "installs, new or not, then replaces them";

// The end of the message of an install that left the files of `folder` as they were.
std::string KeptEnd(Before before, const std::vector<std::string>& keptCopies,
                    const fs::path& folder) {
  if (before == Before::Database) return std::string(" ") + kDatabaseKeptText;
  if (before == Before::None) {
    // One data file without the other is no database either: the one missing is named.
    const std::vector<std::string> missing = MissingDataFiles(folder);
    if (missing.size() != 1) return " No database was installed.";
    const bool airports = LowerCaseName(fs::path(missing[0]).filename().string()) ==
                          LowerCaseName(kAirportDataFileName);
    return std::string(" The files were left as they were, which are no whole database: the ") +
           (airports ? "airport" : "runway") + " file \"" + missing[0] + "\" is missing.";
  }
  std::string text =
      " The airport data may still be incomplete or mix two editions, as an update cut short "
      "earlier left them.";
  if (!keptCopies.empty()) {
    std::string what = WhatWasKept(keptCopies);
    what[0] = static_cast<char>(what[0] - 'a' + 'A');
    text += " " + what + ": " + QuotedList(keptCopies) + ".";
  }
  return text + " Update the airport database again.";
}

// What the pilot reads at a start when copies were kept and no journal is left.
std::string KeptCopiesLeft(const std::vector<std::string>& keptCopies) {
  return "An update of the airport database was cut short, and " + WhatWasKept(keptCopies) +
         " in the program folder (" + QuotedList(keptCopies) +
         "): the airport data may be incomplete or mix two editions. " + kUpdateAgain + ".";
}

// What the pilot reads at a start when ".old" copies are left with no journal (OldCopies).
std::string OldCopiesLeft(const std::vector<std::string>& oldCopies) {
  return "An update of the airport database left copies of its files in the program folder (" +
         QuotedList(oldCopies) +
         ") and no record of how far it came: the airport data may be incomplete or mix two "
         "editions. " +
         kUpdateAgain + ".";
}

std::string MoveFolder(const std::string& path) {
  return "Move the folder \"" + path +
         "\" out of the program folder, as it is none of the program's.";
}

constexpr const char* kMakeWritableAdvice =
    " Make sure the program folder can be written, then start the program again.";

// What stands at `path`, which is not a regular file, as the pilot reads it.
std::string KindOf(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (fs::is_symlink(st)) return "a link";
  if (fs::is_directory(st)) return "a folder";
  if (fs::is_fifo(st)) return "a named pipe";
  if (fs::is_block_file(st) || fs::is_character_file(st)) return "a device";
  if (fs::is_socket(st)) return "a socket";
  return "no file";
}

// What the pilot reads of what stands where an install keeps its own copies: `strange`, at the
// names of its ".old" and ".kept" copies, are no files; `folders`, at the names of its new
// files or of its record's temporary file, hold files. None of them is moved or removed.
std::string InTheWay(const std::vector<std::string>& strange,
                     const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& path : strange)
    text += (text.empty() ? "" : " ") + ("\"" + path +
                                         "\" stands where an update keeps a copy of "
                                         "a database file, and is " +
                                         KindOf(path) +
                                         ", not a copy an update left; an update neither moves "
                                         "nor removes it. Move it out of the program folder, as "
                                         "it is none of the program's.");
  for (const std::string& path : folders)
    text += (text.empty() ? "" : " ") + FolderInTheWay(path, "writes a file of its own").text +
            " " + MoveFolder(path);
  return text;
}

// The text of the record kept while the files may mix two editions (the journal of an install
// cut short that could not be acted on is kept as it was).
constexpr const char* kKeptRecordText =
    "Tarvex airport database install\nAn update was cut short: the airport data may be "
    "incomplete or mix two editions until an update puts a whole edition in place.\n";

// The advice after a fault met at a start: to make the folder writable, or to move out a folder
// that stands in the way.
std::string StartAdvice(const Fault& f) {
  if (f.inTheWay.empty()) return kMakeWritableAdvice;
  return " " + MoveFolder(f.inTheWay) + " Then start the program again.";
}

using JournalState = InstallJournalState;

// Where a file of a replacement stands: its old file in place (or none, when it had none),
// the old one moved aside with the new one not yet in place (no file), or the new one in place.
enum class Place { Old, Aside, New };

// What the pilot reads of a file of the database.
std::string RoleOf(const std::string& name) {
  if (LowerCaseName(name) == LowerCaseName(kAirportDataFileName)) return "airport file";
  if (LowerCaseName(name) == LowerCaseName(kRunwayDataFileName)) return "runway file";
  return "date stamp";
}

struct Journal {
  std::string path;
  fs::path folder;  // where the journal and its files lie
  InstallJournalContent content;
  // The state the journal in place says; empty when there is none of this replacement's.
  std::string onDisk;
  // Where each file stands, as far as this replacement has moved it (one a file; empty at a
  // start, which knows only the journal).
  std::vector<Place> places;
  // Set once the files are one whole edition again (by RollBack) or the new one (RollForward).
  bool whole = false;
  // What the folder held before the replacement, for the messages.
  Before before = Before::Database;

  std::string PathOf(const InstallJournalEntry& e) const { return (folder / e.name).string(); }
  void SetPlace(std::size_t i, Place place) {
    if (i < places.size()) places[i] = place;
  }

  // Puts the journal in place with `newState`: written anew beside it, flushed, renamed.
  Fault Write(const char* newState) {
    content.state = newState;
    const std::string temp = path + ".tmp";
    // Whatever lies at the temporary name is removed, never written through.
    Fault f = RemoveStep(temp);
    if (!f) f = WriteFlushed(temp, FormatInstallJournal(content));
    if (!f) f = RenameStep(temp, path);
    if (f) {
      if (!f.Stopped()) RemoveStep(temp);  // the journal in place is unchanged
      return f;
    }
    onDisk = newState;
    return FlushFolder(folder);
  }

  // Every file as it was before the replacement (journal WRITING or UNDOING): each old file
  // back in its place first, then the new files removed, the journal last. Returns the first
  // fault; `whole` tells whether the old files were all back in place before it.
  Fault RollBack() {
    Fault first;
    for (std::size_t i = 0; i < content.entries.size(); ++i) {
      const InstallJournalEntry& e = content.entries[i];
      const std::string target = PathOf(e);
      const std::string fresh = target + ".new";
      const std::string old = target + ".old";
      Fault f;
      if (e.hadOld) {
        if (Exists(fresh)) {
          // Not yet put in place; when only moved aside, the old file goes back.
          if (!Exists(target)) f = RenameStep(old, target);
        } else if (Exists(old)) {
          f = RenameStep(old, target);  // the new file was in place: the old one over it
        }
      } else if (!Exists(fresh) && Exists(target)) {
        f = RemoveStep(target);  // the new file in the place of none
      }
      if (f.Stopped()) return f;
      if (f) {
        if (!first) first = f;  // the other files still go back
        continue;
      }
      SetPlace(i, Place::Old);
    }
    if (first) return first;
    whole = true;
    for (const InstallJournalEntry& e : content.entries)
      if (Fault f = RemoveStep(PathOf(e) + ".new")) return f;
    if (Fault f = FlushFolder(folder)) return f;
    if (Fault f = RemoveStep(path)) return f;
    onDisk.clear();
    return FlushFolder(folder);
  }

  // Every new file in place (journal COMPLETE), then the clean-up of Finish, whose faults go
  // into `notes`. Returns the fault of a file that could not be put in place.
  Fault RollForward(std::vector<Fault>* notes) {
    for (std::size_t i = 0; i < content.entries.size(); ++i) {
      const std::string target = PathOf(content.entries[i]);
      const std::string fresh = target + ".new";
      if (Exists(fresh))
        if (Fault f = RenameStep(fresh, target)) return f;
      SetPlace(i, Place::New);
    }
    whole = true;
    *notes = Finish();
    return {};
  }

  // True while no new file is in place and every old one is (a journal COMPLETE, read at a
  // start): a new file not yet in place still has its ".new" copy.
  bool AllStillOld() const {
    return std::all_of(content.entries.begin(), content.entries.end(),
                       [this](const InstallJournalEntry& e) {
                         return Exists(PathOf(e) + ".new") && Exists(PathOf(e)) == e.hadOld;
                       });
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const InstallJournalEntry& e : content.entries) names.push_back(e.name);
    return names;
  }

  // The new files all in place: the folder flushed, the old files removed, then the copies and
  // the record kept from an install cut short before (a whole edition is in place again), the
  // journal last. Returns every fault met. A copy that cannot be removed stays and the rest goes
  // on; the journal stays until the renames are on disk, to finish them after a power failure,
  // and while a copy is left, so that the next start removes it: an old file or a kept copy left
  // with no journal can no longer be told from one of an install cut short, and asks for
  // another update.
  std::vector<Fault> Finish() {
    if (Fault f = FlushFolder(folder)) return {f};
    std::vector<Fault> faults;
    std::vector<std::string> copies;
    for (const InstallJournalEntry& e : content.entries) copies.push_back(PathOf(e) + ".old");
    const std::vector<std::string> kept = KeptCopies(folder, Names());
    copies.insert(copies.end(), kept.begin(), kept.end());
    for (const std::string& copy : copies) {
      Fault f = RemoveStep(copy);
      if (f.Stopped()) return {f};
      if (f) {
        f.text += " It was left in the program folder.";
        faults.push_back(std::move(f));
      }
    }
    if (!faults.empty()) return faults;
    if (Fault f = RemoveStep(path)) {
      faults.push_back(std::move(f));
      return faults;
    }
    onDisk.clear();
    // The new files are on disk; a journal whose removal did not reach it is finished again at
    // the next start, with nothing left to do.
    if (Fault f = FlushFolder(folder); f.Stopped()) return {f};
    return faults;
  }

  // What the folder held before the replacement: kept copies of an install cut short before it
  // say that the files it found may mix editions; else a whole database where its airport and
  // runway files stood (as the journal says, or on disk for a file it does not name).
  Before BeforeIt() const {
    if (!KeptCopies(folder, Names()).empty()) return Before::Unresolved;
    for (const char* name : {kAirportDataFileName, kRunwayDataFileName}) {
      const auto e = std::find_if(content.entries.begin(), content.entries.end(),
                                  [name](const InstallJournalEntry& entry) {
                                    return LowerCaseName(entry.name) == LowerCaseName(name);
                                  });
      std::error_code ec;
      const bool stood =
          e != content.entries.end()
              ? e->hadOld
              : fs::is_regular_file(fs::status(FindFileNoCase(folder.string(), name), ec));
      if (!stood) return Before::None;
    }
    return Before::Database;
  }

  // "the airport file is new, the runway file is missing and the date stamp is old", in that
  // order whatever the order of the files.
  std::string Describe() const {
    std::vector<std::string> parts;
    for (const char* name : kDatabaseFileNames) {
      for (std::size_t i = 0; i < content.entries.size() && i < places.size(); ++i) {
        const InstallJournalEntry& e = content.entries[i];
        if (LowerCaseName(e.name) != LowerCaseName(name)) continue;
        const char* state = places[i] == Place::New                  ? "new"
                            : places[i] == Place::Aside || !e.hadOld ? "missing"
                                                                     : "old";
        parts.push_back("the " + RoleOf(e.name) + " is " + state);
      }
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
      text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
  }
};

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// How the journal of `folder` stands, read into `journal`.
JournalState LoadJournal(const std::string& folder, Journal* journal, std::string* why) {
  journal->folder = fs::path(folder.empty() ? std::string(".") : folder);
  journal->path = FindFileNoCase(journal->folder.string(), kInstallJournalFileName);
  const JournalState state = ReadInstallJournal(journal->path, &journal->content, why);
  if (state == JournalState::Whole) journal->onDisk = journal->content.state;
  return state;
}

// What the pilot reads when a journal cannot be acted on. A folder that holds files at its name
// is never removed: the pilot is asked to move it.
std::string NotActedOn(const std::string& path, const std::string& how) {
  const bool folder = FolderWithFiles(path);
  return "An update of the airport database was cut short, and its record \"" + path + "\" " + how +
         ". The update was neither finished nor undone, and no file was changed; the airport "
         "data may be incomplete or mix two editions. " +
         (folder ? MoveFolder(path) + " " : std::string()) + kUpdateAgain +
         (folder ? "." : " and this record.");
}

// How the files stand after a start that could not finish an install (`forward`: toward the
// new edition), and, when they are one whole edition, which.
std::string WhereTheFilesStand(const Journal& journal, bool forward) {
  const Before before = journal.before;
  if (journal.whole) {
    if (forward) return " The new database is whole and in use.";
    if (before == Before::Database) return " The old database is whole and in use.";
    if (before == Before::None) return " There is no database, as before.";
    return " The files are back as they were before that update; they may mix two editions.";
  }
  if (forward && journal.AllStillOld()) {
    if (before == Before::Database) return " Until it is, the old database is whole and in use.";
    if (before == Before::None) return " Until it is, there is no database.";
    return " Until it is, the files are as they were before that update; they may mix two "
           "editions.";
  }
  return " Until it is, the airport data may mix two editions.";
}

// The faults of a clean-up after the new edition was put in place, for the pilot.
std::string CleanUpNotes(const std::vector<Fault>& faults, bool journalLeft) {
  std::string text;
  for (const Fault& f : faults) text += (text.empty() ? "" : " ") + f.text;
  if (journalLeft) text += " The next start finishes the update.";
  return text;
}

constexpr const char* kNotFinished =
    "The airport database update that was cut short could not be finished: ";
constexpr const char* kFinished = "The airport database update that was cut short was finished: ";

enum class Finished { Done, DoneWithNotes, Failed };

// Finishes or undoes the replacement that a whole journal records, by its state; `message`
// says what could not be done.
Finished FinishJournal(Journal& journal, std::string* message) {
  const bool forward = journal.content.state == kJournalComplete;
  journal.before = journal.BeforeIt();
  std::vector<Fault> notes;
  Fault f = forward ? journal.RollForward(&notes) : journal.RollBack();
  if (!f && AnyStopped(notes)) f = notes.back();
  if (f) {
    *message = kNotFinished + f.text + WhereTheFilesStand(journal, forward) + StartAdvice(f);
    return Finished::Failed;
  }
  if (notes.empty()) return Finished::Done;
  *message = std::string(kFinished) + "the new database is in place. " +
             CleanUpNotes(notes, !journal.onDisk.empty());
  return Finished::DoneWithNotes;
}

}  // namespace

void SetInstallStepHook(InstallStepHook hook) { g_stepHook = std::move(hook); }
void SetInstallFaultHook(InstallFaultHook hook) { g_faultHook = std::move(hook); }

namespace {

// The database files of the program, as a list.
std::vector<std::string> AllDatabaseFileNames() {
  return {std::begin(kDatabaseFileNames), std::end(kDatabaseFileNames)};
}

// The end of the message of an install that left the files of `folder` as they were;
// `unresolved`: they may mix two editions, whatever the folder shows now.
std::string KeptEndOf(const fs::path& folder, bool unresolved) {
  // Unresolved still when a copy is left that an install did not put back.
  if (!unresolved && !InstallLeftUnresolved(folder.string()))
    return KeptEnd(DatabaseIn(folder), {}, folder);
  // The copies kept, the ".old" ones not yet renamed or put back among them.
  std::vector<std::string> copies = KeptCopies(folder, AllDatabaseFileNames());
  const std::vector<std::string> old = OldCopies(folder, AllDatabaseFileNames());
  copies.insert(copies.end(), old.begin(), old.end());
  std::sort(copies.begin(), copies.end());
  return KeptEnd(Before::Unresolved, copies, folder);
}

}  // namespace

std::string FilesLeftAsTheyWere(const std::string& folder) {
  Journal journal;
  std::string why;
  if (LoadJournal(folder, &journal, &why) == JournalState::Whole)
    return "The files were left as they were; the update cut short earlier, whose record \"" +
           journal.path + "\" is in the program folder, is finished at the next start.";
  return KeptEndOf(journal.folder, false).substr(1);  // without its leading blank
}

bool InstallLeftUnresolved(const std::string& folder) {
  Journal journal;
  std::string why;
  switch (LoadJournal(folder, &journal, &why)) {
    case JournalState::Unreadable:
    case JournalState::Damaged:
      return true;
    case JournalState::Whole:
      return false;
    case JournalState::None:
      break;
  }
  return !KeptCopies(journal.folder, AllDatabaseFileNames()).empty() ||
         !OldCopies(journal.folder, AllDatabaseFileNames()).empty();
}

InstallOutcome ReplaceFilesTogether(const std::vector<FileReplacement>& files, FileFailure* failure,
                                    std::string* message) {
  if (failure) *failure = FileFailure::None;
  if (message) message->clear();
  auto ended = [&](InstallOutcome outcome, FileFailure f, const std::string& text) {
    if (failure) *failure = f;
    if (message) *message = text;
    return outcome;
  };
  if (files.empty()) return InstallOutcome::Installed;
  Journal journal;
  journal.folder = fs::path(AbsolutePath(files.front().path)).parent_path();
  const fs::path& folder = journal.folder;
  // Files an install cut short left with no journal that can be acted on, until this one has
  // put a whole edition in place: they may mix two editions.
  bool unresolved = InstallLeftUnresolved(folder.string());
  // The end of the message of an install that leaves the files as they were (they are then as
  // they were before it).
  auto keptEnd = [&] { return KeptEndOf(folder, unresolved); };
  auto kept = [&](const Fault& cause) {
    const std::string advice = cause.inTheWay.empty() ? "" : " " + MoveFolder(cause.inTheWay);
    return ended(InstallOutcome::Kept, FailureOf(cause.ec), cause.text + advice + keptEnd());
  };
  // A test's hook stopped the work as a crash would: whatever it left is the next start's.
  auto stopped = [&] {
    return ended(InstallOutcome::Unfinished, FileFailure::Other, "The install was stopped.");
  };
  // 0. Only database files of one folder, each once, are replaced: a journal names no other
  // file. A folder in the place of a file is never moved aside.
  for (const FileReplacement& f : files) {
    const fs::path absolute(AbsolutePath(f.path));
    const std::string name = absolute.filename().string();
    bool twice = false;
    for (const InstallJournalEntry& e : journal.content.entries)
      twice = twice || LowerCaseName(e.name) == LowerCaseName(name);
    if (f.path.empty() || absolute.parent_path() != folder || !IsDatabaseFileName(name) || twice)
      return ended(InstallOutcome::Kept, FileFailure::Other,
                   "The file \"" + f.path +
                       "\" is not one of the airport database files of the program folder, "
                       "which alone an update replaces." +
                       keptEnd());
    std::error_code ec;
    if (fs::is_directory(f.path, ec))
      return ended(
          InstallOutcome::Kept, FileFailure::Access,
          FileFault(f.path, "written", std::make_error_code(std::errc::is_a_directory)).text +
              keptEnd());
    journal.content.entries.push_back({name, false});
  }
  // An earlier replacement cut short is finished first. A damaged journal cannot say what it
  // left, but this replacement puts every file of the edition in place and its own journal
  // in the damaged one's place (the damaged one kept until the edition is whole, below).
  JournalState earlierState = JournalState::None;
  bool earlierLeft = false;  // a whole journal finished, but left for its clean-up
  {
    Journal earlier;
    std::string why;
    earlierState = LoadJournal(folder.string(), &earlier, &why);
    if (earlierState == JournalState::Whole) {
      std::string problem;
      if (FinishJournal(earlier, &problem) == Finished::Failed)
        return ended(InstallOutcome::Unfinished, FileFailure::Other, problem);
      earlierLeft = !earlier.onDisk.empty();
    }
    journal.folder = earlier.folder;
    journal.path = earlier.path;
  }
  const bool journalUnusable =
      earlierState == JournalState::Damaged || earlierState == JournalState::Unreadable;
  // With no journal left (none, or a whole one finished), ".old" copies are left by an install
  // whose journal was lost (one that ends keeps its journal until they are gone, and a finished
  // journal has put back or removed its own): which file is of which edition cannot be told
  // either, whether or not the file of a copy is missing.
  unresolved = journalUnusable || !KeptCopies(folder, AllDatabaseFileNames()).empty() ||
               (!earlierLeft && !OldCopies(folder, AllDatabaseFileNames()).empty());
  // A folder at the journal's name holds no journal: one that holds files is never removed.
  if (FolderWithFiles(journal.path))
    return ended(InstallOutcome::Kept, FileFailure::Other,
                 "The folder \"" + journal.path +
                     "\" stands where the update keeps its record and holds files, which an "
                     "update never removes. " +
                     MoveFolder(journal.path) + keptEnd());
  // Whatever stands at a name of the install's own copies and is none of them is named and left
  // alone, before anything is changed: at an ".old" or ".kept" name anything but a regular file,
  // at a ".new" name or the journal's temporary name a folder that holds files.
  {
    std::vector<std::string> names = AllDatabaseFileNames();
    names.push_back(kInstallJournalFileName);
    std::error_code ec;
    std::vector<std::string> strange;
    std::vector<std::string> folders;
    for (const FileCopies& c : FindCopies(folder, names, &ec, &strange))
      for (const std::string& path : c.fresh)
        if (FolderWithFiles(path)) folders.push_back(path);
    if (FolderWithFiles(journal.path + ".tmp")) folders.push_back(journal.path + ".tmp");
    if (!strange.empty() || !folders.empty())
      return ended(InstallOutcome::Kept, FileFailure::Other,
                   InTheWay(strange, folders) + keptEnd());
  }
  // Files that may mix two editions keep a sign of it until this replacement's edition is whole
  // in place: kept copies, a kept record. When step 1 would leave none (an ".old" or kept copy
  // whose file is missing put back, the only sign; a journal that is not even a file), a record
  // is kept first, so that the next start still asks for another update should this one fail or
  // be cut short.
  if (unresolved && KeptCopies(folder, {}).empty() &&
      !(journalUnusable && IsRegularFile(journal.path))) {
    std::error_code ec;
    bool sign = false;
    const std::vector<FileCopies> copies = FindCopies(folder, AllDatabaseFileNames(), &ec);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const std::size_t putBack =
          Exists(FindFileNoCase(folder.string(), kDatabaseFileNames[i])) ? 0 : 1;
      sign = sign || copies[i].old.size() + copies[i].kept.size() > putBack;
    }
    if (!sign) {
      const std::string record = journal.path + kKeptSuffix;
      Fault f = WriteFlushed(record, kKeptRecordText);
      if (!f) f = FlushFolder(folder);
      if (f.Stopped()) return stopped();
      if (f) {
        RemoveStep(record);  // the files as they were, their sign with them
        return kept(f);
      }
    }
  }
  // 1. No left-over of an earlier replacement is taken for one of this one, and none that may
  // be the only copy of a file is lost (copies in whatever letter case they were left: an
  // install that found no airport file names the new one in lower case):
  //   - a ".new" copy goes: it is put in place only by a journal that says so;
  //   - a file that is missing gets its ".old" (or kept) copy back, the only copy of it;
  //   - the other ".old" copies go when a whole journal was finished: they are its own. With no
  //     journal, or one that could not be acted on, which file is of which edition cannot be
  //     told: they are kept, renamed "<name>.kept" so that this replacement's own copies never
  //     take their place, until a whole edition is in place again.
  {
    std::error_code ec;
    std::vector<FileCopies> copies = FindCopies(folder, journal.Names(), &ec);
    if (ec)
      return kept({ec, "The program folder \"" + folder.string() +
                           "\" could not be read: " + ec.message() + "."});
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const InstallJournalEntry& e = journal.content.entries[i];
      const std::string target = journal.PathOf(e);
      for (const std::string& path : copies[i].fresh)
        if (const Fault f = RemoveStep(path)) return f.Stopped() ? stopped() : kept(f);
      if (!Exists(FindFileNoCase(folder.string(), e.name))) {
        std::vector<std::string>& from = copies[i].old.empty() ? copies[i].kept : copies[i].old;
        if (!from.empty()) {
          // The one spelt as this replacement names the file first.
          auto copy = std::find(from.begin(), from.end(),
                                target + (&from == &copies[i].old ? ".old" : kKeptSuffix));
          if (copy == from.end()) copy = from.begin();
          if (const Fault f = RenameStep(*copy, target)) return f.Stopped() ? stopped() : kept(f);
          from.erase(copy);
        }
      }
      for (const std::string& path : copies[i].old) {
        if (!unresolved) {
          if (const Fault f = RemoveStep(path)) return f.Stopped() ? stopped() : kept(f);
          continue;
        }
        const std::string keptPath = path.substr(0, path.size() - 4) + kKeptSuffix;
        if (Exists(keptPath))
          return ended(InstallOutcome::Kept, FileFailure::Other,
                       "The files \"" + path + "\" and \"" + keptPath +
                           "\", copies left by updates that were cut short, may each be the "
                           "only copy of a file of an earlier database; an update replaces "
                           "neither. Move one of them out of the program folder." +
                           keptEnd());
        if (const Fault f = RenameStep(path, keptPath)) return f.Stopped() ? stopped() : kept(f);
      }
    }
  }
  // A journal that could not be acted on makes way for this replacement's own, kept as
  // "<name>.kept" with the kept copies: the record that the files may mix two editions, should
  // this replacement fail (unless such a record is kept already: a damaged file is then replaced
  // by this replacement's journal).
  // Anything else at the journal's name (an empty folder, a link, a named pipe, a device) holds
  // nothing to keep: it goes, the record kept above standing for it.
  if (journalUnusable) {
    Fault f;
    if (!IsRegularFile(journal.path))
      f = RemoveStep(journal.path);
    else if (KeptCopies(folder, {}).empty())
      f = RenameStep(journal.path, journal.path + kKeptSuffix);
    if (f) return f.Stopped() ? stopped() : kept(f);
  }
  for (InstallJournalEntry& e : journal.content.entries) e.hadOld = Exists(journal.PathOf(e));
  journal.places.assign(journal.content.entries.size(), Place::Old);
  journal.before = unresolved ? Before::Unresolved : DatabaseIn(folder);
  // 2. The journal names the files.
  if (const Fault f = journal.Write(kJournalWriting)) {
    if (f.Stopped()) return stopped();
    // Only a journal this replacement put in place is removed; one it could not replace stays.
    if (!journal.onDisk.empty()) RemoveStep(journal.path);
    return kept(f);
  }
  // The new edition whole in place: installed, with what its clean-up left.
  auto installed = [&](const std::vector<Fault>& notes) {
    if (AnyStopped(notes)) return stopped();
    return ended(InstallOutcome::Installed, FileFailure::None,
                 CleanUpNotes(notes, !journal.onDisk.empty()));
  };
  // A step of 3 to 5 that fails: the files are made one whole edition again at once, the old
  // one unless the journal can no longer say so.
  auto failed = [&](const Fault& cause) {
    if (cause.Stopped()) return stopped();
    Fault undoing;  // met while the journal was changed to say UNDOING
    Fault recovery;
    std::vector<Fault> notes;
    // A journal that says COMPLETE has the next start put the new files in place: it says
    // UNDOING before an old file goes back.
    if (journal.onDisk == kJournalComplete) undoing = journal.Write(kJournalUndoing);
    if (undoing.Stopped()) return stopped();
    if (journal.onDisk == kJournalComplete)
      recovery = journal.RollForward(&notes);  // it could not: the new edition goes in place
    else
      recovery = journal.RollBack();
    if (recovery.Stopped() || AnyStopped(notes)) return stopped();
    const auto at = [&](Place p) {
      return std::all_of(journal.places.begin(), journal.places.end(),
                         [p](Place q) { return q == p; });
    };
    if (at(Place::New)) return installed(notes);
    const bool stillOld = at(Place::Old);
    if (stillOld && journal.onDisk != kJournalComplete) return kept(cause);
    // Mixed, or the old files with the new ones still to be put in place at the next start.
    // Every fault said once: the step that failed, the one met while the journal was changed to
    // UNDOING (where the journal never got there, why the next start puts the new database in
    // place), the step that could not set things right.
    std::string text = cause.text;
    if (undoing && undoing.text != cause.text) text += " " + undoing.text;
    if (recovery && recovery.text != cause.text && recovery.text != undoing.text)
      text += " " + recovery.text;
    const Before before = journal.before;
    const char* old = before == Before::Database ? "the old database is in use"
                      : before == Before::None   ? "no database is in place"
                                                 : "the files are as they were before this update";
    const char* back =
        before == Before::Database ? "; the next start puts the old database back."
        : before == Before::None
            ? "; the next start removes this update's files, as there was no database before."
            : "; the next start puts the files back as they were before this update.";
    text += " Until the program is started again, " + (stillOld ? old : journal.Describe()) +
            (journal.onDisk == kJournalComplete ? "; the next start puts the new database in place."
                                                : back);
    return ended(InstallOutcome::Unfinished, FailureOf(cause.ec), text);
  };
  // 3. Every new file whole on disk beside its target.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const Fault f =
            WriteFlushed(journal.PathOf(journal.content.entries[i]) + ".new", files[i].bytes))
      return failed(f);
  }
  if (const Fault f = FlushFolder(journal.folder)) return failed(f);
  // 4. From here on the next start completes the replacement.
  if (const Fault f = journal.Write(kJournalComplete)) return failed(f);
  // 5. Put in place, the old file kept aside until all are in place.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const InstallJournalEntry& e = journal.content.entries[i];
    const std::string target = journal.PathOf(e);
    if (e.hadOld) {
      if (const Fault f = RenameStep(target, target + ".old")) return failed(f);
      journal.places[i] = Place::Aside;
    }
    if (const Fault f = RenameStep(target + ".new", target)) return failed(f);
    journal.places[i] = Place::New;
  }
  // 6. The new edition is in place; the old files, the kept copies and the journal go.
  return installed(journal.Finish());
}

bool FinishInterruptedInstall(const std::string& folder, std::string* error) {
  Journal journal;
  std::string why;
  const JournalState state = LoadJournal(folder, &journal, &why);
  // A journal temp file is left where an install was cut short while writing its journal; it
  // goes last, and one that cannot be removed is said after whatever was done.
  const std::string temp = journal.path + ".tmp";
  std::string message;
  switch (state) {
    case JournalState::None:
      // Cut short while its journal was written: nothing else had changed.
      if (const Fault f = RemoveStep(temp)) message = f.text + StartAdvice(f);
      break;
    case JournalState::Unreadable:
      if (error) *error = NotActedOn(journal.path, "cannot be read (" + why + ")");
      return false;
    case JournalState::Damaged:
      if (error) *error = NotActedOn(journal.path, "is damaged (" + why + ")");
      return false;
    case JournalState::Whole: {
      const bool forward = journal.content.state == kJournalComplete;
      const Finished finished = FinishJournal(journal, &message);
      if (finished == Finished::Failed) {
        if (error) *error = message;
        return false;
      }
      const Fault f = RemoveStep(temp);
      if (finished == Finished::Done && f)
        message = std::string(kFinished) +
                  (forward ? "the new database is in place." : "the old database was put back.");
      if (f) message += " " + f.text + StartAdvice(f);
      break;
    }
  }
  // Copies or the record kept from an install cut short, or ".old" copies an install whose
  // journal was lost left, with no journal left to finish (none, or one just finished, which put
  // back or removed its own copies, in the letter case it names them): another update is needed,
  // as the next start would say. No file is touched.
  if (journal.onDisk.empty()) {
    std::vector<std::string> kept = KeptCopies(journal.folder, AllDatabaseFileNames());
    const std::vector<std::string> old = OldCopies(journal.folder, AllDatabaseFileNames());
    std::string left;
    if (!kept.empty()) {
      kept.insert(kept.end(), old.begin(), old.end());
      std::sort(kept.begin(), kept.end());
      left = KeptCopiesLeft(kept);
    } else if (!old.empty()) {
      left = OldCopiesLeft(old);
    }
    if (!left.empty()) message += (message.empty() ? "" : " ") + left;
  }
  if (message.empty()) return true;
  if (error) *error = message;
  return false;
}

}  // namespace tarvex
