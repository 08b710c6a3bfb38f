#include "airport_db/install_journal.h"

#include <cstdint>

#include "airport_db/data_files.h"
#include "app/text_file.h"

namespace tarvex {

namespace {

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

constexpr const char* kJournalTitle = "Tarvex airport database install";
constexpr const char* kCheckPrefix = "CHECK ";
constexpr const char* kEndLine = "END";
// Far longer than any whole journal (about 130 bytes): a longer file is damaged, and not read.
constexpr std::size_t kMaxJournalBytes = 4096;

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

}  // namespace

bool IsDatabaseFileName(std::string_view name) {
  const std::string lower = LowerCaseName(std::string(name));
  for (const char* allowed : kDatabaseFileNames)
    if (lower == LowerCaseName(allowed)) return true;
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
  if (read.state != kJournalWriting && read.state != kJournalComplete &&
      read.state != kJournalUndoing)
    return fail("its state is unknown");
  for (std::size_t i = 2; i + 2 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' ')
      return fail("a line of it names no file");
    const std::string name(line.substr(2));
    if (!IsDatabaseFileName(name))
      return fail("it names a file that is not one of the airport database files");
    for (const InstallJournalEntry& e : read.entries)
      if (LowerCaseName(e.name) == LowerCaseName(name)) return fail("it names a file twice");
    read.entries.push_back({name, line[0] == '1'});
  }
  if (content) *content = std::move(read);
  return true;
}

InstallJournalState ReadInstallJournal(const std::string& path, InstallJournalContent* content,
                                       std::string* why) {
  auto fail = [&](InstallJournalState state, std::string reason) {
    if (why) *why = std::move(reason);
    return state;
  };
  // What stands at the name, a link not followed, in the words every reader gives it.
  const FileEntry entry = LookAtEntry(path, Links::NotFollowed);
  switch (entry.kind) {
    case FileEntry::Kind::Nothing:
    case FileEntry::Kind::Unseen:
      return InstallJournalState::None;
    case FileEntry::Kind::File:
      break;
    default:
      return fail(InstallJournalState::Unreadable, EntryReason(entry));
  }
  std::string text;
  std::string error;
  ReadFailure failure = ReadFailure::None;
  if (!ReadBinaryFile(path, kMaxJournalBytes, &text, &error, &failure)) {
    // The reason in the words a start has always said it: what stands there (should it have
    // changed since the look above), else the system's.
    const std::string problem = ReadProblem(path, error);
    constexpr std::string_view kReadToItsEnd = "it could not be read to its end: ";
    switch (failure) {
      case ReadFailure::TooLarge:
        return fail(InstallJournalState::Damaged, "it is far too long");
      case ReadFailure::ReadError:
        return fail(InstallJournalState::Unreadable, problem.starts_with(kReadToItsEnd)
                                                         ? problem.substr(kReadToItsEnd.size())
                                                         : problem);
      default:
        return fail(InstallJournalState::Unreadable, problem);
    }
  }
  if (!ParseInstallJournal(text, content, why)) return InstallJournalState::Damaged;
  return InstallJournalState::Whole;
}

}  // namespace tarvex
