// What may stand at a file's name instead of the file a reader expects: a folder, a named pipe,
// a link to a device that never ends (/dev/zero), and a file larger than its reader takes
// (sparse, so that it costs no disk). A named pipe comes with a watch that opens its writing
// end should a reader wait on it, so that a reader that waits fails its test rather than hang
// the run.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>

namespace tarvex::testing {

enum class EntryKind { Folder, NamedPipe, DeviceLink, OverSize };

struct StrangeEntry {
  const char* name;
  EntryKind kind;
  const char* inMessage;  // what the reader's message says of it
};

inline constexpr StrangeEntry kStrangeEntries[] = {
    {"Folder", EntryKind::Folder, "it is a folder"},
    {"NamedPipe", EntryKind::NamedPipe, "it is a named pipe"},
    {"LinkToDevZero", EntryKind::DeviceLink, "it is a device"},
    {"OverSize", EntryKind::OverSize, "is too large to be read"},
};

inline std::ostream& operator<<(std::ostream& out, const StrangeEntry& e) { return out << e.name; }

// Puts the entry at `path`, where nothing stands; an over-size file holds `limit` + 1 bytes.
inline void MakeStrangeEntry(const std::filesystem::path& path, EntryKind kind, std::size_t limit) {
  namespace fs = std::filesystem;
  switch (kind) {
    case EntryKind::Folder:
      fs::create_directory(path);
      break;
    case EntryKind::NamedPipe:
      ::mkfifo(path.c_str(), 0600);
      break;
    case EntryKind::DeviceLink:
      fs::create_symlink("/dev/zero", path);
      break;
    case EntryKind::OverSize:
      std::ofstream(path, std::ios::binary) << "";
      fs::resize_file(path, limit + 1);
      break;
  }
}

// What stands at a name, to compare before and after a write that must leave it alone: its
// kind, with a file's bytes, a link's target or a folder's entries and their bytes.
inline std::string EntrySnapshot(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
  if (fs::is_directory(status)) {
    std::string entries = "folder:";
    for (const auto& e : fs::directory_iterator(path))
      entries += " " + e.path().filename().string() + "=" + bytes(e.path());
    return entries;
  }
  if (fs::is_fifo(status)) return "named pipe";
  if (fs::is_regular_file(status)) return "file: " + bytes(path);
  return fs::exists(status) ? "something else" : "nothing";
}

// Watches a named pipe while it lives: should a reader open the pipe and wait for a writer,
// the watch opens the writing end and closes it again, which ends the reader's wait with an
// empty read, and notes that a reader waited.
class PipeWatch {
 public:
  explicit PipeWatch(std::filesystem::path pipe)
      : pipe_(std::move(pipe)), thread_([this] { Run(); }) {}
  ~PipeWatch() { Stop(); }
  PipeWatch(const PipeWatch&) = delete;
  PipeWatch& operator=(const PipeWatch&) = delete;

  bool ReaderWaited() {
    Stop();
    return waited_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!cv_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
      // A writer's open that does not wait succeeds only while a reader holds the pipe open.
      const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        waited_ = true;
        ::close(fd);
      }
    }
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  std::filesystem::path pipe_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stop_ = false;
  bool waited_ = false;
  std::thread thread_;
};

}  // namespace tarvex::testing
