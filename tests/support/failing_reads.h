// Fault injection for the program's file reads: while a FailingReads lives, a read of a file
// whose path holds its `part` fails with EIO, as on a dying disk, once `bytes` bytes of such
// files have been read. This header puts its own read() in front of the C library's: include it
// in one file of a test program only, and link the program with the dynamic linker's library
// (CMAKE_DL_LIBS).
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

namespace tarvex::testing {

struct ReadFaults {
  bool on = false;
  std::string part;
  std::size_t bytes = 0;   // read before the reads fail
  std::size_t passed = 0;  // read so far
  int failed = 0;          // reads failed so far
};

inline ReadFaults& CurrentReadFaults() {
  static ReadFaults faults;
  return faults;
}

class FailingReads {
 public:
  explicit FailingReads(std::string part, std::size_t bytes = 0) {
    CurrentReadFaults() = ReadFaults{true, std::move(part), bytes, 0, 0};
  }
  ~FailingReads() { CurrentReadFaults() = ReadFaults{}; }
  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;

  int failed() const { return CurrentReadFaults().failed; }
};

// The path of an open file descriptor, as the process's descriptor table names it.
inline std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t n = ::readlink(link, target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace tarvex::testing

extern "C" ssize_t read(int fd, void* buffer, std::size_t count) {
  using Real = ssize_t (*)(int, void*, std::size_t);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "read"));
  tarvex::testing::ReadFaults& faults = tarvex::testing::CurrentReadFaults();
  if (!faults.on || tarvex::testing::PathOfDescriptor(fd).find(faults.part) == std::string::npos)
    return real(fd, buffer, count);
  if (faults.passed >= faults.bytes) {
    ++faults.failed;
    errno = EIO;
    return -1;
  }
  const ssize_t n = real(fd, buffer, std::min(count, faults.bytes - faults.passed));
  if (n > 0) faults.passed += static_cast<std::size_t>(n);
  return n;
}
