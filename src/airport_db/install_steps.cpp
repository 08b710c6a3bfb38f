/*
 * Carries out the disk steps of an install and the looks it takes at the program folder. Each step
 * that changes the disk first asks Step(), which consults the two hooks held here: the step hook
 * can stop the work with kStopped, and the fault hook can return an error in the step's place.
 * Failures come back as Fault values built from an error_code, which FailureOf sorts into the
 * kinds the update window reports. The reading side looks at the install's own names without
 * following links and at the data files through links, and lists the leftover ".new", ".old" and
 * ".kept" copies by name in any letter case.
 */
#include "airport_db/install_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "airport_db/data_files.h"
#include "airport_db/install_messages.h"

namespace tarvex {

namespace {

// Empty until set; while both hooks are empty, Step lets every step go ahead.
InstallStepHook g_stepHook;
InstallFaultHook g_faultHook;

}  // namespace

void SetInstallStepHook(InstallStepHook hook) { g_stepHook = std::move(hook); }
void SetInstallFaultHook(InstallFaultHook hook) { g_faultHook = std::move(hook); }

namespace installing {

namespace {

// A failed call that left errno at zero still yields EIO, so a failure never turns into an empty
// error_code, which every caller reads as success.
std::error_code Errno() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

std::error_code WriteAllBytes(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked; the loop goes on from where it stopped, and a call
    // interrupted by a signal (EINTR) is tried again.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errno();
    }
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

// Compared by errc conditions: ENOENT or ENOTDIR gives NotFound, EACCES, EROFS or EPERM gives
// Access, EIO or ENOSPC gives DeviceIO, anything else Other.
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

const std::error_code kStopped = std::make_error_code(std::errc::operation_canceled);

bool AnyStopped(const std::vector<Fault>& faults) {
  return std::any_of(faults.begin(), faults.end(), [](const Fault& f) { return f.Stopped(); });
}

std::error_code Step(const std::string& what) {
  // The stop hook is asked first; when it refuses, the fault hook is not consulted at all.
  if (g_stepHook && !g_stepHook(what)) return kStopped;
  if (g_faultHook) return g_faultHook(what);
  return {};
}

Fault WriteFlushed(const std::string& path, std::string_view bytes) {
  auto fault = [&](const char* what, const std::error_code& ec) {
    return FileFault(path, what, ec);
  };
  if (auto ec = Step("write " + path)) return fault("written", ec);
  // Cleared so that Errno reads what open set, not an error left by an earlier call.
  errno = 0;
  // O_EXCL fails on any existing name and O_NOFOLLOW on a link, so even a dangling link is never
  // created through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return fault("written", Errno());
  // The bytes go in two halves with a step between them, so a hook can cut the work with the file
  // half written; for 7 bytes the halves are 3 and 4.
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
  // The descriptor is closed on every path; a close error is reported only when nothing failed
  // before, so the earlier fault is the one returned.
  if (::close(fd) != 0 && !f) f = fault("written", Errno());
  return f;
}

Fault FlushFolder(const fs::path& folder) {
  // An empty path means the current folder.
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  if (auto ec = Step("flush " + name)) return FolderNotFlushed(name, ec);
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened for lack of permission is passed over with no fault.
  if (fd < 0) return errno == EACCES ? Fault{} : FolderNotFlushed(name, Errno());
  Fault f;
  // EINVAL and ENOTSUP are taken as a file system that cannot flush a folder, which counts as
  // done.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) f = FolderNotFlushed(name, Errno());
  ::close(fd);
  return f;
}

Fault RenameStep(const std::string& from, const std::string& to) {
  std::error_code ec = Step("rename " + from + " to " + to);
  if (!ec && ::rename(from.c_str(), to.c_str()) != 0) ec = Errno();
  if (!ec) return {};
  // The message names the source in full and the target by its last component only.
  return FileFault(from, "renamed to \"" + fs::path(to).filename().string() + "\"", ec);
}

Fault RemoveStep(const std::string& path) {
  // A name with nothing at it, or one that cannot be looked at, gives no fault and goes through no
  // Step.
  if (!Exists(path)) return {};
  // Checked before Step, so a folder in the way is reported without a hook being asked; an empty
  // folder passes and fs::remove takes it away.
  if (FolderWithFiles(path)) return FolderInTheWay(path, "keeps a file of its own");
  std::error_code ec = Step("remove " + path);
  if (!ec) fs::remove(path, ec);
  return ec ? FileFault(path, "removed", ec) : Fault{};
}

FileEntry OwnEntryAt(const std::string& path) { return LookAtEntry(path, Links::NotFollowed); }

FileEntry DataFileEntryAt(const std::string& path) { return LookAtEntry(path, Links::Followed); }

bool Exists(const std::string& path) {
  // A name that cannot be looked at counts as free.
  const FileEntry::Kind kind = OwnEntryAt(path).kind;
  return kind != FileEntry::Kind::Nothing && kind != FileEntry::Kind::Unseen;
}

bool IsRegularFile(const std::string& path) {
  return OwnEntryAt(path).kind == FileEntry::Kind::File;
}

bool FolderWithFiles(const std::string& path) {
  std::error_code ec;
  // fs::is_empty returns false on an error, so a folder that cannot be listed reads as holding
  // files.
  return OwnEntryAt(path).kind == FileEntry::Kind::Folder && !fs::is_empty(path, ec);
}

std::vector<FileCopies> FindCopies(const fs::path& folder, const std::vector<std::string>& names,
                                   std::error_code* ec, std::vector<std::string>* strange) {
  std::vector<FileCopies> copies(names.size());
  // The listing stops at the first error left in *ec; what was gathered up to it is still
  // returned.
  for (fs::directory_iterator it(folder, *ec), end; !*ec && it != end; it.increment(*ec)) {
    const std::string path = it->path().string();
    const std::string name = LowerCaseName(it->path().filename().string());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string base = LowerCaseName(names[i]);
      // A ".new" name is taken whatever stands there; only ".old" and ".kept" names must be
      // regular files.
      if (name == base + ".new") copies[i].fresh.push_back(path);
      if (name != base + ".old" && name != base + kKeptSuffix) continue;
      if (!IsRegularFile(path)) {
        if (strange) strange->push_back(path);
        continue;
      }
      (name == base + ".old" ? copies[i].old : copies[i].kept).push_back(path);
    }
  }
  // The folder's listing order is not defined, so each list is sorted to give byte order.
  for (FileCopies& c : copies)
    for (std::vector<std::string>* list : {&c.fresh, &c.old, &c.kept})
      std::sort(list->begin(), list->end());
  if (strange) std::sort(strange->begin(), strange->end());
  return copies;
}

bool IsKeptRecord(const std::string& path) {
  return LowerCaseName(fs::path(path).filename().string()) ==
         LowerCaseName(std::string(kInstallJournalFileName) + kKeptSuffix);
}

namespace {

// One kind of copy (`which`) of every file of `names` in `folder`, sorted.
std::vector<std::string> CopiesOf(const fs::path& folder, const std::vector<std::string>& names,
                                  std::vector<std::string> FileCopies::*which) {
  std::error_code ec;
  std::vector<std::string> all;
  // The listing error is not passed on; the result is whatever was found before it.
  for (const FileCopies& c : FindCopies(folder, names, &ec))
    all.insert(all.end(), (c.*which).begin(), (c.*which).end());
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace

std::vector<std::string> KeptCopies(const fs::path& folder, std::vector<std::string> names) {
  // `names` is a copy, so adding the journal's name lets its kept record be listed without
  // touching the caller's list.
  names.push_back(kInstallJournalFileName);
  return CopiesOf(folder, names, &FileCopies::kept);
}

std::vector<std::string> OldCopies(const fs::path& folder, const std::vector<std::string>& names) {
  return CopiesOf(folder, names, &FileCopies::old);
}

std::vector<DataFileNotThere> DataFilesNotThere(const fs::path& folder) {
  std::vector<DataFileNotThere> notThere;
  for (const char* name : {kAirportDataFileName, kRunwayDataFileName}) {
    // DataFileEntryAt follows links, so a link to a regular file counts as a data file that is
    // there.
    std::string path = FindFileNoCase(folder.string(), name);
    FileEntry entry = DataFileEntryAt(path);
    if (entry.kind != FileEntry::Kind::File)
      notThere.push_back({std::move(path), std::move(entry)});
  }
  return notThere;
}

Before DatabaseIn(const fs::path& folder) {
  // Database only when the airport and runway files both stand as files; either one missing gives
  // None.
  return DataFilesNotThere(folder).empty() ? Before::Database : Before::None;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // When the absolute path cannot be made the path comes back as given; otherwise "." and ".." are
  // folded, so "a/../b" becomes b under the working folder.
  return ec ? path : absolute.lexically_normal().string();
}

std::vector<std::string> AllDatabaseFileNames() {
  return {std::begin(kDatabaseFileNames), std::end(kDatabaseFileNames)};
}

}  // namespace installing

}  // namespace tarvex
