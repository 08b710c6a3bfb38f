#include "app/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  const std::string bytes = Utf8ToWindows1252(utf8Text);
  const fs::path target(path);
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
    if (error)
      *error = "The file \"" + path + "\" could not be written: " + std::strerror(errno) + ".";
    return false;
  }
  auto fail = [&](int problem) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    if (error)
      *error = "The file \"" + path + "\" could not be written: " + std::strerror(problem) + ".";
    return false;
  };
  // The new file is whole on the disk before it takes the old one's place.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  int problem = 0;
  if (!FlushFolder(target.parent_path(), &problem)) {
    if (error)
      *error = "The file \"" + path +
               "\" was written, but its folder could not be flushed to disk (" +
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

bool ReadTextFile(const std::string& path, std::string* utf8Text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) {
      std::error_code ec;
      *error = std::filesystem::exists(path, ec) ? "The file \"" + path + "\" could not be opened."
                                                 : "The file \"" + path + "\" is missing.";
    }
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "The file \"" + path + "\" could not be read.";
    return false;
  }
  *utf8Text = Windows1252ToUtf8(bytes);
  return true;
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

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace tarvex
