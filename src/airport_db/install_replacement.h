// A replacement of the database files under its journal (install_journal.h), as the install
// (install.h) and a start see it: the journal put in place, and the files moved back to the old
// edition or forward to the new one by what it says. How it goes: docs/architecture.md, "The
// install of an edition".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "airport_db/install_journal.h"
#include "airport_db/install_steps.h"

namespace tarvex::installing {

using JournalState = InstallJournalState;

// Where a file of a replacement stands: its old file in place (or none, when it had none),
// the old one moved aside with the new one not yet in place (no file), or the new one in place.
enum class Place { Old, Aside, New };

struct Journal {
  std::string path;
  fs::path folder;  // where the journal and its files lie
  InstallJournalContent content;
  // The state the journal in place says; empty when there is none of this replacement's.
  std::string onDisk;
  // Where each file stands, as far as this replacement has moved it (one a file; empty at a
  // start, which knows only the journal).
  std::vector<Place> places;
  // Set once the files are one whole edition again (by RollBack) or the new one (RollForward).
  bool whole = false;
  // What the folder held before the replacement, for the messages.
  Before before = Before::Database;

  std::string PathOf(const InstallJournalEntry& e) const { return (folder / e.name).string(); }
  void SetPlace(std::size_t i, Place place) {
    if (i < places.size()) places[i] = place;
  }

  // Puts the journal in place with `newState`: written anew beside it, flushed, renamed.
  Fault Write(const char* newState);

  // Every file as it was before the replacement (journal WRITING or UNDOING): each old file
  // back in its place first, then the new files removed, the journal last. Returns the first
  // fault; `whole` tells whether the old files were all back in place before it.
  Fault RollBack();

  // Every new file in place (journal COMPLETE), then the clean-up of Finish, whose faults go
  // into `notes`. Returns the fault of a file that could not be put in place.
  Fault RollForward(std::vector<Fault>* notes);

  // True while no new file is in place and every old one is (a journal COMPLETE, read at a
  // start): a new file not yet in place still has its ".new" copy.
  bool AllStillOld() const;

  std::vector<std::string> Names() const;

  // The new files all in place: the folder flushed, the old files removed, then the copies and
  // the record kept from an install cut short before (a whole edition is in place again), the
  // journal last. Returns every fault met. A copy that cannot be removed stays and the rest goes
  // on; the journal stays until the renames are on disk, to finish them after a power failure,
  // and while a copy is left, so that the next start removes it: an old file or a kept copy left
  // with no journal can no longer be told from one of an install cut short, and asks for
  // another update.
  std::vector<Fault> Finish();

  // What the folder held before the replacement: kept copies of an install cut short before it
  // say that the files it found may mix editions; else a whole database where its airport and
  // runway files stood (as the journal says, or on disk for a file it does not name).
  Before BeforeIt() const;
};

// How the journal of `folder` stands, read into `journal`.
JournalState LoadJournal(const std::string& folder, Journal* journal, std::string* why);

}  // namespace tarvex::installing
