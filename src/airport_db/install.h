// The install of an edition of the airport database: its files replaced all together under the
// install journal (install_journal.h), and an install cut short finished or undone at the next
// start. How it goes: docs/architecture.md, "The install of an edition".
#pragma once

#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "airport_db/install_journal.h"

namespace tarvex {

// Why a file operation failed, as the update window reports it.
enum class FileFailure { None, NotFound, DeviceIO, Access, Other };

struct FileReplacement {
  std::string path;   // the file to replace or create
  std::string bytes;  // its new content, written unchanged
};

// How an install ended.
enum class InstallOutcome {
  Installed,   // the new edition is whole in place; the message is empty or a note on a
               // clean-up that failed (a copy left, with the journal, to the next start)
  Kept,        // the files are as they were before the install (a copy whose file was missing
               // put back), and stay so at the next start; the message names the file and the
               // step that failed, and ends by saying what is in place: the installed database
               // (a whole one), no database (there was none, or which data file is missing), or
               // files an install cut short left, which may mix two editions, with the copies of
               // them and the record that were kept
  Unfinished,  // neither: the message names the failed steps, says which file of which
               // edition is in place until the next start and what that start does
};

// Writes every file into a new temporary file beside its target ("<name>.new", flushed to
// disk), and only when all are complete puts them in place. The journal marks the moment all
// new files are whole on disk: a replacement cut short before it is undone by
// FinishInterruptedInstall, one cut short after it is completed, so that the files always
// belong to one replacement, the old one or the new one. A step that fails is met at once:
// before that moment the old files stay; after it the old ones are put back, or, when the
// journal cannot be changed to say so, the new ones put in place; a failure once all new files
// are in place leaves the new edition installed. Only when that too fails are the files left
// mixed (Unfinished), with the journal saying what the next start does. Nothing is written
// through a link. Only database files of one folder are replaced (IsDatabaseFileName), each
// once; any other file, and a folder at a file's name, is refused before anything is written (a
// link at a file's name is put aside as a file is, never followed). A whole journal of an earlier
// replacement is first finished; one that is damaged or cannot be read (a folder at its name
// too, when it is empty) makes way for this replacement's own, which puts a whole edition in
// place of whatever the cut-short one left, and is kept as "<name>.kept" until then: should this
// replacement fail, the next start still asks for another update. The copies an earlier
// replacement left, in any letter case, never count for this one, and none that may be the only
// copy of a file is lost: ".new" copies are removed; a file that is missing gets its ".old" copy
// back; the other ".old" copies are removed when a whole journal was finished but left for its
// clean-up (they are its own), and otherwise (no journal: it was lost; a journal just finished,
// which removed its own; or one that cannot be acted on) kept as "<name>.kept" until this
// replacement's edition is whole in place, then removed with its own copies. Only regular files
// are copies: anything else at an ".old" or ".kept" name, and a folder holding files at a ".new"
// name or the journal's temporary name, is named and left alone, and nothing is installed (the
// message says to move it out of the program folder). Files that may mix two editions keep a
// sign of it until this replacement's edition is whole: when putting back a copy would remove
// the last one, a record "<journal>.kept" is written first. The journal goes only once every
// copy is removed. `failure` is the kind of the first failed step (None when installed).
InstallOutcome ReplaceFilesTogether(const std::vector<FileReplacement>& files, FileFailure* failure,
                                    std::string* message);

// What ends an install of `files` before it changes anything, found without changing anything
// on disk, so that the update can say it before it asks the pilot anything: a file that is none
// of the database files of one folder, a folder at a file's name, or what stands where the
// install keeps its own copies (see above). The message ReplaceFilesTogether gives for it, with
// its kind in `failure`; empty when nothing stands in the way. The contents of `files` do not
// count.
std::string InstallRefusal(const std::vector<FileReplacement>& files, FileFailure* failure);

// Finishes or undoes a replacement of files that a crash cut short, by the install journal in
// `folder` (nothing to do when there is none). Run at start-up before any data file is read.
// Returns false with a message for the pilot, naming the file and saying what to do, when the
// files could not be brought to one whole edition (the journal then stays; the message says
// which edition is whole and in use, when one is), or when they were but their clean-up failed
// (the message says which edition is in place and which copy or journal temp file was left), or
// when kept copies or the kept journal of an install cut short, or ".old" copies, are left with
// no journal, also once a whole one is finished (the message asks for another update, as the
// next start would; no file is touched). A journal that is damaged or cannot be read is not
// acted on at all: no file is touched, and the message asks for another update (or, for a
// folder holding files at its name, to move that folder first). A folder holding files that
// stands where the start would remove a file of an install's own is named, with the advice to
// move it out.
bool FinishInterruptedInstall(const std::string& folder, std::string* error);

// True when an install cut short left the files of `folder` so that no start can tell which is
// of which edition: its journal cannot be acted on (damaged, unreadable, or something other
// than a file at its name), or, with no journal, kept copies of its files or its kept journal
// are left, or ".old" copies of its files (its journal was lost); only regular files count as
// copies. The update then installs the edition it is offered even when its date stamp is not
// newer (one older than the installed stamp on the pilot's Yes).
bool InstallLeftUnresolved(const std::string& folder);

// What the database files of `folder` are, said after an update that changed none of them:
// "The installed database was kept." over a whole database (its airport and runway files, and no
// sign of an install cut short); "No database was installed." where neither data file stands (a
// date stamp alone is no database), or that the files are no whole database; each data file that
// is not there named with what stands at its name (it is missing, it is a folder, ...); while a
// start asks for another update (InstallLeftUnresolved), that the airport data may be incomplete or
// mix two editions, with the copies and record kept and what to do; or, beside the whole journal of
// an install cut short that no start could finish, that the next start finishes it.
std::string FilesLeftAsTheyWere(const std::string& folder);
inline constexpr const char* kDatabaseKeptText = "The installed database was kept.";

// Every step of the two above that changes the disk (writes, flushes, renames, removals)
// first calls the hook with a short description ("write <path>", "finish writing <path>",
// "flush <path>", "rename <from> to <to>", "remove <path>"); a hook that returns false stops
// the work right there, as if the computer had stopped (nothing undone, nothing cleaned up).
// For tests of an interrupted install; none by default, and an empty hook removes it.
using InstallStepHook = std::function<bool(const std::string& step)>;
void SetInstallStepHook(InstallStepHook hook);

// For tests of a failing disk: after the step hook, an error the fault hook returns for a
// step makes that step fail with it instead of being done, and the work goes on as it does
// when the disk fails. None by default, and an empty hook removes it.
using InstallFaultHook = std::function<std::error_code(const std::string& step)>;
void SetInstallFaultHook(InstallFaultHook hook);

}  // namespace tarvex
