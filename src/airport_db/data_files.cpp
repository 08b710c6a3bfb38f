#include "airport_db/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "airport_db/airport_records.h"
#include "airport_db/decoders.h"
#include "airport_db/edition_check.h"
#include "app/airport_file.h"
#include "app/settings_file.h"

namespace tarvex {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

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

}  // namespace

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return (dir / name).string();
  // The first match in byte order, not in the folder's own order, which may change as files
  // come and go.
  const std::string wanted = Lower(name);
  std::string found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (Lower(candidate) == wanted && (found.empty() || candidate < found)) found = candidate;
  }
  return (dir / (found.empty() ? name : found)).string();
}

bool ReadBinaryFile(const std::string& path, std::string* bytes, std::string* error) {
  // One read of the size the file has; a file that grows meanwhile is read to its end.
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = fd >= 0 && errno == 0 ? EISDIR : errno;
    if (fd >= 0) ::close(fd);
    if (error)
      *error = "The file \"" + path + "\" cannot be read: " +
               (err ? std::strerror(err) : "it does not exist or is not accessible") + ".";
    return false;
  }
  auto failed = [&] {
    const int err = errno;
    ::close(fd);
    bytes->clear();
    if (error)
      *error =
          "The file \"" + path + "\" could not be read to its end: " + std::strerror(err) + ".";
    return false;
  };
  bytes->clear();
  bytes->resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
  std::size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed();
    if (n == 0) break;  // the file has become shorter
    done += static_cast<std::size_t>(n);
  }
  bytes->resize(done);
  // Whatever the file has gained since its size was taken.
  char more[4096];
  for (;;) {
    const ssize_t n = ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed();
    if (n == 0) break;
    bytes->append(more, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool CheckCodedData(std::string_view bytes, int offset, DataKind kind, std::string* error) {
  const bool airports = kind == DataKind::Airports;
  const char* what = airports ? "airport" : "runway";
  const int needed = airports ? kAirportFieldCount : kRunwayFieldCount;
  auto fail = [&](int lineNo, const std::string& why) {
    if (error) {
      *error = std::string("The ") + what + " data ";
      *error += lineNo > 0 ? "line " + std::to_string(lineNo) + " " + why : why;
      *error += ".";
    }
    return false;
  };
  // Line by line in place, nothing copied: the fields are counted, and the key fields (1 to 3)
  // noted as empty or not.
  int records = 0;
  int lineNo = 0;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    ++lineNo;
    int fields = 0;
    std::size_t length = 0;  // of the field being read
    bool emptyField[4] = {true, true, true, true};
    for (; i < n && bytes[i] != '\r' && bytes[i] != '\n'; ++i) {
      const int code = DecodeChar(static_cast<unsigned char>(bytes[i]), offset);
      if (code < 32) return fail(lineNo, "holds a character that is not text");
      if (code == ',') {
        ++fields;
        if (fields <= 3) emptyField[fields] = length == 0;
        length = 0;
      } else {
        ++length;
      }
    }
    // One line end: CR LF, a lone CR or a lone LF.
    if (i < n && bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    if (i < n) ++i;
    if (fields == 0 && length == 0) continue;  // an empty line
    if (length != 0) return fail(lineNo, "does not end with a comma");
    if (fields < needed)
      return fail(lineNo, "has " + std::to_string(fields) + " fields of the " +
                              std::to_string(needed) + " it needs");
    if (airports && (emptyField[2] || emptyField[3]))
      return fail(lineNo, "has no site key or no identifier");
    if (!airports && emptyField[1]) return fail(lineNo, "has no site key");
    ++records;
  }
  if (records == 0) return fail(0, "holds no record");
  return true;
}

std::string StampFirstValue(std::string_view text) {
  const std::vector<std::string> items = ParseSequentialItems(text, 1);
  return items.empty() ? std::string() : items.front();
}

double StampNumber(std::string_view text) { return FieldValue(text); }

bool StampParses(std::string_view text) {
  const std::string first = StampFirstValue(text);
  if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos) return false;
  return StampNumber(first) > 0;
}

// ---- Replacing files ---------------------------------------------------------------------
//
// How a replacement goes (the journal lies in the folder of the files, all in one folder):
//   1. Left-over "<name>.new" and "<name>.old" files of the targets are removed.
//   2. The journal is written: "WRITING" and the files, each with whether it existed.
//   3. Each new file is written to "<name>.new" and flushed; then the folder is flushed.
//   4. The journal becomes "COMPLETE": from here on the new files are whole on disk.
//   5. Each file is put in place: the old one renamed to "<name>.old", the new one to its
//      name. When a rename fails, the journal becomes "UNDOING" and the old files go back.
//   6. The ".old" files are removed, then the journal.
// A journal is only ever put in place by a rename of a flushed file, so it is either the old
// one or the new one, whole. A crash leaves one of these states, which tells which way to go:
//   no journal      - nothing was changed (only step 1 or 2 was under way), or all is done;
//   WRITING/UNDOING - the old files are put back from ".old" where they were moved aside, and
//                     the new ones removed;
//   COMPLETE        - every ".new" still there is renamed to its name, the ".old" removed.
//
// The journal's text (ASCII, each line ended by LF):
//   Tarvex airport database install
//   COMPLETE                 the state: WRITING, COMPLETE or UNDOING
//   1 Rzqkp1.hlp             one line a file: "1" when it existed before the replacement,
//   1 Rzqkp2.hlp             "0" when not, then its name in the journal's own folder, one of
//   0 DBdatumc.txt           the database files (any letter case), each at most once
//   CHECK 0123abcd           CRC-32 of every byte above this line, 8 lower-case hex digits
//   END
// A journal that is not exactly of this form (a changed character, a line lost or added, a
// name with a folder or of another file, one written by an older program without the check
// value) is damaged: it is reported and nothing is done by it, so that it can never remove or
// replace a file other than the ones it was written for. It holds at most three files, so
// finishing it takes a few steps whatever it holds.

namespace {

InstallStepHook g_stepHook;

constexpr const char* kJournalTitle = "Tarvex airport database install";
constexpr const char* kWriting = "WRITING";
constexpr const char* kComplete = "COMPLETE";
constexpr const char* kUndoing = "UNDOING";
constexpr const char* kCheckPrefix = "CHECK ";
constexpr const char* kEndLine = "END";
// Far longer than any whole journal (about 130 bytes): a longer file is not read to its end.
constexpr std::size_t kMaxJournalBytes = 4096;

// The files a journal may name.
constexpr const char* kDatabaseFileNames[] = {kAirportDataFileName, kRunwayDataFileName,
                                              kInstalledStampFileName};

// CRC-32 (the polynomial of Ethernet and ZIP), bit by bit: a journal is a few lines long.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Hex8(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

// A test's hook stopping the work at a step is reported as this error and never cleaned up.
const std::error_code kStopped = std::make_error_code(std::errc::operation_canceled);

std::error_code Step(const std::string& what) {
  if (g_stepHook && !g_stepHook(what)) return kStopped;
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

// Writes `bytes` into `path` (created or emptied) and flushes the file to disk.
std::error_code WriteFlushed(const std::string& path, std::string_view bytes) {
  if (auto ec = Step("write " + path)) return ec;
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Errno();
  const std::size_t half = bytes.size() / 2;
  std::error_code ec = WriteAllBytes(fd, bytes.substr(0, half));
  if (!ec) ec = Step("finish writing " + path);  // a crash with the file half written
  if (!ec) ec = WriteAllBytes(fd, bytes.substr(half));
  if (!ec && ::fsync(fd) != 0) ec = Errno();
  if (::close(fd) != 0 && !ec) ec = Errno();
  return ec;
}

// Flushes a folder's entries (the renames and removals in it) to disk. A file system that
// cannot flush a folder is left as it is.
std::error_code FlushFolder(const fs::path& folder) {
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES ? std::error_code() : Errno();
  std::error_code ec;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) ec = Errno();
  ::close(fd);
  return ec;
}

std::error_code RenameStep(const std::string& from, const std::string& to) {
  if (auto ec = Step("rename " + from + " to " + to)) return ec;
  if (::rename(from.c_str(), to.c_str()) != 0) return Errno();
  return {};
}

std::error_code RemoveStep(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return {};
  if ((ec = Step("remove " + path))) return ec;
  fs::remove(path, ec);
  return ec;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Reads at most kMaxJournalBytes + 1 bytes of the journal, so that a huge file in its place
// costs nothing. False with the reason when it cannot be read.
bool ReadJournalBytes(const std::string& path, std::string* bytes, std::string* why) {
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = fd >= 0 && errno == 0 ? EISDIR : errno;
    if (fd >= 0) ::close(fd);
    *why = std::strerror(err ? err : EIO);
    return false;
  }
  bytes->assign(kMaxJournalBytes + 1, '\0');
  std::size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes->resize(done);
  return true;
}

struct Journal {
  std::string path;
  fs::path folder;  // where the journal and its files lie
  InstallJournalContent content;
  // The file whose step failed, for the message.
  std::string failedPath;

  std::string PathOf(const InstallJournalEntry& e) const { return (folder / e.name).string(); }

  // Puts the journal in place with `newState`: written beside it, flushed, renamed.
  std::error_code Write(const char* newState) {
    content.state = newState;
    const std::string temp = path + ".tmp";
    if (auto ec = WriteFlushed(temp, FormatInstallJournal(content))) return ec;
    if (auto ec = RenameStep(temp, path)) return ec;
    return FlushFolder(folder);
  }

  // Every file as it was before the replacement (journal WRITING or UNDOING).
  std::error_code RollBack() {
    for (const InstallJournalEntry& e : content.entries) {
      const std::string target = PathOf(e);
      failedPath = target;
      const std::string fresh = target + ".new";
      const std::string old = target + ".old";
      std::error_code ec;
      if (e.hadOld) {
        if (Exists(fresh)) {
          // Not yet put in place; when only moved aside, the old file goes back.
          if (!Exists(target)) ec = RenameStep(old, target);
          if (!ec) ec = RemoveStep(fresh);
        } else if (Exists(old)) {
          ec = RenameStep(old, target);  // the new file was in place: the old one over it
        }
      } else {
        ec = RemoveStep(Exists(fresh) ? fresh : target);
      }
      if (ec) return ec;
    }
    if (auto ec = FlushFolder(folder)) return ec;
    failedPath = path;
    if (auto ec = RemoveStep(path)) return ec;
    return FlushFolder(folder);
  }

  // Every new file in place (journal COMPLETE), the old ones removed, the journal last.
  std::error_code RollForward() {
    for (const InstallJournalEntry& e : content.entries) {
      const std::string target = PathOf(e);
      failedPath = target;
      const std::string fresh = target + ".new";
      if (Exists(fresh))
        if (auto ec = RenameStep(fresh, target)) return ec;
    }
    return Finish();
  }

  std::error_code Finish() {
    if (auto ec = FlushFolder(folder)) return ec;
    for (const InstallJournalEntry& e : content.entries) {
      failedPath = PathOf(e);
      if (auto ec = RemoveStep(failedPath + ".old")) return ec;
    }
    failedPath = path;
    if (auto ec = RemoveStep(path)) return ec;
    return FlushFolder(folder);
  }
};

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// How the journal of `folder` stands.
enum class JournalState { None, Whole, Unreadable, Damaged };

JournalState LoadJournal(const std::string& folder, Journal* journal, std::string* why) {
  journal->folder = fs::path(folder.empty() ? std::string(".") : folder);
  journal->path = FindFileNoCase(journal->folder.string(), kInstallJournalFileName);
  if (!Exists(journal->path)) return JournalState::None;
  std::string text;
  if (!ReadJournalBytes(journal->path, &text, why)) return JournalState::Unreadable;
  if (!ParseInstallJournal(text, &journal->content, why)) return JournalState::Damaged;
  return JournalState::Whole;
}

// What the pilot reads when a journal cannot be acted on.
std::string NotActedOn(const std::string& path, const std::string& how) {
  return "An update of the airport database was cut short, and its record \"" + path + "\" " +
         how +
         ". The update was neither finished nor undone, and no file was changed; the airport "
         "data may be incomplete or mix two editions. Update the airport database again "
         "(Database Update, online or from a CD): the new edition then replaces them and this "
         "record.";
}

}  // namespace

bool IsDatabaseFileName(std::string_view name) {
  const std::string lower = Lower(std::string(name));
  for (const char* allowed : kDatabaseFileNames)
    if (lower == Lower(allowed)) return true;
  return false;
}

std::string FormatInstallJournal(const InstallJournalContent& content) {
  std::string text = std::string(kJournalTitle) + "\n" + content.state + "\n";
  for (const InstallJournalEntry& e : content.entries)
    text += (e.hadOld ? "1 " : "0 ") + e.name + "\n";
  const std::string check = Hex8(Crc32(text));
  return text + kCheckPrefix + check + "\n" + kEndLine + "\n";
}

bool ParseInstallJournal(std::string_view text, InstallJournalContent* content, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (text.size() > kMaxJournalBytes) return fail("it is far too long");
  // Lines ended by LF; the text must end with the end line and its LF.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return fail("it breaks off without its end line");
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Title, state, one to three files, check value, end line.
  if (lines.empty() || lines.back() != kEndLine) return fail("its end line is missing");
  if (lines.size() < 5 || lines.size() > 7) return fail("it holds a wrong number of lines");
  const std::string_view checkLine = lines[lines.size() - 2];
  if (checkLine.substr(0, 6) != kCheckPrefix) return fail("its check value is missing");
  const std::size_t checked = static_cast<std::size_t>(checkLine.data() - text.data());
  if (checkLine.substr(6) != Hex8(Crc32(text.substr(0, checked))))
    return fail("its check value does not match its text");
  if (lines[0] != kJournalTitle) return fail("its title is wrong");
  InstallJournalContent read;
  read.state = std::string(lines[1]);
  if (read.state != kWriting && read.state != kComplete && read.state != kUndoing)
    return fail("its state is unknown");
  for (std::size_t i = 2; i + 2 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' ')
      return fail("a line of it names no file");
    const std::string name(line.substr(2));
    if (!IsDatabaseFileName(name))
      return fail("it names a file that is not one of the airport database files");
    for (const InstallJournalEntry& e : read.entries)
      if (Lower(e.name) == Lower(name)) return fail("it names a file twice");
    read.entries.push_back({name, line[0] == '1'});
  }
  if (content) *content = std::move(read);
  return true;
}

void SetInstallStepHook(InstallStepHook hook) { g_stepHook = std::move(hook); }

bool ReplaceFilesTogether(const std::vector<FileReplacement>& files, FileFailure* failure,
                          std::string* error) {
  auto report = [&](FileFailure f, const std::string& path, const std::error_code& ec) {
    if (failure) *failure = f;
    if (error) *error = "The file \"" + path + "\" could not be written: " + ec.message() + ".";
    return false;
  };
  if (failure) *failure = FileFailure::None;
  if (files.empty()) return true;
  // 0. Only database files of one folder, each once, are replaced: a journal names no other
  // file. A folder in the place of a file is never moved aside.
  Journal journal;
  const fs::path folder = fs::path(AbsolutePath(files.front().path)).parent_path();
  for (const FileReplacement& f : files) {
    const fs::path absolute(AbsolutePath(f.path));
    const std::string name = absolute.filename().string();
    bool twice = false;
    for (const InstallJournalEntry& e : journal.content.entries)
      twice = twice || Lower(e.name) == Lower(name);
    if (f.path.empty() || absolute.parent_path() != folder || !IsDatabaseFileName(name) || twice) {
      if (failure) *failure = FileFailure::Other;
      if (error)
        *error = "The file \"" + f.path +
                 "\" is not one of the airport database files of the program folder, which "
                 "alone an update replaces.";
      return false;
    }
    std::error_code ec;
    if (fs::is_directory(f.path, ec))
      return report(FileFailure::Access, f.path, std::make_error_code(std::errc::is_a_directory));
    journal.content.entries.push_back({name, false});
  }
  // An earlier replacement cut short is finished first. A damaged journal cannot say what it
  // left, but this replacement puts every file of the edition in place and its own journal
  // in the damaged one's place.
  {
    Journal earlier;
    std::string why;
    if (LoadJournal(folder.string(), &earlier, &why) == JournalState::Whole) {
      std::string problem;
      if (!FinishInterruptedInstall(folder.string(), &problem)) {
        if (failure) *failure = FileFailure::Other;
        if (error) *error = problem;
        return false;
      }
    }
    journal.folder = earlier.folder;
    journal.path = earlier.path;
  }
  // 1. No left-over of an earlier replacement is taken for one of this one.
  for (const InstallJournalEntry& e : journal.content.entries) {
    for (const char* suffix : {".new", ".old"}) {
      const std::string path = journal.PathOf(e);
      if (auto ec = RemoveStep(path + suffix)) return report(FailureOf(ec), path, ec);
    }
  }
  for (InstallJournalEntry& e : journal.content.entries) e.hadOld = Exists(journal.PathOf(e));
  // 2. The journal names the files.
  if (auto ec = journal.Write(kWriting)) {
    if (ec != kStopped) {
      std::error_code ignored;
      fs::remove(journal.path + ".tmp", ignored);
      // Only a journal this replacement wrote is removed; one it could not replace stays.
      std::string text;
      std::string why;
      if (ReadJournalBytes(journal.path, &text, &why) &&
          text == FormatInstallJournal(journal.content))
        fs::remove(journal.path, ignored);
    }
    return report(FailureOf(ec), journal.path, ec);
  }
  // A failure before the new files are all in place puts the old ones back.
  auto undo = [&](const std::string& path, const std::error_code& ec) {
    if (ec != kStopped) {
      const std::error_code undone = journal.Write(kUndoing);
      if (!undone) journal.RollBack();
    }
    return report(FailureOf(ec), path, ec);
  };
  // 3. Every new file whole on disk beside its target.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto ec = WriteFlushed(journal.PathOf(journal.content.entries[i]) + ".new", files[i].bytes))
      return undo(files[i].path, ec);
  }
  if (auto ec = FlushFolder(journal.folder)) return undo(files.front().path, ec);
  // 4. From here on the replacement is completed whatever happens.
  if (auto ec = journal.Write(kComplete)) return undo(journal.path, ec);
  // 5. Put in place, the old file kept aside until all are in place.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const InstallJournalEntry& e = journal.content.entries[i];
    const std::string target = journal.PathOf(e);
    std::error_code ec;
    if (e.hadOld) ec = RenameStep(target, target + ".old");
    if (!ec) ec = RenameStep(target + ".new", target);
    if (ec) return undo(files[i].path, ec);
  }
  // 6. The old files and the journal go.
  if (auto ec = journal.Finish()) return report(FailureOf(ec), journal.failedPath, ec);
  return true;
}

bool FinishInterruptedInstall(const std::string& folder, std::string* error) {
  Journal journal;
  std::string why;
  const JournalState state = LoadJournal(folder, &journal, &why);
  const std::string temp = journal.path + ".tmp";
  auto fail = [&](const std::string& path, const std::string& what) {
    if (error)
      *error =
          "The airport database update that was cut short could not be finished: the file \"" +
          path + "\" " + what +
          ". Make sure the program folder can be written, then start the program again.";
    return false;
  };
  switch (state) {
    case JournalState::None:
      // Cut short while its journal was first written: nothing else had changed.
      if (auto ec = RemoveStep(temp)) return fail(temp, "could not be removed: " + ec.message());
      return true;
    case JournalState::Unreadable:
      if (error) *error = NotActedOn(journal.path, "cannot be read (" + why + ")");
      return false;
    case JournalState::Damaged:
      if (error) *error = NotActedOn(journal.path, "is damaged (" + why + ")");
      return false;
    case JournalState::Whole:
      break;
  }
  const std::error_code ec =
      journal.content.state == kComplete ? journal.RollForward() : journal.RollBack();
  if (ec) return fail(journal.failedPath, "could not be put in place: " + ec.message());
  if (auto removed = RemoveStep(temp))
    return fail(temp, "could not be removed: " + removed.message());
  return true;
}

DeploymentSettings DefaultDeploymentSettings() {
  return DeploymentSettings{kDefaultDataCodeOffset, kDefaultUpdateServerHost};
}

namespace {

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

bool ValidHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::vector<DeploymentSettingLine> DeploymentSettingLines(std::string_view text) {
  std::vector<DeploymentSettingLine> lines;
  int lineNo = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const std::size_t eq = line.find('=');
    std::string key = eq == std::string::npos ? line : Trim(line.substr(0, eq));
    std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
    lines.push_back(
        {lineNo, std::move(line), eq != std::string::npos, std::move(key), std::move(value)});
  }
  return lines;
}

bool ParseDeploymentSettings(std::string_view text, DeploymentSettings* settings,
                             std::string* error) {
  bool ok = true;
  for (const auto& [lineNo, line, hasEquals, key, value] : DeploymentSettingLines(text)) {
    // The update's transfer settings read their own lines (edition_check.h).
    if (IsUpdateTransferSetting(key)) continue;
    bool good = false;
    if (key == "DataCodeOffset" && !value.empty() &&
        value.find_first_not_of("0123456789") == std::string::npos && value.size() <= 3) {
      const int offset = std::stoi(value);
      if (offset <= 100) {
        settings->DataCodeOffset = offset;
        good = true;
      }
    } else if (key == "UpdateServerHost" && ValidHost(value)) {
      settings->UpdateServerHost = value;
      good = true;
    }
    if (!good && ok) {
      ok = false;
      if (error)
        *error = "Line " + std::to_string(lineNo) + " (\"" + line +
                 "\") is not a known setting with a valid value";
    }
  }
  return ok;
}

bool ReadDeploymentSettingsFile(const std::string& folder, const DeploymentSettingsParser& parse,
                                std::string* error) {
  const std::string path = FindFileNoCase(folder, kDeploymentSettingsFileName);
  std::error_code ec;
  bool ok = true;
  if (fs::exists(path, ec)) {
    std::string bytes;
    std::string problem;
    if (!ReadBinaryFile(path, &bytes, &problem)) {
      ok = false;
      if (error) *error = problem;
    } else if (!parse(bytes, &problem)) {
      ok = false;
      if (error)
        *error =
            "The settings file \"" + path + "\": " + problem + "; that line keeps its default.";
    }
  }
  return ok;
}

bool LoadDeploymentSettings(const std::string& folder, std::string* error) {
  DeploymentSettings settings = DefaultDeploymentSettings();
  const bool ok = ReadDeploymentSettingsFile(
      folder,
      [&settings](std::string_view text, std::string* problem) {
        return ParseDeploymentSettings(text, &settings, problem);
      },
      error);
  adb.DataCodeOffset = settings.DataCodeOffset;
  adb.UpdateServerHost = settings.UpdateServerHost;
  return ok;
}

}  // namespace tarvex
