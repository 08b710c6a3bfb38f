/*
 * Builds the English texts the pilot reads about an install of the airport database: faults of
 * single steps, returned as a Fault whose text is a whole sentence, then the messages for an
 * install that changed nothing, for one cut short, for its clean-up and for what a start found.
 * Larger messages are made by joining pieces, and KeptEnd, WhereTheFilesStand and StartAdvice
 * return fragments that begin with a space so they can follow a sentence directly. Which sentence
 * is chosen depends on the Before value, on the Journal's places, whole flag and on-disk state,
 * and on what stands at names in the program folder, looked at while the text is built.
 */
#include "airport_db/install_messages.h"

#include <algorithm>

#include "airport_db/data_files.h"
#include "airport_db/install_replacement.h"

namespace tarvex::installing {

namespace {

// Each path goes in double quotes, and the paths are separated by ", ": {a, b} gives "a", "b". An
// empty list gives an empty string.
std::string QuotedList(const std::vector<std::string>& paths) {
  std::string text;
  for (std::size_t i = 0; i < paths.size(); ++i) text += (i == 0 ? "\"" : ", \"") + paths[i] + "\"";
  return text;
}

// What was kept of an install cut short, by the list of kept copies: "copies of its files were
// kept", "its record was kept" or both.
std::string WhatWasKept(const std::vector<std::string>& kept) {
  // A list holding no record, the empty list included, reads as copies of files. `files` is true
  // when at least one entry is not the record, so a list holding only the record gives "its record
  // was kept".
  const bool record = std::any_of(kept.begin(), kept.end(), IsKeptRecord);
  const bool files = !std::all_of(kept.begin(), kept.end(), IsKeptRecord);
  if (!record) return "copies of its files were kept";
  return files ? "copies of its files and its record were kept" : "its record was kept";
}

// It has no closing full stop: callers add one, and NotActedOn continues the sentence with " and
// this record".
constexpr const char* kUpdateAgain =
    "Update the airport database again (Database Update, online or from a CD): the edition it "
    "installs, new or not, then replaces them";

// It starts with a space so that it can follow a sentence directly.
constexpr const char* kMakeWritableAdvice =
    " Make sure the program folder can be written, then start the program again.";

// What the pilot reads of a file of the database.
std::string RoleOf(const std::string& name) {
  // Names are compared in lower case. Any name other than the airport or runway file reads as the
  // date stamp, so the caller must pass one of the database file names.
  if (LowerCaseName(name) == LowerCaseName(kAirportDataFileName)) return "airport file";
  if (LowerCaseName(name) == LowerCaseName(kRunwayDataFileName)) return "runway file";
  return "date stamp";
}

// "the runway file "X" is a folder": a data file the lookup cannot read as a file, by its role,
// and what stands at its name.
std::string WhatStandsAt(const DataFileNotThere& file) {
  // The role is taken from the last component of the path alone, while the whole path is quoted.
  const std::string named =
      "the " + RoleOf(fs::path(file.path).filename().string()) + " \"" + file.path + "\" ";
  const std::string reason = EntryReason(file.entry);
  // A reason starting with "it " loses those three characters, so the sentence runs on from the
  // quoted name: "it is a folder" gives ..."X" is a folder. Any other reason follows "cannot be
  // looked at:".
  if (reason.starts_with("it ")) return named + reason.substr(3);
  return named + "cannot be looked at: " + reason;
}

constexpr const char* kNotFinished =
    "The airport database update that was cut short could not be finished: ";
constexpr const char* kFinished = "The airport database update that was cut short was finished: ";

}  // namespace

Fault FileFault(const std::string& path, const std::string& what, const std::error_code& ec) {
  // `what` completes "could not be ...", for example "renamed"; the system's message for `ec`
  // follows it.
  return {ec, "The file \"" + path + "\" could not be " + what + ": " + ec.message() + "."};
}

Fault FolderNotFlushed(const std::string& folder, const std::error_code& ec) {
  return {ec, "The program folder \"" + folder +
                  "\" could not be flushed to disk: " + ec.message() + "."};
}

Fault FolderInTheWay(const std::string& path, const char* where) {
  // The error code is always directory_not_empty, and the third field carries the path as the
  // folder in the way. StartAdvice turns that field into the advice to move the folder.
  return {std::make_error_code(std::errc::directory_not_empty),
          "The folder \"" + path + "\" stands where the update " + where +
              " and holds files, which an update never removes.",
          path};
}

std::string FolderAtAFilesName(const std::string& path) {
  // EntryReason describes what stands at `path` now, as looked at on disk, before the advice to
  // move it.
  return "The file \"" + path + "\" could not be written: " + EntryReason(OwnEntryAt(path)) + ". " +
         MoveFolder(path);
}

std::string NotADatabaseFile(const std::string& path) {
  return "The file \"" + path +
         "\" is not one of the airport database files of the program folder, which alone an "
         "update replaces.";
}

std::string FolderAtTheJournal(const std::string& path) {
  return "The folder \"" + path +
         "\" stands where the update keeps its record and holds files, which an update never "
         "removes. " +
         MoveFolder(path);
}

Fault FolderNotRead(const std::string& folder, const std::error_code& ec) {
  return {ec, "The program folder \"" + folder + "\" could not be read: " + ec.message() + "."};
}

std::string TwoCopiesOfOneFile(const std::string& old, const std::string& kept) {
  return "The files \"" + old + "\" and \"" + kept +
         "\", copies left by updates that were cut short, may each be the only copy of a file "
         "of an earlier database; an update replaces neither. Move one of them out of the "
         "program folder.";
}

std::string KeptEnd(Before before, const std::vector<std::string>& keptCopies,
                    const fs::path& folder) {
  // A whole database was in place before, so the fixed kept text is enough.
  if (before == Before::Database) return std::string(" ") + kDatabaseKeptText;
  if (before == Before::None) {
    // Each data file that is not there is named, with what stands at its name: one without the
    // other is no database either.
    const std::vector<DataFileNotThere> notThere = DataFilesNotThere(folder);
    // A single entry means one data file is there and the other is not, which is described on its
    // own.
    if (notThere.size() == 1)
      return " The files were left as they were, which are no whole database: " +
             WhatStandsAt(notThere[0]) + ".";
    // No entries, or more than two, fall back to the plain sentence.
    if (notThere.size() != 2) return " No database was installed.";
    const auto missing = [](const DataFileNotThere& f) {
      return f.entry.kind == FileEntry::Kind::Nothing;
    };
    // When both names stand empty, one shared sentence names them. Otherwise each is described by
    // WhatStandsAt. Both texts start with "the", so setting the first letter to 'T' opens the
    // sentence.
    std::string what = missing(notThere[0]) && missing(notThere[1])
                           ? "the airport file \"" + notThere[0].path +
                                 "\" and the runway file \"" + notThere[1].path + "\" are missing"
                           : WhatStandsAt(notThere[0]) + " and " + WhatStandsAt(notThere[1]);
    what[0] = 'T';
    return " No database was installed. " + what + ".";
  }
  // Any other Before value, such as Unresolved, means the earlier state is not known.
  std::string text =
      " The airport data may still be incomplete or mix two editions, as an update cut short "
      "earlier left them.";
  if (!keptCopies.empty()) {
    std::string what = WhatWasKept(keptCopies);
    // WhatWasKept always starts with a lower-case letter ("copies" or "its"), so shifting it from
    // 'a' to 'A' capitalizes it.
    what[0] = static_cast<char>(what[0] - 'a' + 'A');
    text += " " + what + ": " + QuotedList(keptCopies) + ".";
  }
  return text + " Update the airport database again.";
}

std::string KeptCopiesLeft(const std::vector<std::string>& keptCopies) {
  return "An update of the airport database was cut short, and " + WhatWasKept(keptCopies) +
         " in the program folder (" + QuotedList(keptCopies) +
         "): the airport data may be incomplete or mix two editions. " + kUpdateAgain + ".";
}

std::string OldCopiesLeft(const std::vector<std::string>& oldCopies) {
  return "An update of the airport database left copies of its files in the program folder (" +
         QuotedList(oldCopies) +
         ") and no record of how far it came: the airport data may be incomplete or mix two "
         "editions. " +
         kUpdateAgain + ".";
}

std::string MoveFolder(const std::string& path) {
  return "Move the folder \"" + path +
         "\" out of the program folder, as it is none of the program's.";
}

std::string InTheWay(const std::vector<std::string>& strange,
                     const std::vector<std::string>& folders) {
  std::string text;
  // Each strange path adds its own sentences, and the folders follow after them. Pieces are joined
  // by single spaces, with none before the first.
  for (const std::string& path : strange)
    text += (text.empty() ? "" : " ") +
            ("\"" + path +
             "\" stands where an update keeps a copy of a database file and is no copy an update "
             "left: " +
             EntryReason(OwnEntryAt(path)) +
             ". An update neither moves nor removes it. Move it out of the program folder, as it "
             "is none of the program's.");
  for (const std::string& path : folders)
    text += (text.empty() ? "" : " ") + FolderInTheWay(path, "writes a file of its own").text +
            " " + MoveFolder(path);
  return text;
}

std::string StartAdvice(const Fault& f) {
  // A fault without a folder in the way gets the general advice.
  if (f.inTheWay.empty()) return kMakeWritableAdvice;
  return " " + MoveFolder(f.inTheWay) + " Then start the program again.";
}

std::string NotActedOn(const std::string& path, const std::string& how) {
  // FolderWithFiles looks at the disk now. A folder holding files at the record's name is never
  // removed, so the pilot is asked to move it and the advice drops "and this record". Otherwise
  // the next update is said to replace the record too.
  const bool folder = FolderWithFiles(path);
  return "An update of the airport database was cut short, and its record \"" + path + "\" " + how +
         ". The update was neither finished nor undone, and no file was changed; the airport "
         "data may be incomplete or mix two editions. " +
         (folder ? MoveFolder(path) + " " : std::string()) + kUpdateAgain +
         (folder ? "." : " and this record.");
}

std::string WhereTheFilesStand(const Journal& journal, bool forward) {
  const Before before = journal.before;
  // The journal was fully rolled one way, so the files are one whole edition: the new one when
  // going forward, otherwise the one given by `before`.
  if (journal.whole) {
    if (forward) return " The new database is whole and in use.";
    if (before == Before::Database) return " The old database is whole and in use.";
    if (before == Before::None) return " There is no database, as before.";
    return " The files are back as they were before that update; they may mix two editions.";
  }
  // Going forward but nothing has moved yet, so the state from before still holds.
  if (forward && journal.AllStillOld()) {
    if (before == Before::Database) return " Until it is, the old database is whole and in use.";
    if (before == Before::None) return " Until it is, there is no database.";
    return " Until it is, the files are as they were before that update; they may mix two "
           "editions.";
  }
  // Some files were moved and others were not.
  return " Until it is, the airport data may mix two editions.";
}

std::string WhatEachFileIs(const Journal& journal) {
  const std::vector<InstallJournalEntry>& entries = journal.content.entries;
  std::vector<std::string> parts;
  // The outer loop over kDatabaseFileNames fixes the order of the message. The inner match ignores
  // letter case and stops at the shorter of entries and places, so an entry without a place is
  // left out.
  for (const char* name : kDatabaseFileNames) {
    for (std::size_t i = 0; i < entries.size() && i < journal.places.size(); ++i) {
      const InstallJournalEntry& e = entries[i];
      if (LowerCaseName(e.name) != LowerCaseName(name)) continue;
      // A file reads as new only when it was placed new. One moved aside, or one that had no old
      // copy, reads as missing; otherwise it reads as old.
      const char* state = journal.places[i] == Place::New                  ? "new"
                          : journal.places[i] == Place::Aside || !e.hadOld ? "missing"
                                                                           : "old";
      parts.push_back("the " + RoleOf(e.name) + " is " + state);
    }
  }
  std::string text;
  // Parts are joined as a list: three give "A, B and C", two give "A and B".
  for (std::size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

std::string NotUndone(const Fault& cause, const Fault& undoing, const Fault& recovery,
                      const Journal& journal, bool stillOld) {
  std::string text = cause.text;
  // Each fault text is said once: `undoing` and `recovery` are added only when they hold a fault
  // whose text differs from those already added.
  if (undoing && undoing.text != cause.text) text += " " + undoing.text;
  if (recovery && recovery.text != cause.text && recovery.text != undoing.text)
    text += " " + recovery.text;
  const Before before = journal.before;
  const char* old = before == Before::Database ? "the old database is in use"
                    : before == Before::None   ? "no database is in place"
                                               : "the files are as they were before this update";
  const char* back =
      before == Before::Database ? "; the next start puts the old database back."
      : before == Before::None
          ? "; the next start removes this update's files, as there was no database before."
          : "; the next start puts the files back as they were before this update.";
  // With stillOld the files are described as one state; otherwise they are described file by file.
  // A journal last written as COMPLETE goes forward at the next start, and any other state goes
  // back as `back` says.
  text += " Until the program is started again, " + (stillOld ? old : WhatEachFileIs(journal)) +
          (journal.onDisk == kJournalComplete ? "; the next start puts the new database in place."
                                              : back);
  return text;
}

std::string CleanUpNotes(const std::vector<Fault>& faults, bool journalLeft) {
  std::string text;
  for (const Fault& f : faults) text += (text.empty() ? "" : " ") + f.text;
  // The journal was left in place, so the next start repeats the clean-up.
  if (journalLeft) text += " The next start finishes the update.";
  return text;
}

std::string NotFinished(const Fault& f, const Journal& journal, bool forward) {
  // WhereTheFilesStand and StartAdvice each begin with a space, so plain concatenation spaces the
  // sentences.
  return kNotFinished + f.text + WhereTheFilesStand(journal, forward) + StartAdvice(f);
}

std::string FinishedWithNotes(const std::vector<Fault>& notes, bool journalLeft) {
  return std::string(kFinished) + "the new database is in place. " +
         CleanUpNotes(notes, journalLeft);
}

std::string FinishedText(bool forward) {
  return std::string(kFinished) +
         (forward ? "the new database is in place." : "the old database was put back.");
}

std::string NextStartFinishes(const std::string& journalPath) {
  return "The files were left as they were; the update cut short earlier, whose record \"" +
         journalPath + "\" is in the program folder, is finished at the next start.";
}

}  // namespace tarvex::installing
