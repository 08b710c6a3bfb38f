// What the pilot reads of the install of an edition (install.h): the faults of its steps, what
// an install that changed nothing leaves in place, and what a start found. Each text names the
// file and what could not be done with it; how the install goes: docs/architecture.md, "The
// install of an edition".
#pragma once

#include <string>
#include <system_error>
#include <vector>

#include "airport_db/install_steps.h"

namespace tarvex::installing {

struct Journal;

// ---- The faults of the steps -----------------------------------------------------------

Fault FileFault(const std::string& path, const std::string& what, const std::error_code& ec);

Fault FolderNotFlushed(const std::string& folder, const std::error_code& ec);

// What the pilot reads of a folder holding files at a name the install needs.
Fault FolderInTheWay(const std::string& path, const char* where);

// ---- An install that changed nothing ---------------------------------------------------

// The files offered, one by one: `path` is none of the database files of the program folder, or
// is one of them named twice.
std::string NotADatabaseFile(const std::string& path);

// A folder at the name `path` of a file the install is to replace, which it never moves aside:
// what stands there and what to do.
std::string FolderAtAFilesName(const std::string& path);

// A folder holding files at the journal's name `path`.
std::string FolderAtTheJournal(const std::string& path);

Fault FolderNotRead(const std::string& folder, const std::error_code& ec);

// An ".old" copy and a ".kept" copy of one file, each of which may be the only copy of it.
std::string TwoCopiesOfOneFile(const std::string& old, const std::string& kept);

// The end of the message of an install that left the files of `folder` as they were.
std::string KeptEnd(Before before, const std::vector<std::string>& keptCopies,
                    const fs::path& folder);

std::string MoveFolder(const std::string& path);

// What the pilot reads of what stands where an install keeps its own copies: `strange`, at the
// names of its ".old" and ".kept" copies, are no files; `folders`, at the names of its new
// files or of its record's temporary file, hold files. None of them is moved or removed.
std::string InTheWay(const std::vector<std::string>& strange,
                     const std::vector<std::string>& folders);

// The text of the record kept while the files may mix two editions (the journal of an install
// cut short that could not be acted on is kept as it was).
inline constexpr const char* kKeptRecordText =
    "Tarvex airport database install\nAn update was cut short: the airport data may be "
    "incomplete or mix two editions until an update puts a whole edition in place.\n";

// ---- An install or a start that did not end with one whole edition --------------------

// A test's hook stopped the install as a crash would.
inline constexpr const char* kInstallStoppedText = "The install was stopped.";

// An install whose failed step (`cause`) could not be undone: the files mixed, or the old ones
// (`stillOld`) with the new ones still to be put in place at the next start. Every fault said
// once: the step that failed, the one met while the journal was changed to UNDOING
// (`undoing`; where the journal never got there, why the next start puts the new database in
// place), the step that could not set things right (`recovery`); then which file is of which
// edition until the next start, and what that start does.
std::string NotUndone(const Fault& cause, const Fault& undoing, const Fault& recovery,
                      const Journal& journal, bool stillOld);

// "the airport file is new, the runway file is missing and the date stamp is old", in that
// order whatever the order of the files: where each file of `journal` stands.
std::string WhatEachFileIs(const Journal& journal);

// ---- The clean-up once the new edition is in place -------------------------------------

// Said of a copy that could not be removed.
inline constexpr const char* kCopyLeftText = " It was left in the program folder.";

// The faults of a clean-up after the new edition was put in place, for the pilot.
std::string CleanUpNotes(const std::vector<Fault>& faults, bool journalLeft);

// ---- What a start found ----------------------------------------------------------------

// What the pilot reads at a start when copies were kept and no journal is left.
std::string KeptCopiesLeft(const std::vector<std::string>& keptCopies);

// What the pilot reads at a start when ".old" copies are left with no journal (OldCopies).
std::string OldCopiesLeft(const std::vector<std::string>& oldCopies);

// The advice after a fault met at a start: to make the folder writable, or to move out a folder
// that stands in the way.
std::string StartAdvice(const Fault& f);

// What the pilot reads when a journal cannot be acted on. A folder that holds files at its name
// is never removed: the pilot is asked to move it.
std::string NotActedOn(const std::string& path, const std::string& how);

// How the files stand after a start that could not finish an install (`forward`: toward the
// new edition), and, when they are one whole edition, which.
std::string WhereTheFilesStand(const Journal& journal, bool forward);

// A whole journal that a start could not finish (or undo): the fault `f`, where the files
// stand and what to do.
std::string NotFinished(const Fault& f, const Journal& journal, bool forward);

// A whole journal finished, the new edition in place, with what its clean-up left (`notes`).
std::string FinishedWithNotes(const std::vector<Fault>& notes, bool journalLeft);

// A whole journal finished (`forward`: the new edition put in place; else the old one back).
std::string FinishedText(bool forward);

// Said after an update that changed no file, beside the whole journal of an install cut short
// that no start could finish.
std::string NextStartFinishes(const std::string& journalPath);

}  // namespace tarvex::installing
