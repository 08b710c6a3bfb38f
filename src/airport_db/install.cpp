#include "airport_db/install.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "airport_db/data_files.h"
#include "airport_db/install_messages.h"
#include "airport_db/install_replacement.h"
#include "airport_db/install_steps.h"

namespace tarvex {

using namespace installing;

// How a replacement goes, what its journal records at each step, what a start does with what it
// finds and the ".new", ".old" and ".kept" copies: docs/architecture.md, "The install of an
// edition", whose steps ReplaceFilesTogether runs in its order, each a function of Install below
// (numbered as there). Every step that changes the disk goes through Step() (install_steps.h),
// where the tests' hooks stop it or make it fail; what the pilot reads is in install_messages.h,
// the journal's own moves in install_replacement.h.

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

// How an install ends: its outcome, the kind of its first failed step (None when installed) and
// what the pilot reads.
struct Ending {
  InstallOutcome outcome;
  FileFailure failure;
  std::string text;
};

// An install under way: the journal it puts in place, what it found of an install cut short
// before it, and its steps. Each step gives how the install ended, or nothing while it goes on.
class Install {
 public:
  explicit Install(const std::vector<FileReplacement>& files);

  // The steps, in the order ReplaceFilesTogether runs them. Step 1, what is offered and what
  // an earlier install left:
  std::optional<Ending> RefuseOtherFiles();
  std::optional<Ending> FinishEarlierJournal();
  std::optional<Ending> RefuseWhatStandsInTheWay();
  std::optional<Ending> KeepSignOfTwoEditions();
  std::optional<Ending> ClearLeftOvers();
  std::optional<Ending> SetAsideUnusableJournal();
  // Steps 2 to 6.
  std::optional<Ending> WriteJournal();
  std::optional<Ending> WriteNewFiles();
  std::optional<Ending> SayComplete();
  std::optional<Ending> PutInPlace();
  Ending CleanUp();

 private:
  const fs::path& Folder() const { return journal_.folder; }
  // The end of the message of an install that leaves the files as they were (they are then as
  // they were before it).
  std::string KeptEnd() const { return KeptEndOf(Folder(), unresolved_); }
  // The files as they were before the install, after the step that failed with `cause`.
  Ending Kept(const Fault& cause) const;
  // A test's hook stopped the work as a crash would: whatever it left is the next start's.
  Ending Stopped() const;
  Ending KeptOrStopped(const Fault& f) const { return f.Stopped() ? Stopped() : Kept(f); }
  // The new edition whole in place: installed, with what its clean-up left.
  Ending Installed(const std::vector<Fault>& notes) const;
  // A step of 3 to 5 that fails: the files are made one whole edition again at once, the old
  // one unless the journal can no longer say so.
  Ending Failed(const Fault& cause);
  // The parts of ClearLeftOvers for the file `i`, whose copies are `copies`.
  Fault PutBackMissingFile(std::size_t i, FileCopies& copies);
  std::optional<Ending> ClearOldCopies(const std::vector<std::string>& old);

  const std::vector<FileReplacement>& files_;
  Journal journal_;
  // Files an install cut short left with no journal that can be acted on, until this one has
  // put a whole edition in place: they may mix two editions.
  bool unresolved_ = false;
  // The journal of an earlier install is damaged or cannot be read.
  bool journalUnusable_ = false;
};

}  // namespace

InstallOutcome ReplaceFilesTogether(const std::vector<FileReplacement>& files, FileFailure* failure,
                                    std::string* message) {
  if (failure) *failure = FileFailure::None;
  if (message) message->clear();
  if (files.empty()) return InstallOutcome::Installed;
  Install install(files);
  // 1. What is offered, and what an earlier install left.
  std::optional<Ending> end = install.RefuseOtherFiles();
  if (!end) end = install.FinishEarlierJournal();
  if (!end) end = install.RefuseWhatStandsInTheWay();
  if (!end) end = install.KeepSignOfTwoEditions();
  if (!end) end = install.ClearLeftOvers();
  if (!end) end = install.SetAsideUnusableJournal();
  // 2 to 6. The new edition put in place under the journal; a step of 3 to 5 that fails is met
  // at once (Install::Failed).
  if (!end) end = install.WriteJournal();   // 2. WRITING
  if (!end) end = install.WriteNewFiles();  // 3. every "<name>.new" whole on disk
  if (!end) end = install.SayComplete();    // 4. COMPLETE
  if (!end) end = install.PutInPlace();     // 5. the old files aside, the new ones in place
  if (!end) end = install.CleanUp();        // 6. the copies and the journal removed
  if (failure) *failure = end->failure;
  if (message) *message = end->text;
  return end->outcome;
}

Install::Install(const std::vector<FileReplacement>& files) : files_(files) {
  journal_.folder = fs::path(AbsolutePath(files.front().path)).parent_path();
  journal_.path = FindFileNoCase(Folder().string(), kInstallJournalFileName);
  unresolved_ = InstallLeftUnresolved(Folder().string());
}

std::string InstallRefusal(const std::vector<FileReplacement>& files, FileFailure* failure) {
  if (failure) *failure = FileFailure::None;
  if (files.empty()) return {};
  // The steps that refuse, without the one between them that finishes a whole journal: each
  // only looks.
  Install install(files);
  std::optional<Ending> end = install.RefuseOtherFiles();
  if (!end) end = install.RefuseWhatStandsInTheWay();
  if (!end) return {};
  if (failure) *failure = end->failure;
  return end->text;
}

// Only database files of one folder, each once, are replaced: a journal names no other file. A
// folder in the place of a file is never moved aside. Nothing has changed yet.
std::optional<Ending> Install::RefuseOtherFiles() {
  for (const FileReplacement& f : files_) {
    const fs::path absolute(AbsolutePath(f.path));
    const std::string name = absolute.filename().string();
    bool twice = false;
    for (const InstallJournalEntry& e : journal_.content.entries)
      twice = twice || LowerCaseName(e.name) == LowerCaseName(name);
    if (f.path.empty() || absolute.parent_path() != Folder() || !IsDatabaseFileName(name) || twice)
      return Ending{InstallOutcome::Kept, FileFailure::Other, NotADatabaseFile(f.path) + KeptEnd()};
    // A link is not followed: it is put aside as a file would be.
    if (OwnEntryAt(f.path).kind == FileEntry::Kind::Folder)
      return Ending{InstallOutcome::Kept, FileFailure::Access,
                    FolderAtAFilesName(f.path) + KeptEnd()};
    journal_.content.entries.push_back({name, false});
  }
  return {};
}

// An earlier replacement cut short is finished first, as a start would finish it. A damaged
// journal cannot say what it left, but this replacement puts every file of the edition in place
// and its own journal in the damaged one's place (the damaged one kept until the edition is
// whole, SetAsideUnusableJournal).
std::optional<Ending> Install::FinishEarlierJournal() {
  JournalState earlierState = JournalState::None;
  bool earlierLeft = false;  // a whole journal finished, but left for its clean-up
  {
    Journal earlier;
    std::string why;
    earlierState = LoadJournal(Folder().string(), &earlier, &why);
    if (earlierState == JournalState::Whole) {
      std::string problem;
      if (FinishJournal(earlier, &problem) == Finished::Failed)
        return Ending{InstallOutcome::Unfinished, FileFailure::Other, problem};
      earlierLeft = !earlier.onDisk.empty();
    }
    journal_.folder = earlier.folder;
    journal_.path = earlier.path;
  }
  journalUnusable_ =
      earlierState == JournalState::Damaged || earlierState == JournalState::Unreadable;
  // With no journal left (none, or a whole one finished), ".old" copies are left by an install
  // whose journal was lost (one that ends keeps its journal until they are gone, and a finished
  // journal has put back or removed its own): which file is of which edition cannot be told
  // either, whether or not the file of a copy is missing.
  unresolved_ = journalUnusable_ || !KeptCopies(Folder(), AllDatabaseFileNames()).empty() ||
                (!earlierLeft && !OldCopies(Folder(), AllDatabaseFileNames()).empty());
  return {};
}

// Whatever stands at a name of the install's own copies and is none of them is named and left
// alone, and nothing more is changed: at the journal's name a folder that holds files (it holds
// no journal, and is never removed), at an ".old" or ".kept" name anything but a regular file,
// at a ".new" name or the journal's temporary name a folder that holds files.
std::optional<Ending> Install::RefuseWhatStandsInTheWay() {
  if (FolderWithFiles(journal_.path))
    return Ending{InstallOutcome::Kept, FileFailure::Other,
                  FolderAtTheJournal(journal_.path) + KeptEnd()};
  std::vector<std::string> names = AllDatabaseFileNames();
  names.push_back(kInstallJournalFileName);
  std::error_code ec;
  std::vector<std::string> strange;
  std::vector<std::string> folders;
  for (const FileCopies& c : FindCopies(Folder(), names, &ec, &strange))
    for (const std::string& path : c.fresh)
      if (FolderWithFiles(path)) folders.push_back(path);
  if (FolderWithFiles(journal_.path + ".tmp")) folders.push_back(journal_.path + ".tmp");
  if (!strange.empty() || !folders.empty())
    return Ending{InstallOutcome::Kept, FileFailure::Other, InTheWay(strange, folders) + KeptEnd()};
  return {};
}

// Files that may mix two editions keep a sign of it until this replacement's edition is whole in
// place: kept copies, a kept record. When ClearLeftOvers would leave none (an ".old" or kept copy
// whose file is missing put back, the only sign; a journal that is not even a file), a record is
// kept first, so that the next start still asks for another update should this one fail or be
// cut short.
std::optional<Ending> Install::KeepSignOfTwoEditions() {
  if (!unresolved_ || !KeptCopies(Folder(), {}).empty() ||
      (journalUnusable_ && IsRegularFile(journal_.path)))
    return {};
  std::error_code ec;
  bool sign = false;
  const std::vector<FileCopies> copies = FindCopies(Folder(), AllDatabaseFileNames(), &ec);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const std::size_t putBack =
        Exists(FindFileNoCase(Folder().string(), kDatabaseFileNames[i])) ? 0 : 1;
    sign = sign || copies[i].old.size() + copies[i].kept.size() > putBack;
  }
  if (sign) return {};
  const std::string record = journal_.path + kKeptSuffix;
  Fault f = WriteFlushed(record, kKeptRecordText);
  if (!f) f = FlushFolder(Folder());
  if (f.Stopped()) return Stopped();
  if (f) {
    RemoveStep(record);  // the files as they were, their sign with them
    return Kept(f);
  }
  return {};
}

// No left-over of an earlier replacement is taken for one of this one, and none that may be the
// only copy of a file is lost (copies in whatever letter case they were left: an install that
// found no airport file names the new one in lower case):
//   - a ".new" copy goes: it is put in place only by a journal that says so;
//   - a file that is missing gets its ".old" (or kept) copy back, the only copy of it;
//   - the other ".old" copies go when a whole journal was finished: they are its own. With no
//     journal, or one that could not be acted on, which file is of which edition cannot be
//     told: they are kept, renamed "<name>.kept" so that this replacement's own copies never
//     take their place, until a whole edition is in place again.
std::optional<Ending> Install::ClearLeftOvers() {
  std::error_code ec;
  std::vector<FileCopies> copies = FindCopies(Folder(), journal_.Names(), &ec);
  if (ec) return Kept(FolderNotRead(Folder().string(), ec));
  for (std::size_t i = 0; i < copies.size(); ++i) {
    for (const std::string& path : copies[i].fresh)
      if (const Fault f = RemoveStep(path)) return KeptOrStopped(f);
    if (const Fault f = PutBackMissingFile(i, copies[i])) return KeptOrStopped(f);
    if (std::optional<Ending> end = ClearOldCopies(copies[i].old)) return end;
  }
  return {};
}

Fault Install::PutBackMissingFile(std::size_t i, FileCopies& copies) {
  const InstallJournalEntry& e = journal_.content.entries[i];
  if (Exists(FindFileNoCase(Folder().string(), e.name))) return {};
  std::vector<std::string>& from = copies.old.empty() ? copies.kept : copies.old;
  if (from.empty()) return {};
  // The one spelt as this replacement names the file first.
  const std::string target = journal_.PathOf(e);
  auto copy =
      std::find(from.begin(), from.end(), target + (&from == &copies.old ? ".old" : kKeptSuffix));
  if (copy == from.end()) copy = from.begin();
  if (const Fault f = RenameStep(*copy, target)) return f;
  from.erase(copy);
  return {};
}

std::optional<Ending> Install::ClearOldCopies(const std::vector<std::string>& old) {
  for (const std::string& path : old) {
    if (!unresolved_) {
      if (const Fault f = RemoveStep(path)) return KeptOrStopped(f);
      continue;
    }
    const std::string keptPath = path.substr(0, path.size() - 4) + kKeptSuffix;
    if (Exists(keptPath))
      return Ending{InstallOutcome::Kept, FileFailure::Other,
                    TwoCopiesOfOneFile(path, keptPath) + KeptEnd()};
    if (const Fault f = RenameStep(path, keptPath)) return KeptOrStopped(f);
  }
  return {};
}

// A journal that could not be acted on makes way for this replacement's own, kept as
// "<name>.kept" with the kept copies: the record that the files may mix two editions, should
// this replacement fail (unless such a record is kept already: a damaged file is then replaced
// by this replacement's journal).
// Anything else at the journal's name (an empty folder, a link, a named pipe, a device) holds
// nothing to keep: it goes, the record kept by KeepSignOfTwoEditions standing for it.
std::optional<Ending> Install::SetAsideUnusableJournal() {
  if (!journalUnusable_) return {};
  Fault f;
  if (!IsRegularFile(journal_.path))
    f = RemoveStep(journal_.path);
  else if (KeptCopies(Folder(), {}).empty())
    f = RenameStep(journal_.path, journal_.path + kKeptSuffix);
  if (f) return KeptOrStopped(f);
  return {};
}

// 2. The journal names the files, saying WRITING.
std::optional<Ending> Install::WriteJournal() {
  for (InstallJournalEntry& e : journal_.content.entries) e.hadOld = Exists(journal_.PathOf(e));
  journal_.places.assign(journal_.content.entries.size(), Place::Old);
  journal_.before = unresolved_ ? Before::Unresolved : DatabaseIn(Folder());
  if (const Fault f = journal_.Write(kJournalWriting)) {
    if (f.Stopped()) return Stopped();
    // Only a journal this replacement put in place is removed; one it could not replace stays.
    if (!journal_.onDisk.empty()) RemoveStep(journal_.path);
    return Kept(f);
  }
  return {};
}

// 3. Every new file whole on disk beside its target, then the folder flushed.
std::optional<Ending> Install::WriteNewFiles() {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (const Fault f =
            WriteFlushed(journal_.PathOf(journal_.content.entries[i]) + ".new", files_[i].bytes))
      return Failed(f);
  }
  if (const Fault f = FlushFolder(journal_.folder)) return Failed(f);
  return {};
}

// 4. The journal says COMPLETE: from here on the next start completes the replacement.
std::optional<Ending> Install::SayComplete() {
  if (const Fault f = journal_.Write(kJournalComplete)) return Failed(f);
  return {};
}

// 5. Put in place, the old file kept aside until all are in place.
std::optional<Ending> Install::PutInPlace() {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const InstallJournalEntry& e = journal_.content.entries[i];
    const std::string target = journal_.PathOf(e);
    if (e.hadOld) {
      if (const Fault f = RenameStep(target, target + ".old")) return Failed(f);
      journal_.places[i] = Place::Aside;
    }
    if (const Fault f = RenameStep(target + ".new", target)) return Failed(f);
    journal_.places[i] = Place::New;
  }
  return {};
}

// 6. The new edition is in place; the old files, the kept copies and the journal go.
Ending Install::CleanUp() { return Installed(journal_.Finish()); }

Ending Install::Failed(const Fault& cause) {
  if (cause.Stopped()) return Stopped();
  Fault undoing;  // met while the journal was changed to say UNDOING
  Fault recovery;
  std::vector<Fault> notes;
  // A journal that says COMPLETE has the next start put the new files in place: it says
  // UNDOING before an old file goes back.
  if (journal_.onDisk == kJournalComplete) undoing = journal_.Write(kJournalUndoing);
  if (undoing.Stopped()) return Stopped();
  if (journal_.onDisk == kJournalComplete)
    recovery = journal_.RollForward(&notes);  // it could not: the new edition goes in place
  else
    recovery = journal_.RollBack();
  if (recovery.Stopped() || AnyStopped(notes)) return Stopped();
  const auto at = [&](Place p) {
    return std::all_of(journal_.places.begin(), journal_.places.end(),
                       [p](Place q) { return q == p; });
  };
  if (at(Place::New)) return Installed(notes);
  const bool stillOld = at(Place::Old);
  if (stillOld && journal_.onDisk != kJournalComplete) return Kept(cause);
  // Mixed, or the old files with the new ones still to be put in place at the next start.
  return {InstallOutcome::Unfinished, FailureOf(cause.ec),
          NotUndone(cause, undoing, recovery, journal_, stillOld)};
}

Ending Install::Kept(const Fault& cause) const {
  const std::string advice = cause.inTheWay.empty() ? "" : " " + MoveFolder(cause.inTheWay);
  return {InstallOutcome::Kept, FailureOf(cause.ec), cause.text + advice + KeptEnd()};
}

Ending Install::Stopped() const {
  return {InstallOutcome::Unfinished, FileFailure::Other, kInstallStoppedText};
}

Ending Install::Installed(const std::vector<Fault>& notes) const {
  if (AnyStopped(notes)) return Stopped();
  return {InstallOutcome::Installed, FileFailure::None,
          CleanUpNotes(notes, !journal_.onDisk.empty())};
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

}  // namespace tarvex
