#include "app/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace tarvex {

namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F (0 where the code page has no character).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at text[i]; a malformed byte is taken as Windows-1252 itself, so
// that text that is not UTF-8 passes through unchanged.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  auto cont = [&](std::size_t k) {
    return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
  };
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]) & 0x3F; };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && cont(1)) {
    const char32_t cp = ((b0 & 0x1F) << 6) | byte(1);
    i += 2;
    return cp;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    const char32_t cp = ((b0 & 0x0F) << 12) | (byte(1) << 6) | byte(2);
    i += 3;
    return cp;
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    const char32_t cp = ((b0 & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
    i += 4;
    return cp;
  }
  ++i;
  if (b0 >= 0x80 && b0 < 0xA0 && kHighControls[b0 - 0x80] != 0) return kHighControls[b0 - 0x80];
  return b0;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    // The five bytes the code page leaves without a character (0x81, 0x8D, 0x8F, 0x90 and
    // 0x9D) read as U+0081 and the like, and are written back as the same byte.
    const bool undefinedByte = cp >= 0x80 && cp < 0xA0 && kHighControls[cp - 0x80] == 0;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || undefinedByte) {
      out += static_cast<char>(cp);
      continue;
    }
    char mapped = '?';
    for (int k = 0; k < 32; ++k) {
      if (kHighControls[k] == cp) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      const char32_t cp = kHighControls[b - 0x80];
      AppendUtf8(out, cp != 0 ? cp : b);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

namespace {

// A name for the temporary file of a write, in the folder of `path`: the file's own name, a
// random part and ".tmp". Long names are cut so that the temporary name stays within what a
// folder entry may hold.
std::string TemporaryName(const std::filesystem::path& path) {
  static std::mt19937_64 random{[] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
           static_cast<std::uint64_t>(::getpid());
  }()};
  std::string base = path.filename().string();
  if (base.size() > 200) base.resize(200);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
  return (path.parent_path() / (base + suffix)).string();
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder entry of a rename to disk. A file system that cannot flush a folder
// (EINVAL, ENOTSUP), or a folder that may be written but not read, is left as it is.
bool FlushFolder(const std::filesystem::path& folder, int* problem) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *problem = errno;
    return errno == EACCES || errno == EPERM;
  }
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
  if (!ok) *problem = errno;
  ::close(fd);
  return ok;
}

}  // namespace

bool WriteTextFileReplacing(const std::string& path, std::string_view utf8Text,
                            std::string* error) {
  namespace fs = std::filesystem;
  // The file the new one replaces: the one at the name, or the one a link there leads to.
  const FileEntry entry = LookAtEntry(path, Links::Followed);
  const bool throughLink = !entry.link.empty();
  std::string file = path;
  std::string named = "The file \"" + path + "\"";
  if (throughLink && !entry.reached.empty())
    named += " (a link to \"" + TextForMessage(entry.reached, kQuotedPathLength) + "\")";
  if (entry.kind == FileEntry::Kind::File && throughLink) {
    file = entry.reached;
  } else if (throughLink ||
             (entry.kind != FileEntry::Kind::File && entry.kind != FileEntry::Kind::Nothing &&
              entry.kind != FileEntry::Kind::Unseen)) {
    // Nothing to replace there, and nothing of it is changed; a name that cannot be looked at
    // meets the same refusal at the write, which says it.
    if (error) *error = named + " could not be written: " + EntryReason(entry) + ".";
    return false;
  }
  const std::string bytes = Utf8ToWindows1252(utf8Text);
  const fs::path target(file);
  // The temporary file is created afresh under a name no file of the folder has, so that no
  // file of the pilot's is ever overwritten or removed by it.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (error) *error = named + " could not be written: " + std::strerror(errno) + ".";
    return false;
  }
  auto fail = [&](int problem) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    if (error) *error = named + " could not be written: " + std::strerror(problem) + ".";
    return false;
  };
  // The new file is whole on the disk before it takes the old one's place.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail(errno);
  int problem = 0;
  if (!FlushFolder(target.parent_path(), &problem)) {
    if (error)
      *error = named + " was written, but its folder could not be flushed to disk (" +
               std::strerror(problem) + "): the new file may be lost if the computer stops now.";
    return false;
  }
  return true;
}

int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
  namespace fs = std::filesystem;
  auto lower = [](std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  };
  // "<name>.<16 hex digits>.tmp": the name, then 22 characters.
  auto isTemporaryOf = [&](const std::string& file, const std::string& name) {
    constexpr std::size_t kTail = 1 + 16 + 4;
    if (file.size() != name.size() + kTail || lower(file.substr(0, name.size())) != lower(name))
      return false;
    const std::string tail = file.substr(name.size());
    if (tail[0] != '.' || tail.substr(17) != ".tmp") return false;
    return tail.find_first_not_of("0123456789abcdef", 1) == 17;
  };
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    bool ours = false;
    for (const std::string& name : names) ours = ours || isTemporaryOf(file, name);
    std::error_code statError;
    if (!ours || !fs::is_regular_file(it->symlink_status(statError)) || statError) continue;
    const auto changed = fs::last_write_time(it->path(), statError);
    if (statError || now - changed < std::chrono::minutes(1)) continue;
    stale.push_back(it->path());
  }
  for (const fs::path& path : stale) {
    std::error_code removeError;
    if (fs::remove(path, removeError)) ++removed;
  }
  return removed;
}

namespace {

std::string SizeText(std::size_t bytes) {
  if (bytes >= kMB) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= 1024) return std::to_string(bytes / 1024) + " KB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string CannotBeRead(const std::string& path, const std::string& why) {
  return "The file \"" + path + "\" cannot be read: " + why + ".";
}

FileEntry::Kind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileEntry::Kind::File;
  if (S_ISDIR(mode)) return FileEntry::Kind::Folder;
  if (S_ISFIFO(mode)) return FileEntry::Kind::NamedPipe;
  if (S_ISSOCK(mode)) return FileEntry::Kind::Socket;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileEntry::Kind::Device;
  if (S_ISLNK(mode)) return FileEntry::Kind::Link;
  return FileEntry::Kind::OtherKind;
}

// What stands at a file's name when it is not a regular file.
std::string NotAFileMessage(const std::string& path, mode_t mode) {
  FileEntry entry;
  entry.kind = KindOfMode(mode);
  return CannotBeRead(path, EntryReason(entry));
}

// The words of the reasons that change with the tense. They stand only at a reason's start or
// end, around any quoted target, so that no text of a target (which may hold any words) is
// taken for them; the words between targets do not change with the tense.
struct TenseWords {
  enum Place { Start, End } place;
  const char* now;
  const char* then;
};
constexpr TenseWords kTenseWords[] = {
    {TenseWords::Start, "it is too large to be read: it holds more than ",
     "it was too large to be read: it held more than "},
    {TenseWords::Start, "it is ", "it was "},
    {TenseWords::End, ", which does not exist", ", which did not exist"},
    {TenseWords::End, " in a loop of links that leads to no file",
     " in a loop of links that led to no file"},
};

std::string Word(const char* now, Tense tense) {
  for (const TenseWords& w : kTenseWords)
    if (std::string_view(w.now) == now) return tense == Tense::Now ? w.now : w.then;
  return now;
}

// A reason in the words of Tense::Now told as what was found earlier: the first words that
// match at its start, and at its end, change.
std::string ToThen(std::string reason) {
  bool start = false;
  bool end = false;
  for (const TenseWords& w : kTenseWords) {
    const std::string_view now = w.now;
    if (w.place == TenseWords::Start && !start && reason.starts_with(now)) {
      reason.replace(0, now.size(), w.then);
      start = true;
    } else if (w.place == TenseWords::End && !end && reason.ends_with(now)) {
      reason.replace(reason.size() - now.size(), now.size(), w.then);
      end = true;
    }
  }
  return reason;
}

}  // namespace

FileEntry LookAtEntry(const std::string& path, Links links) {
  namespace fs = std::filesystem;
  constexpr int kMostLinks = 40;  // as many as the system follows
  FileEntry entry;
  std::string at = path;
  std::string lastTarget;
  for (int hop = 0;; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      const int err = errno;
      const bool nothing = err == ENOENT || err == ENOTDIR;
      if (hop > 0 && nothing) {
        entry.kind = FileEntry::Kind::DanglingLink;
        if (hop > 1) entry.missing = lastTarget;
      } else if (hop > 0 && err == ELOOP) {
        entry.kind = FileEntry::Kind::LinkLoop;
      } else if (nothing) {
        entry.kind = FileEntry::Kind::Nothing;
      } else {
        entry.kind = FileEntry::Kind::Unseen;
        entry.error = err;
      }
      return entry;
    }
    if (!S_ISLNK(st.st_mode)) {
      entry.kind = KindOfMode(st.st_mode);
      entry.reached = at;
      // Reached through links: named by its own path, with no link or ".." on the way.
      std::error_code error;
      if (hop > 0)
        if (fs::path canonical = fs::canonical(at, error); !error) entry.reached = canonical;
      return entry;
    }
    std::error_code error;
    const fs::path target = fs::read_symlink(at, error);
    if (error) {
      entry.kind = FileEntry::Kind::Unseen;
      entry.error = error.value();
      return entry;
    }
    if (hop == 0) {
      entry.link = target.string();
      if (links == Links::NotFollowed) {
        entry.kind = FileEntry::Kind::Link;
        return entry;
      }
    }
    if (hop == kMostLinks) {
      entry.kind = FileEntry::Kind::LinkLoop;
      return entry;
    }
    lastTarget = target.string();
    at = target.is_absolute() ? target.string() : (fs::path(at).parent_path() / target).string();
  }
}

std::string EntryReason(const FileEntry& entry, Tense tense) {
  using Kind = FileEntry::Kind;
  const std::string is = Word("it is ", tense);
  const std::string linkTo =
      is + "a link to \"" + TextForMessage(entry.link, kQuotedPathLength) + "\"";
  switch (entry.kind) {
    case Kind::Nothing:
      return is + "missing";
    case Kind::File:
      return {};
    case Kind::Folder:
      return is + "a folder";
    case Kind::NamedPipe:
      return is + "a named pipe, not a file";
    case Kind::Socket:
      return is + "a socket, not a file";
    case Kind::Device:
      return is + "a device, not a file";
    case Kind::OtherKind:
      return is + "not a file";
    case Kind::Link:
      return linkTo;
    case Kind::DanglingLink: {
      std::string reason = linkTo;
      if (!entry.missing.empty())
        reason += " and on to \"" + TextForMessage(entry.missing, kQuotedPathLength) + "\"";
      return reason + Word(", which does not exist", tense);
    }
    case Kind::LinkLoop:
      return linkTo + Word(" in a loop of links that leads to no file", tense);
    case Kind::Unseen:
      // A link whose target could not be looked at names the link; else the system's reason.
      if (!entry.link.empty())
        return linkTo + ", which could not be followed: " + std::strerror(entry.error);
      return std::strerror(entry.error);
  }
  return {};
}

std::string FileTooLargeMessage(const std::string& path, std::size_t limit) {
  return "The file \"" + path + "\" is too large to be read: it holds more than " +
         SizeText(limit) + ".";
}

std::string ReadProblem(const std::string& path, std::string_view message, Tense tense) {
  if (message.ends_with('.')) message.remove_suffix(1);
  const std::string named = "The file \"" + path + "\" ";
  if (!message.starts_with(named)) return std::string(message);
  message.remove_prefix(named.size());
  constexpr std::string_view kCannotBeRead = "cannot be read: ";
  std::string problem = message.starts_with(kCannotBeRead)
                            ? std::string(message.substr(kCannotBeRead.size()))
                            : "it " + std::string(message);
  return tense == Tense::Then ? ToThen(std::move(problem)) : problem;
}

int OpenFileForReading(const std::string& path, std::size_t limit, std::size_t* size,
                       std::string* error, ReadFailure* failure) {
  auto fail = [&](ReadFailure kind, const std::string& message) {
    if (error) *error = message;
    if (failure) *failure = kind;
    return -1;
  };
  auto openFailed = [&](int err) {
    const bool missing = err == ENOENT || err == ENOTDIR;
    return fail(missing ? ReadFailure::Missing : ReadFailure::CannotOpen,
                CannotBeRead(path, std::strerror(err)));
  };
  if (failure) *failure = ReadFailure::None;
  // What stands at the name is looked at first, so that a device is not even opened.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    // A link that leads nowhere or into a loop of links stands at the name: it is named as
    // the link it is, not as a missing file.
    if (err == ENOENT || err == ENOTDIR || err == ELOOP) {
      const FileEntry entry = LookAtEntry(path, Links::Followed);
      if (entry.kind == FileEntry::Kind::DanglingLink || entry.kind == FileEntry::Kind::LinkLoop)
        return fail(ReadFailure::BrokenLink, CannotBeRead(path, EntryReason(entry)));
    }
    return openFailed(err);
  }
  if (!S_ISREG(st.st_mode)) return fail(ReadFailure::NotAFile, NotAFileMessage(path, st.st_mode));
  auto tooLarge = [&] { return static_cast<std::uintmax_t>(st.st_size) > limit; };
  if (tooLarge()) return fail(ReadFailure::TooLarge, FileTooLargeMessage(path, limit));
  // Opened without waiting, should a named pipe take the name meanwhile, and what was opened
  // is looked at again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return openFailed(errno);
  auto closing = [&](int result) {
    ::close(fd);
    return result;
  };
  if (::fstat(fd, &st) != 0) return closing(openFailed(errno));
  if (!S_ISREG(st.st_mode))
    return closing(fail(ReadFailure::NotAFile, NotAFileMessage(path, st.st_mode)));
  if (tooLarge()) return closing(fail(ReadFailure::TooLarge, FileTooLargeMessage(path, limit)));
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  *size = static_cast<std::size_t>(st.st_size);
  return fd;
}

bool ReadBinaryFile(const std::string& path, std::size_t limit, std::string* bytes,
                    std::string* error, ReadFailure* failure) {
  bytes->clear();
  std::size_t size = 0;
  const int fd = OpenFileForReading(path, limit, &size, error, failure);
  if (fd < 0) return false;
  auto fail = [&](ReadFailure kind, const std::string& message) {
    ::close(fd);
    bytes->clear();
    bytes->shrink_to_fit();
    if (error) *error = message;
    if (failure) *failure = kind;
    return false;
  };
  auto readError = [&] {
    const int err = errno;
    return fail(ReadFailure::ReadError, "The file \"" + path + "\" could not be read to its end: " +
                                            std::strerror(err) + ".");
  };
  // One read into a buffer of the size the file has, so that the file costs its size once.
  bytes->resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes->data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return readError();
    if (n == 0) break;  // the file has become shorter
    done += static_cast<std::size_t>(n);
  }
  bytes->resize(done);
  // Whatever the file has gained since its size was taken, up to its limit.
  char more[4096];
  for (;;) {
    const ssize_t n = ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return readError();
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > limit - bytes->size())
      return fail(ReadFailure::TooLarge, FileTooLargeMessage(path, limit));
    bytes->append(more, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool ReadTextFile(const std::string& path, std::size_t limit, std::string* utf8Text,
                  std::string* error) {
  std::string bytes;
  ReadFailure failure = ReadFailure::None;
  if (!ReadBinaryFile(path, limit, &bytes, error, &failure)) {
    if (failure == ReadFailure::Missing && error) *error = "The file \"" + path + "\" is missing.";
    return false;
  }
  *utf8Text = Windows1252ToUtf8(bytes);
  return true;
}

bool NextLine(std::string_view text, std::size_t* position, std::string_view* line) {
  const std::size_t start = *position;
  if (start >= text.size()) return false;
  const std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) {
    *line = text.substr(start);
    *position = text.size();
    return true;
  }
  std::size_t stop = end;
  if (stop > start && text[stop - 1] == '\r') --stop;
  *line = text.substr(start, stop - start);
  *position = end + 1;
  return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t position = 0;
  std::string_view line;
  while (NextLine(text, &position, &line)) lines.emplace_back(line);
  return lines;
}

std::size_t LineCount(std::string_view text) {
  std::size_t count = 0;
  std::size_t position = 0;
  std::string_view line;
  while (NextLine(text, &position, &line)) ++count;
  return count;
}

namespace {

// The UTF-8 character at text[i]: its length, and whether a message may show it. A byte that
// does not begin a whole, shortest sequence of a code point other than a surrogate is one byte
// not shown; a control character is not shown either.
std::size_t CharacterAt(std::string_view text, std::size_t i, bool* shown) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  *shown = false;
  if (b0 < 0x80) {
    *shown = b0 >= 0x20 && b0 < 0x7F;
    return 1;
  }
  const std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (length == 0 || b0 > 0xF4 || i + length > text.size()) return 1;
  char32_t cp = b0 & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  *shown = cp >= 0xA0;  // not one of the C1 controls
  return length;
}

}  // namespace

std::string TextForMessage(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < maxChars; ++count) {
    bool shown = false;
    const std::size_t length = CharacterAt(text, i, &shown);
    if (shown) {
      out.append(text.substr(i, length));
    } else {
      out += '?';
    }
    i += length;
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace tarvex
