#include "airport_db/install.h"

#include <algorithm>
#include <string>
#include <vector>

#include "airport_db/data_files.h"
#include "airport_db/install_messages.h"
#include "airport_db/install_replacement.h"
#include "airport_db/install_steps.h"

namespace tarvex {

using namespace install;

// How a replacement goes, what its journal records at each step, what a start does with what it
// finds and the ".new", ".old" and ".kept" copies: docs/architecture.md, "The install of an
// edition"; the numbered comments below are its steps. Every step that changes the disk goes
// through Step() (install_steps.h), where the tests' hooks stop it or make it fail; what the
// pilot reads is in install_messages.h, the journal's own moves in install_replacement.h.

namespace {

enum class Finished { Done, DoneWithNotes, Failed };

// Finishes or undoes the replacement that a whole journal records, by its state; `message`
// says what could not be done.
Finished FinishJournal(Journal& journal, std::string* message) {
  const bool forward = journal.content.state == kJournalComplete;
  journal.before = journal.BeforeIt();
  std::vector<Fault> notes;
  Fault f = forward ? journal.RollForward(&notes) : journal.RollBack();
  if (!f && AnyStopped(notes)) f = notes.back();
  if (f) {
    *message = NotFinished(f, journal, forward);
    return Finished::Failed;
  }
  if (notes.empty()) return Finished::Done;
  *message = FinishedWithNotes(notes, !journal.onDisk.empty());
  return Finished::DoneWithNotes;
}

// The end of the message of an install that left the files of `folder` as they were;
// `unresolved`: they may mix two editions, whatever the folder shows now.
std::string KeptEndOf(const fs::path& folder, bool unresolved) {
  // Unresolved still when a copy is left that an install did not put back.
  if (!unresolved && !InstallLeftUnresolved(folder.string()))
    return KeptEnd(DatabaseIn(folder), {}, folder);
  // The copies kept, the ".old" ones not yet renamed or put back among them.
  std::vector<std::string> copies = KeptCopies(folder, AllDatabaseFileNames());
  const std::vector<std::string> old = OldCopies(folder, AllDatabaseFileNames());
  copies.insert(copies.end(), old.begin(), old.end());
  std::sort(copies.begin(), copies.end());
  return KeptEnd(Before::Unresolved, copies, folder);
}

}  // namespace

std::string FilesLeftAsTheyWere(const std::string& folder) {
  Journal journal;
  std::string why;
  if (LoadJournal(folder, &journal, &why) == JournalState::Whole)
    return NextStartFinishes(journal.path);
  return KeptEndOf(journal.folder, false).substr(1);  // without its leading blank
}

bool InstallLeftUnresolved(const std::string& folder) {
  Journal journal;
  std::string why;
  switch (LoadJournal(folder, &journal, &why)) {
    case JournalState::Unreadable:
    case JournalState::Damaged:
      return true;
    case JournalState::Whole:
      return false;
    case JournalState::None:
      break;
  }
  return !KeptCopies(journal.folder, AllDatabaseFileNames()).empty() ||
         !OldCopies(journal.folder, AllDatabaseFileNames()).empty();
}

InstallOutcome ReplaceFilesTogether(const std::vector<FileReplacement>& files, FileFailure* failure,
                                    std::string* message) {
  if (failure) *failure = FileFailure::None;
  if (message) message->clear();
  auto ended = [&](InstallOutcome outcome, FileFailure f, const std::string& text) {
    if (failure) *failure = f;
    if (message) *message = text;
    return outcome;
  };
  if (files.empty()) return InstallOutcome::Installed;
  Journal journal;
  journal.folder = fs::path(AbsolutePath(files.front().path)).parent_path();
  const fs::path& folder = journal.folder;
  // Files an install cut short left with no journal that can be acted on, until this one has
  // put a whole edition in place: they may mix two editions.
  bool unresolved = InstallLeftUnresolved(folder.string());
  // The end of the message of an install that leaves the files as they were (they are then as
  // they were before it).
  auto keptEnd = [&] { return KeptEndOf(folder, unresolved); };
  auto kept = [&](const Fault& cause) {
    const std::string advice = cause.inTheWay.empty() ? "" : " " + MoveFolder(cause.inTheWay);
    return ended(InstallOutcome::Kept, FailureOf(cause.ec), cause.text + advice + keptEnd());
  };
  // A test's hook stopped the work as a crash would: whatever it left is the next start's.
  auto stopped = [&] {
    return ended(InstallOutcome::Unfinished, FileFailure::Other, "The install was stopped.");
  };
  // 0. Only database files of one folder, each once, are replaced: a journal names no other
  // file. A folder in the place of a file is never moved aside.
  for (const FileReplacement& f : files) {
    const fs::path absolute(AbsolutePath(f.path));
    const std::string name = absolute.filename().string();
    bool twice = false;
    for (const InstallJournalEntry& e : journal.content.entries)
      twice = twice || LowerCaseName(e.name) == LowerCaseName(name);
    if (f.path.empty() || absolute.parent_path() != folder || !IsDatabaseFileName(name) || twice)
      return ended(InstallOutcome::Kept, FileFailure::Other,
                   "The file \"" + f.path +
                       "\" is not one of the airport database files of the program folder, "
                       "which alone an update replaces." +
                       keptEnd());
    std::error_code ec;
    if (fs::is_directory(f.path, ec))
      return ended(
          InstallOutcome::Kept, FileFailure::Access,
          FileFault(f.path, "written", std::make_error_code(std::errc::is_a_directory)).text +
              keptEnd());
    journal.content.entries.push_back({name, false});
  }
  // An earlier replacement cut short is finished first. A damaged journal cannot say what it
  // left, but this replacement puts every file of the edition in place and its own journal
  // in the damaged one's place (the damaged one kept until the edition is whole, below).
  JournalState earlierState = JournalState::None;
  bool earlierLeft = false;  // a whole journal finished, but left for its clean-up
  {
    Journal earlier;
    std::string why;
    earlierState = LoadJournal(folder.string(), &earlier, &why);
    if (earlierState == JournalState::Whole) {
      std::string problem;
      if (FinishJournal(earlier, &problem) == Finished::Failed)
        return ended(InstallOutcome::Unfinished, FileFailure::Other, problem);
      earlierLeft = !earlier.onDisk.empty();
    }
    journal.folder = earlier.folder;
    journal.path = earlier.path;
  }
  const bool journalUnusable =
      earlierState == JournalState::Damaged || earlierState == JournalState::Unreadable;
  // With no journal left (none, or a whole one finished), ".old" copies are left by an install
  // whose journal was lost (one that ends keeps its journal until they are gone, and a finished
  // journal has put back or removed its own): which file is of which edition cannot be told
  // either, whether or not the file of a copy is missing.
  unresolved = journalUnusable || !KeptCopies(folder, AllDatabaseFileNames()).empty() ||
               (!earlierLeft && !OldCopies(folder, AllDatabaseFileNames()).empty());
  // A folder at the journal's name holds no journal: one that holds files is never removed.
  if (FolderWithFiles(journal.path))
    return ended(InstallOutcome::Kept, FileFailure::Other,
                 "The folder \"" + journal.path +
                     "\" stands where the update keeps its record and holds files, which an "
                     "update never removes. " +
                     MoveFolder(journal.path) + keptEnd());
  // Whatever stands at a name of the install's own copies and is none of them is named and left
  // alone, before anything is changed: at an ".old" or ".kept" name anything but a regular file,
  // at a ".new" name or the journal's temporary name a folder that holds files.
  {
    std::vector<std::string> names = AllDatabaseFileNames();
    names.push_back(kInstallJournalFileName);
    std::error_code ec;
    std::vector<std::string> strange;
    std::vector<std::string> folders;
    for (const FileCopies& c : FindCopies(folder, names, &ec, &strange))
      for (const std::string& path : c.fresh)
        if (FolderWithFiles(path)) folders.push_back(path);
    if (FolderWithFiles(journal.path + ".tmp")) folders.push_back(journal.path + ".tmp");
    if (!strange.empty() || !folders.empty())
      return ended(InstallOutcome::Kept, FileFailure::Other,
                   InTheWay(strange, folders) + keptEnd());
  }
  // Files that may mix two editions keep a sign of it until this replacement's edition is whole
  // in place: kept copies, a kept record. When step 1 would leave none (an ".old" or kept copy
  // whose file is missing put back, the only sign; a journal that is not even a file), a record
  // is kept first, so that the next start still asks for another update should this one fail or
  // be cut short.
  if (unresolved && KeptCopies(folder, {}).empty() &&
      !(journalUnusable && IsRegularFile(journal.path))) {
    std::error_code ec;
    bool sign = false;
    const std::vector<FileCopies> copies = FindCopies(folder, AllDatabaseFileNames(), &ec);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const std::size_t putBack =
          Exists(FindFileNoCase(folder.string(), kDatabaseFileNames[i])) ? 0 : 1;
      sign = sign || copies[i].old.size() + copies[i].kept.size() > putBack;
    }
    if (!sign) {
      const std::string record = journal.path + kKeptSuffix;
      Fault f = WriteFlushed(record, kKeptRecordText);
      if (!f) f = FlushFolder(folder);
      if (f.Stopped()) return stopped();
      if (f) {
        RemoveStep(record);  // the files as they were, their sign with them
        return kept(f);
      }
    }
  }
  // 1. No left-over of an earlier replacement is taken for one of this one, and none that may
  // be the only copy of a file is lost (copies in whatever letter case they were left: an
  // install that found no airport file names the new one in lower case):
  //   - a ".new" copy goes: it is put in place only by a journal that says so;
  //   - a file that is missing gets its ".old" (or kept) copy back, the only copy of it;
  //   - the other ".old" copies go when a whole journal was finished: they are its own. With no
  //     journal, or one that could not be acted on, which file is of which edition cannot be
  //     told: they are kept, renamed "<name>.kept" so that this replacement's own copies never
  //     take their place, until a whole edition is in place again.
  {
    std::error_code ec;
    std::vector<FileCopies> copies = FindCopies(folder, journal.Names(), &ec);
    if (ec)
      return kept({ec, "The program folder \"" + folder.string() +
                           "\" could not be read: " + ec.message() + "."});
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const InstallJournalEntry& e = journal.content.entries[i];
      const std::string target = journal.PathOf(e);
      for (const std::string& path : copies[i].fresh)
        if (const Fault f = RemoveStep(path)) return f.Stopped() ? stopped() : kept(f);
      if (!Exists(FindFileNoCase(folder.string(), e.name))) {
        std::vector<std::string>& from = copies[i].old.empty() ? copies[i].kept : copies[i].old;
        if (!from.empty()) {
          // The one spelt as this replacement names the file first.
          auto copy = std::find(from.begin(), from.end(),
                                target + (&from == &copies[i].old ? ".old" : kKeptSuffix));
          if (copy == from.end()) copy = from.begin();
          if (const Fault f = RenameStep(*copy, target)) return f.Stopped() ? stopped() : kept(f);
          from.erase(copy);
        }
      }
      for (const std::string& path : copies[i].old) {
        if (!unresolved) {
          if (const Fault f = RemoveStep(path)) return f.Stopped() ? stopped() : kept(f);
          continue;
        }
        const std::string keptPath = path.substr(0, path.size() - 4) + kKeptSuffix;
        if (Exists(keptPath))
          return ended(InstallOutcome::Kept, FileFailure::Other,
                       "The files \"" + path + "\" and \"" + keptPath +
                           "\", copies left by updates that were cut short, may each be the "
                           "only copy of a file of an earlier database; an update replaces "
                           "neither. Move one of them out of the program folder." +
                           keptEnd());
        if (const Fault f = RenameStep(path, keptPath)) return f.Stopped() ? stopped() : kept(f);
      }
    }
  }
  // A journal that could not be acted on makes way for this replacement's own, kept as
  // "<name>.kept" with the kept copies: the record that the files may mix two editions, should
  // this replacement fail (unless such a record is kept already: a damaged file is then replaced
  // by this replacement's journal).
  // Anything else at the journal's name (an empty folder, a link, a named pipe, a device) holds
  // nothing to keep: it goes, the record kept above standing for it.
  if (journalUnusable) {
    Fault f;
    if (!IsRegularFile(journal.path))
      f = RemoveStep(journal.path);
    else if (KeptCopies(folder, {}).empty())
      f = RenameStep(journal.path, journal.path + kKeptSuffix);
    if (f) return f.Stopped() ? stopped() : kept(f);
  }
  for (InstallJournalEntry& e : journal.content.entries) e.hadOld = Exists(journal.PathOf(e));
  journal.places.assign(journal.content.entries.size(), Place::Old);
  journal.before = unresolved ? Before::Unresolved : DatabaseIn(folder);
  // 2. The journal names the files.
  if (const Fault f = journal.Write(kJournalWriting)) {
    if (f.Stopped()) return stopped();
    // Only a journal this replacement put in place is removed; one it could not replace stays.
    if (!journal.onDisk.empty()) RemoveStep(journal.path);
    return kept(f);
  }
  // The new edition whole in place: installed, with what its clean-up left.
  auto installed = [&](const std::vector<Fault>& notes) {
    if (AnyStopped(notes)) return stopped();
    return ended(InstallOutcome::Installed, FileFailure::None,
                 CleanUpNotes(notes, !journal.onDisk.empty()));
  };
  // A step of 3 to 5 that fails: the files are made one whole edition again at once, the old
  // one unless the journal can no longer say so.
  auto failed = [&](const Fault& cause) {
    if (cause.Stopped()) return stopped();
    Fault undoing;  // met while the journal was changed to say UNDOING
    Fault recovery;
    std::vector<Fault> notes;
    // A journal that says COMPLETE has the next start put the new files in place: it says
    // UNDOING before an old file goes back.
    if (journal.onDisk == kJournalComplete) undoing = journal.Write(kJournalUndoing);
    if (undoing.Stopped()) return stopped();
    if (journal.onDisk == kJournalComplete)
      recovery = journal.RollForward(&notes);  // it could not: the new edition goes in place
    else
      recovery = journal.RollBack();
    if (recovery.Stopped() || AnyStopped(notes)) return stopped();
    const auto at = [&](Place p) {
      return std::all_of(journal.places.begin(), journal.places.end(),
                         [p](Place q) { return q == p; });
    };
    if (at(Place::New)) return installed(notes);
    const bool stillOld = at(Place::Old);
    if (stillOld && journal.onDisk != kJournalComplete) return kept(cause);
    // Mixed, or the old files with the new ones still to be put in place at the next start.
    // Every fault said once: the step that failed, the one met while the journal was changed to
    // UNDOING (where the journal never got there, why the next start puts the new database in
    // place), the step that could not set things right.
    std::string text = cause.text;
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
    text += " Until the program is started again, " + (stillOld ? old : WhatEachFileIs(journal)) +
            (journal.onDisk == kJournalComplete ? "; the next start puts the new database in place."
                                                : back);
    return ended(InstallOutcome::Unfinished, FailureOf(cause.ec), text);
  };
  // 3. Every new file whole on disk beside its target.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const Fault f =
            WriteFlushed(journal.PathOf(journal.content.entries[i]) + ".new", files[i].bytes))
      return failed(f);
  }
  if (const Fault f = FlushFolder(journal.folder)) return failed(f);
  // 4. From here on the next start completes the replacement.
  if (const Fault f = journal.Write(kJournalComplete)) return failed(f);
  // 5. Put in place, the old file kept aside until all are in place.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const InstallJournalEntry& e = journal.content.entries[i];
    const std::string target = journal.PathOf(e);
    if (e.hadOld) {
      if (const Fault f = RenameStep(target, target + ".old")) return failed(f);
      journal.places[i] = Place::Aside;
    }
    if (const Fault f = RenameStep(target + ".new", target)) return failed(f);
    journal.places[i] = Place::New;
  }
  // 6. The new edition is in place; the old files, the kept copies and the journal go.
  return installed(journal.Finish());
}

bool FinishInterruptedInstall(const std::string& folder, std::string* error) {
  Journal journal;
  std::string why;
  const JournalState state = LoadJournal(folder, &journal, &why);
  // A journal temp file is left where an install was cut short while writing its journal; it
  // goes last, and one that cannot be removed is said after whatever was done.
  const std::string temp = journal.path + ".tmp";
  std::string message;
  switch (state) {
    case JournalState::None:
      // Cut short while its journal was written: nothing else had changed.
      if (const Fault f = RemoveStep(temp)) message = f.text + StartAdvice(f);
      break;
    case JournalState::Unreadable:
      if (error) *error = NotActedOn(journal.path, "cannot be read (" + why + ")");
      return false;
    case JournalState::Damaged:
      if (error) *error = NotActedOn(journal.path, "is damaged (" + why + ")");
      return false;
    case JournalState::Whole: {
      const bool forward = journal.content.state == kJournalComplete;
      const Finished finished = FinishJournal(journal, &message);
      if (finished == Finished::Failed) {
        if (error) *error = message;
        return false;
      }
      const Fault f = RemoveStep(temp);
      if (finished == Finished::Done && f) message = FinishedText(forward);
      if (f) message += " " + f.text + StartAdvice(f);
      break;
    }
  }
  // Copies or the record kept from an install cut short, or ".old" copies an install whose
  // journal was lost left, with no journal left to finish (none, or one just finished, which put
  // back or removed its own copies, in the letter case it names them): another update is needed,
  // as the next start would say. No file is touched.
  if (journal.onDisk.empty()) {
    std::vector<std::string> kept = KeptCopies(journal.folder, AllDatabaseFileNames());
    const std::vector<std::string> old = OldCopies(journal.folder, AllDatabaseFileNames());
    std::string left;
    if (!kept.empty()) {
      kept.insert(kept.end(), old.begin(), old.end());
      std::sort(kept.begin(), kept.end());
      left = KeptCopiesLeft(kept);
    } else if (!old.empty()) {
      left = OldCopiesLeft(old);
    }
    if (!left.empty()) message += (message.empty() ? "" : " ") + left;
  }
  if (message.empty()) return true;
  if (error) *error = message;
  return false;
}

}  // namespace tarvex
