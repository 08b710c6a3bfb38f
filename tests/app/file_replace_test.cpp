// The steps of a replacing write, watched and failed one at a time: this test program puts its
// own fsync and rename in front of the C library's, so that it can note the order in which a
// write calls them and make any one of them fail as a dying disk would, and its own open, so
// that a folder can refuse new files as a read-only one does (also to the superuser).
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/text_file.h"
#include "support/failing_writes.h"
#include "support/strange_entries.h"
#include "support/temp_folder.h"

namespace {

enum class Step { FileFlush, Rename, FolderFlush };

struct Watch {
  bool on = false;
  std::vector<Step> steps;
  std::string renamedFrom;
  std::string renamedTo;
  bool failing[3] = {false, false, false};
  std::string readOnlyFolder;  // new files are refused there
} g_watch;

bool Failing(Step s) { return g_watch.failing[static_cast<int>(s)]; }

}  // namespace

extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
  if (g_watch.on) {
    struct stat st {};
    const Step step =
        ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? Step::FolderFlush : Step::FileFlush;
    g_watch.steps.push_back(step);
    if (Failing(step)) {
      errno = EIO;
      return -1;
    }
  }
  return real(fd);
}

extern "C" int open(const char* path, int flags, ...) {
  using Real = int (*)(const char*, int, ...);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "open"));
  int mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, int);
    va_end(args);
  }
  if (g_watch.on && (flags & O_CREAT) != 0 && !g_watch.readOnlyFolder.empty() &&
      std::filesystem::path(path).parent_path() == g_watch.readOnlyFolder) {
    errno = EACCES;
    return -1;
  }
  return real(path, flags, mode);
}

extern "C" int rename(const char* from, const char* to) {
  using Real = int (*)(const char*, const char*);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
  if (g_watch.on) {
    g_watch.steps.push_back(Step::Rename);
    g_watch.renamedFrom = from;
    g_watch.renamedTo = to;
    if (Failing(Step::Rename)) {
      errno = EIO;
      return -1;
    }
  }
  return real(from, to);
}

namespace tarvex {
namespace {

namespace fs = std::filesystem;

class ReplacingWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test of a table is named "Test/Case": one folder, not a folder in a folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = tarvex::testing::TestFolder("tarvex_replace_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "home.a3c").string();
    std::ofstream(path_, std::ios::binary) << "\"old\"\r\n";
    g_watch = Watch{};
    g_watch.on = true;
  }
  void TearDown() override {
    g_watch = Watch{};
    fs::remove_all(folder_);
  }
  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(ReplacingWrite, FlushesTheNewFileBeforeTheRenameAndTheFolderAfterIt) {
  std::string error;
  ASSERT_TRUE(WriteTextFileReplacing(path_, "\"new\"\r\n", &error)) << error;
  EXPECT_EQ(g_watch.steps, (std::vector<Step>{Step::FileFlush, Step::Rename, Step::FolderFlush}));
  EXPECT_EQ(Bytes(), "\"new\"\r\n");
  // The temporary file lay in the same folder, under a name of its own, fresh on every write.
  const fs::path first = g_watch.renamedFrom;
  EXPECT_EQ(first.parent_path(), folder_);
  EXPECT_EQ(g_watch.renamedTo, path_);
  EXPECT_EQ(first.filename().string().rfind("home.a3c.", 0), 0u) << first;
  EXPECT_EQ(first.extension(), ".tmp");
  ASSERT_TRUE(WriteTextFileReplacing(path_, "\"newer\"\r\n", &error)) << error;
  EXPECT_NE(fs::path(g_watch.renamedFrom), first);
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{"home.a3c"});
}

struct FailingStep {
  const char* name;
  Step step;
  bool newFileInPlace;  // the failure comes after the rename
  const char* inMessage;
  friend void PrintTo(const FailingStep& c, std::ostream* os) { *os << c.name; }
};

class AFailingStep : public ReplacingWrite, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(AFailingStep, IsReportedAndLeavesOneWholeFileAndNoTemporaryFile) {
  g_watch.failing[static_cast<int>(GetParam().step)] = true;
  std::string error;
  EXPECT_FALSE(WriteTextFileReplacing(path_, "\"new\"\r\n", &error));
  EXPECT_NE(error.find(path_), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().inMessage), std::string::npos) << error;
  EXPECT_EQ(Bytes(), GetParam().newFileInPlace ? "\"new\"\r\n" : "\"old\"\r\n");
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{"home.a3c"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AFailingStep,
    ::testing::Values(FailingStep{"FileFlush", Step::FileFlush, false, "could not be written"},
                      FailingStep{"Rename", Step::Rename, false, "could not be written"},
                      FailingStep{"FolderFlush", Step::FolderFlush, true,
                                  "its folder could not be flushed to disk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplacingWrite, AFullDiskStopsTheWriteBeforeTheRename) {
  std::string error;
  {
    tarvex::testing::FailingFileWrites diskFull(3);
    EXPECT_FALSE(WriteTextFileReplacing(path_, "\"new and longer\"\r\n", &error));
  }
  EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
  EXPECT_EQ(g_watch.steps, std::vector<Step>{});
  EXPECT_EQ(Bytes(), "\"old\"\r\n");
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{"home.a3c"});
}

TEST_F(ReplacingWrite, AVeryLongNameStillGetsATemporaryFileOfItsOwn) {
  path_ = (folder_ / (std::string(250, 'n') + ".a3c")).string();
  std::string error;
  ASSERT_TRUE(WriteTextFileReplacing(path_, "x", &error)) << error;
  EXPECT_EQ(Bytes(), "x");
  EXPECT_EQ(fs::path(g_watch.renamedFrom).parent_path(), folder_);
}

// A save through a link writes the file the link leads to, as editors do: the new file is made
// beside that file and takes its place, and the link stays as it was, also at the start of a
// chain of links or written relative to its folder.
TEST_F(ReplacingWrite, ThroughALinkWritesTheFileItLeadsTo) {
  const fs::path elsewhere = folder_ / "elsewhere";
  const fs::path file = elsewhere / "real.a3c";
  struct Case {
    const char* name;
    std::vector<std::pair<fs::path, fs::path>> links;  // link, target as written in it
  };
  const Case cases[] = {
      {"Absolute", {{path_, file}}},
      {"Relative", {{path_, "elsewhere/real.a3c"}}},
      {"Chain",
       {{path_, "middle.a3c"}, {folder_ / "middle.a3c", "elsewhere/../elsewhere/real.a3c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(elsewhere);
    std::ofstream(file, std::ios::binary) << "\"old\"\r\n";
    for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
    g_watch.steps.clear();
    std::string error;
    ASSERT_TRUE(WriteTextFileReplacing(path_, "\"new\"\r\n", &error)) << error;
    EXPECT_EQ(Bytes(), "\"new\"\r\n");
    for (const auto& [link, target] : c.links) {
      ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
      EXPECT_EQ(fs::read_symlink(link), target);
    }
    EXPECT_EQ(g_watch.steps, (std::vector<Step>{Step::FileFlush, Step::Rename, Step::FolderFlush}));
    EXPECT_EQ(fs::path(g_watch.renamedFrom).parent_path(), elsewhere);
    EXPECT_EQ(g_watch.renamedTo, file);
    EXPECT_EQ(tarvex::testing::FolderEntries(elsewhere), std::vector<std::string>{"real.a3c"});
  }
}

// What is no file to replace is refused before anything is written, and nothing changes: a
// folder, a named pipe, a link that leads nowhere or into a loop of links, a link to a folder,
// and a link into a folder that takes no new file (the new file could not be made beside the
// one the link leads to). The message names the file, and the link's file where there is one.
TEST_F(ReplacingWrite, WhatIsNoFileToReplaceIsRefusedAndChangesNothing) {
  const fs::path elsewhere = folder_ / "elsewhere";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string message;
  };
  const std::string named = "The file \"" + path_ + "\"";
  const std::string toElsewhere =
      named + " (a link to \"" + (elsewhere / "real.a3c").string() + "\")";
  const Case cases[] = {
      {"Folder", [&] { fs::create_directory(path_); },
       named + " could not be written: it is a folder."},
      {"NamedPipe", [&] { ::mkfifo(path_.c_str(), 0600); },
       named + " could not be written: it is a named pipe, not a file."},
      {"DanglingLink", [&] { fs::create_symlink(elsewhere / "gone.a3c", path_); },
       named + " could not be written: it is a link to \"" + (elsewhere / "gone.a3c").string() +
           "\", which does not exist."},
      {"LinkLoop", [&] { fs::create_symlink("home.a3c", path_); },
       named + " could not be written: it is a link to \"home.a3c\" in a loop of links that "
               "leads to no file."},
      {"LinkToAFolder",
       [&] {
         fs::create_directory(elsewhere / "real.a3c");
         fs::create_symlink(elsewhere / "real.a3c", path_);
       },
       toElsewhere + " could not be written: it is a folder."},
      {"LinkIntoAReadOnlyFolder",
       [&] {
         std::ofstream(elsewhere / "real.a3c", std::ios::binary) << "\"old\"\r\n";
         fs::create_symlink(elsewhere / "real.a3c", path_);
         g_watch.readOnlyFolder = elsewhere.string();
       },
       toElsewhere + " could not be written: Permission denied."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(elsewhere);
    c.make();
    const std::string before = tarvex::testing::EntrySnapshot(path_);
    const std::string beforeElsewhere = tarvex::testing::EntrySnapshot(elsewhere / "real.a3c");
    g_watch.steps.clear();
    std::string error;
    EXPECT_FALSE(WriteTextFileReplacing(path_, "\"new\"\r\n", &error));
    g_watch.readOnlyFolder.clear();
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(tarvex::testing::EntrySnapshot(path_), before);
    EXPECT_EQ(tarvex::testing::EntrySnapshot(elsewhere / "real.a3c"), beforeElsewhere);
    EXPECT_LE(tarvex::testing::FolderEntries(elsewhere).size(), 1u);  // no temporary file
    EXPECT_EQ(g_watch.steps, std::vector<Step>{});
  }
}

}  // namespace
}  // namespace tarvex
