// Fuzz harness of the install journal (clang: libFuzzer; other compilers: its seeds once): any
// bytes as the journal of a program folder that holds the database files, their ".new" and ".old"
// copies left by an install cut short, the settings file, a file of the pilot's beside the
// folder and a link to it in the journal's temporary place. The first byte chooses whether the
// check value is made right for the rest, so that the names and states behind it are reached too,
// and whether the journal stands in its place or a link to it (a file of the pilot's beside the
// folder) does. What must hold:
//   - a journal that reads as whole names one to three different database files, no folder,
//     and is exactly the text the writer makes of what it read;
//   - a journal that does not read as whole changes nothing at all at the start, nor does a link
//     in its place, whatever it leads to: it is never followed, and is named as the link it is;
//   - whatever the journal, the start touches no file but the database files, their copies
//     and the journal itself.
#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "airport_db/data_files.h"

namespace {

namespace fs = std::filesystem;

// Kept for the whole run (never destroyed, so that the clean-up at exit can still use it).
const fs::path& Root() {
  static const fs::path* root = [] {
    auto* r =
        new fs::path(fs::temp_directory_path() /
                     ("tarvex_journal_fuzz_" + std::to_string(static_cast<long>(::getpid()))));
    fs::remove_all(*r);
    fs::create_directories(*r / "program");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Root(), ec);
    });
    return r;
  }();
  return *root;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The folder as an install cut short leaves it, the same before every input.
void Arrange() {
  const fs::path program = Root() / "program";
  fs::remove_all(program);
  fs::create_directories(program);
  for (const char* name : {"Rzqkp1.hlp", "Rzqkp2.hlp", "DBdatumc.txt"}) {
    Write(program / name, std::string("current ") + name);
    Write(program / (std::string(name) + ".new"), std::string("new ") + name);
    Write(program / (std::string(name) + ".old"), std::string("old ") + name);
  }
  Write(program / "All82p.ini", "settings");
  Write(Root() / "victim.txt", "the pilot's file");
  fs::remove(Root() / "journal.txt");
  // A link in the journal's temporary place, to the pilot's file: never written through.
  fs::create_symlink(Root() / "victim.txt",
                     program / (std::string(tarvex::kInstallJournalFileName) + ".tmp"));
}

// Every file under the root and its bytes.
std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(Root())) {
    // Named by the path, not by where a link leads.
    const std::string name = e.path().lexically_relative(Root()).string();
    files[name] = e.is_symlink() ? "(link)" : e.is_regular_file() ? Read(e.path()) : "(folder)";
  }
  return files;
}

// A file the start may change: a database file, its copies, the journal and its temporary.
bool MayChange(const std::string& relative) {
  const std::string prefix = "program/";
  if (relative.rfind(prefix, 0) != 0) return false;
  std::string name = relative.substr(prefix.size());
  if (name.find('/') != std::string::npos) return false;
  for (const char* suffix : {".new", ".old", ".tmp"})
    if (name.size() > 4 && name.compare(name.size() - 4, 4, suffix) == 0)
      name.resize(name.size() - 4);
  return tarvex::IsDatabaseFileName(name) || name == tarvex::kInstallJournalFileName;
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Puts the right check value into the last "CHECK " line, when there is one.
void MendCheckValue(std::string& text) {
  const std::size_t at = text.rfind("\nCHECK ");
  if (at == std::string::npos || text.size() < at + 15) return;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x",
                static_cast<unsigned>(Crc32(std::string_view(text).substr(0, at + 1))));
  text.replace(at + 7, 8, hex);
}

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s\n--- journal ---\n%s\n---\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvex;
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) MendCheckValue(text);

  InstallJournalContent content;
  std::string why;
  const bool whole = ParseInstallJournal(text, &content, &why);
  if (whole) {
    if (content.entries.empty() || content.entries.size() > 3) Fail("entry count", text);
    for (std::size_t i = 0; i < content.entries.size(); ++i) {
      const std::string& name = content.entries[i].name;
      if (!IsDatabaseFileName(name) || name.find_first_of("/\\") != std::string::npos)
        Fail("a name that is not a database file", text);
      for (std::size_t j = 0; j < i; ++j)
        if (strcasecmp(name.c_str(), content.entries[j].name.c_str()) == 0)
          Fail("a name twice", text);
    }
    if (FormatInstallJournal(content) != text) Fail("not the writer's text", text);
  } else if (why.empty()) {
    Fail("refused without a reason", text);
  }

  Arrange();
  const fs::path program = Root() / "program";
  const bool link = (data[0] & 2) != 0;
  if (link) {
    Write(Root() / "journal.txt", text);
    fs::create_symlink(Root() / "journal.txt", program / kInstallJournalFileName);
  } else {
    Write(program / kInstallJournalFileName, text);
  }
  const auto before = Snapshot();
  std::string error;
  const bool finished = FinishInterruptedInstall(program.string(), &error);
  const auto after = Snapshot();
  if (!whole || link) {
    if (finished || error.empty()) Fail("a journal that is not whole was acted on", text);
    if (after != before) Fail("a journal that is not whole changed a file", text);
  }
  if (link && error.find("cannot be read (it is a link to \"" + (Root() / "journal.txt").string() +
                         "\")") == std::string::npos)
    Fail("a link in the journal's place not named as the link it is", text);
  for (const auto& [name, bytes] : before) {
    if (MayChange(name)) continue;
    const auto found = after.find(name);
    if (found == after.end() || found->second != bytes)
      Fail("a file outside the database changed", text);
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) Fail("a file appeared", text);
  return 0;
}
