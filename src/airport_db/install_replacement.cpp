/*
 * Carries out and repairs the replacement recorded in an install journal. Write moves the journal
 * between states through a temporary file renamed over it. RollForward renames each ".new" file
 * over its target and then cleans up with Finish, and RollBack puts ".old" files back or removes
 * files that had none before. The state of each file is read from which of target, .new and .old
 * exist, so a repeated step finds its work done. onDisk follows the state last written and is
 * cleared once the journal is removed.
 */
#include "airport_db/install_replacement.h"

#include <algorithm>

#include "airport_db/data_files.h"
#include "airport_db/install_messages.h"

namespace tarvex::installing {

Fault Journal::Write(const char* newState) {
  content.state = newState;
  const std::string temp = path + ".tmp";
  // Whatever lies at the temporary name is removed, never written through.
  Fault f = RemoveStep(temp);
  if (!f) f = WriteFlushed(temp, FormatInstallJournal(content));
  if (!f) f = RenameStep(temp, path);
  if (f) {
    if (!f.Stopped()) RemoveStep(temp);  // the journal in place is unchanged
    return f;
  }
  // onDisk changes only after the rename succeeded, and the folder flush makes the rename reach
  // disk.
  onDisk = newState;
  return FlushFolder(folder);
}

Fault Journal::RollBack() {
  Fault first;
  for (std::size_t i = 0; i < content.entries.size(); ++i) {
    const InstallJournalEntry& e = content.entries[i];
    const std::string target = PathOf(e);
    const std::string fresh = target + ".new";
    const std::string old = target + ".old";
    Fault f;
    if (e.hadOld) {
      if (Exists(fresh)) {
        // Not yet put in place; when only moved aside, the old file goes back.
        if (!Exists(target)) f = RenameStep(old, target);
      } else if (Exists(old)) {
        f = RenameStep(old, target);  // the new file was in place: the old one over it
      }
    } else if (!Exists(fresh) && Exists(target)) {
      f = RemoveStep(target);  // the new file in the place of none
    }
    // A stopped step ends the roll-back at once. Other faults are kept (the first is returned) and
    // leave that file's place unchanged.
    if (f.Stopped()) return f;
    if (f) {
      if (!first) first = f;  // the other files still go back
      continue;
    }
    SetPlace(i, Place::Old);
  }
  if (first) return first;
  // Only once every file is back are the leftover .new files removed and flushed, and only then is
  // the journal removed.
  whole = true;
  for (const InstallJournalEntry& e : content.entries)
    if (Fault f = RemoveStep(PathOf(e) + ".new")) return f;
  if (Fault f = FlushFolder(folder)) return f;
  if (Fault f = RemoveStep(path)) return f;
  onDisk.clear();
  return FlushFolder(folder);
}

Fault Journal::RollForward(std::vector<Fault>* notes) {
  for (std::size_t i = 0; i < content.entries.size(); ++i) {
    const std::string target = PathOf(content.entries[i]);
    const std::string fresh = target + ".new";
    if (Exists(fresh))
      if (Fault f = RenameStep(fresh, target)) return f;
    // A failed rename returns with `whole` still false; files already renamed keep Place::New.
    SetPlace(i, Place::New);
  }
  whole = true;
  *notes = Finish();
  return {};
}

bool Journal::AllStillOld() const {
  return std::all_of(content.entries.begin(), content.entries.end(),
                     [this](const InstallJournalEntry& e) {
                       // True when no file has been touched yet: every .new is still waiting, and
                       // each target exists exactly when it existed before.
                       return Exists(PathOf(e) + ".new") && Exists(PathOf(e)) == e.hadOld;
                     });
}

std::vector<std::string> Journal::Names() const {
  std::vector<std::string> names;
  for (const InstallJournalEntry& e : content.entries) names.push_back(e.name);
  return names;
}

std::vector<Fault> Journal::Finish() {
  if (Fault f = FlushFolder(folder)) return {f};
  std::vector<Fault> faults;
  std::vector<std::string> copies;
  for (const InstallJournalEntry& e : content.entries) copies.push_back(PathOf(e) + ".old");
  const std::vector<std::string> kept = KeptCopies(folder, Names());
  copies.insert(copies.end(), kept.begin(), kept.end());
  for (const std::string& copy : copies) {
    Fault f = RemoveStep(copy);
    if (f.Stopped()) return {f};
    if (f) {
      f.text += kCopyLeftText;
      faults.push_back(std::move(f));
    }
  }
  // Any copy that was not removed keeps the journal, so the next start retries the clean-up.
  if (!faults.empty()) return faults;
  if (Fault f = RemoveStep(path)) {
    faults.push_back(std::move(f));
    return faults;
  }
  onDisk.clear();
  // The new files are on disk; a journal whose removal did not reach it is finished again at
  // the next start, with nothing left to do.
  if (Fault f = FlushFolder(folder); f.Stopped()) return {f};
  return faults;
}

Before Journal::BeforeIt() const {
  // Kept copies make the earlier state unknown. Only the airport and runway files decide the
  // result; the date stamp is not checked.
  if (!KeptCopies(folder, Names()).empty()) return Before::Unresolved;
  for (const char* name : {kAirportDataFileName, kRunwayDataFileName}) {
    const auto e = std::find_if(content.entries.begin(), content.entries.end(),
                                [name](const InstallJournalEntry& entry) {
                                  return LowerCaseName(entry.name) == LowerCaseName(name);
                                });
    const bool stood =
        e != content.entries.end()
            ? e->hadOld
            : DataFileEntryAt(FindFileNoCase(folder.string(), name)).kind == FileEntry::Kind::File;
    if (!stood) return Before::None;
  }
  return Before::Database;
}

JournalState LoadJournal(const std::string& folder, Journal* journal, std::string* why) {
  // An empty folder means the current one, and the journal is looked up ignoring letter case.
  // onDisk is set only from a whole journal.
  journal->folder = fs::path(folder.empty() ? std::string(".") : folder);
  journal->path = FindFileNoCase(journal->folder.string(), kInstallJournalFileName);
  const JournalState state = ReadInstallJournal(journal->path, &journal->content, why);
  if (state == JournalState::Whole) journal->onDisk = journal->content.state;
  return state;
}

}  // namespace tarvex::installing
