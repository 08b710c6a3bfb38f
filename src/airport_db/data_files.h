// The files around the airport database: names matched without regard to case, the check
// that a coded file holds well-formed airport or runway data, the date stamps of the
// editions, the replacement of the data files all together, and the deployment settings
// file "Tarvex.cfg".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tarvex {

inline constexpr const char* kInstalledStampFileName = "DBdatumc.txt";
inline constexpr const char* kCdStampFileName = "DBdatumCD.txt";
inline constexpr const char* kCdAirportFileName = "Osam87.ini";
inline constexpr const char* kCdRunwayFileName = "Sesta87.ini";
inline constexpr const char* kDeploymentSettingsFileName = "Tarvex.cfg";
// The most the program reads of "Tarvex.cfg"; a real one holds a few lines.
inline constexpr std::size_t kDeploymentSettingsFileLimit = 1024 * 1024;

// The path of the file `name` in `folder`, matched without regard to case: the existing
// file's own name when one matches, else `folder`/`name`. When several names match (a folder
// that tells letter case apart), the one spelt exactly as `name` is taken, else the first in
// byte order, so that every reader and writer of a file takes the same one.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// Why a file operation failed, as the update window reports it.
enum class FileFailure { None, NotFound, DeviceIO, Access, Other };

// ---- Checks ------------------------------------------------------------------------------
enum class DataKind { Airports, Runways };

// True when `bytes` decode under `offset` as well-formed data of `kind`: at least one
// record; every line that is not empty decodes to printable characters only, ends with a
// comma and holds at least the fields the readers use (23 for an airport, 26 for a runway),
// with its key fields present (airport site key and identifier; runway site key). Otherwise
// false with a message saying which line is wrong and how.
bool CheckCodedData(std::string_view bytes, int offset, DataKind kind, std::string* error);

// ---- Date stamps -------------------------------------------------------------------------
// The first value of a stamp file's text: up to the first comma or line end, a quoted value
// without its quotes, surrounding blanks dropped.
std::string StampFirstValue(std::string_view text);
// The numeric value of a stamp text: the number at its start, 0 when there is none.
double StampNumber(std::string_view text);
// True when the stamp's first value is a whole number above 0 in digits alone (a usable
// edition stamp, such as 20150401).
bool StampParses(std::string_view text);

// ---- Replacing files ---------------------------------------------------------------------
struct FileReplacement {
  std::string path;   // the file to replace or create
  std::string bytes;  // its new content, written unchanged
};

// The install journal, kept in the program folder while a replacement runs: it names the
// files and says how far the replacement has come, so that one cut short by a crash or a
// power failure is finished or undone at the next start. It may name only the database files
// of its own folder (airport file, runway file, installed date stamp), and it is obeyed only
// when it is whole: its check value matches its text and its end line is there.
inline constexpr const char* kInstallJournalFileName = "DBinstall.jnl";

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
// once; any other file is refused before anything is written. A whole journal of an earlier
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
// date stamp alone is no database), or which one is missing; while a start asks for another
// update (InstallLeftUnresolved), that the airport data may be incomplete or mix two editions,
// with the copies and record kept and what to do; or, beside the whole journal of an install cut
// short that no start could finish, that the next start finishes it.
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

// ---- Deployment settings -----------------------------------------------------------------
// "Tarvex.cfg" in the program folder: lines "Key=Value"; blank lines and lines starting with
// "#" or ";" are comments. Keys: DataCodeOffset (a whole number 0 to 100) and
// UpdateServerHost (a host name or address, optionally ":port"). A key not given keeps its
// default.
struct DeploymentSettings {
  int DataCodeOffset;
  std::string UpdateServerHost;
};
DeploymentSettings DefaultDeploymentSettings();

// The setting lines of the file's text, blank and comment lines left out, handed to `visit` one
// at a time in file order, each a view into the text: the line's number, the line trimmed,
// and its key and value trimmed (a line without "=" is all key, no value).
struct DeploymentSettingLine {
  int number;
  std::string_view line;
  bool hasEquals;
  std::string_view key;
  std::string_view value;
};
void ForEachDeploymentSettingLine(std::string_view text,
                                  const std::function<void(const DeploymentSettingLine&)>& visit);

// Parses the file's text into `settings` (which keeps what the text does not set). A line
// that is not a known key with a valid value gives false with a message naming the line; the
// other lines still apply.
bool ParseDeploymentSettings(std::string_view text, DeploymentSettings* settings,
                             std::string* error);

// Reads "Tarvex.cfg" of `folder`, if there is one, and hands its text to `parse`. A missing
// file is no error; one that cannot be read, or whose text `parse` refuses, gives false with a
// message naming the file.
using DeploymentSettingsParser = std::function<bool(std::string_view text, std::string* error)>;
bool ReadDeploymentSettingsFile(const std::string& folder, const DeploymentSettingsParser& parse,
                                std::string* error);

// Reads "Tarvex.cfg" of `folder` into adb's settings. A missing file keeps the defaults and
// is no error; a damaged one gives false with a message naming the file, the good lines
// applied and the others at their defaults.
bool LoadDeploymentSettings(const std::string& folder, std::string* error);

}  // namespace tarvex
