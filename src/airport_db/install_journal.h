// The install journal: the record an install of the airport database keeps in the program folder
// while it replaces the database files, its text and its reading (the install itself:
// install.h; how it goes: docs/architecture.md, "The install of an edition").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/date_stamps.h"

namespace tarvex {

// The install journal, kept in the program folder while a replacement runs: it names the
// files and says how far the replacement has come, so that one cut short by a crash or a
// power failure is finished or undone at the next start. It may name only the database files
// of its own folder (airport file, runway file, installed date stamp), and it is obeyed only
// when it is whole: its check value matches its text and its end line is there.
inline constexpr const char* kInstallJournalFileName = "DBinstall.jnl";

// The states a journal says: the new files are being written (the old ones are still in place),
// all are whole on disk and go in place, or the old ones go back.
inline constexpr const char* kJournalWriting = "WRITING";
inline constexpr const char* kJournalComplete = "COMPLETE";
inline constexpr const char* kJournalUndoing = "UNDOING";

// The files a journal may name, in the order the messages name them.
inline constexpr const char* kDatabaseFileNames[] = {kAirportDataFileName, kRunwayDataFileName,
                                                     kInstalledStampFileName};

// True for the name of a file the install may replace: the airport file, the runway file or
// the installed date stamp, in any letter case, without a folder.
bool IsDatabaseFileName(std::string_view name);

// What a whole journal says: the state of the replacement and its files, each by its name in
// the journal's folder and whether it existed before.
struct InstallJournalEntry {
  std::string name;
  bool hadOld = false;
};
struct InstallJournalContent {
  std::string state;  // "WRITING", "COMPLETE" or "UNDOING"
  std::vector<InstallJournalEntry> entries;
};

// The journal's text for `content` (its check value and end line included).
std::string FormatInstallJournal(const InstallJournalContent& content);

// Reads a journal's text. False, with why in `why`, unless it is whole: the title, a known
// state, one to three lines each naming a different database file (IsDatabaseFileName), the
// check value over the text above it, and the end line, nothing after.
bool ParseInstallJournal(std::string_view text, InstallJournalContent* content, std::string* why);

// How the journal at a name reads: nothing stands there, a whole journal, one that cannot be
// read (anything but a regular file, a link too, or a file that fails to be read) or a damaged
// one (ParseInstallJournal refuses it, or it is longer than any whole journal).
enum class InstallJournalState { None, Whole, Unreadable, Damaged };

// Reads the journal at `path` through the program's file opener (app/text_file.h) into
// `content`, so that a huge file in its place costs nothing and a named pipe there is not
// waited on; a link is never followed. Unreadable or Damaged come with why in `why`: what
// stands there in the words of EntryReason ("it is a folder", "it is a named pipe, not a file",
// "it is a link to "T""), the system's reason, or the parser's.
InstallJournalState ReadInstallJournal(const std::string& path, InstallJournalContent* content,
                                       std::string* why);

}  // namespace tarvex
