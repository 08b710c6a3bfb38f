// The seam between the windows and the platform's modal dialogs and the end of the program:
// message boxes, the open and save file dialogs, and ending the program. The default
// implementation uses Qt; tests install their own so that no dialog waits for a person.
#pragma once

#include <QString>

class QWidget;

namespace tarvex::ui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message box with an OK button and the program's title.
  virtual void Message(QWidget* parent, const QString& text) = 0;
  // A question with Yes and No under `title`; true for Yes.
  virtual bool Ask(QWidget* parent, const QString& text, const QString& title) = 0;
  // The same under the program's title.
  bool Ask(QWidget* parent, const QString& text) { return Ask(parent, text, ProgramTitle()); }
  // The file dialogs: the chosen file name, or an empty text when the user cancels. `filter`
  // is in the "Description (*.ext)|*.ext" form of the program's file types; the dialog opens
  // in `folder` (or where the platform chooses, when empty) and offers the file name `name`
  // (or none; a name with its own folder opens there).
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& folder, const QString& name) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& folder, const QString& name) = 0;
  QString OpenFileName(QWidget* parent, const QString& title, const QString& filter) {
    return OpenFileName(parent, title, filter, QString(), QString());
  }
  QString SaveFileName(QWidget* parent, const QString& title, const QString& filter) {
    return SaveFileName(parent, title, filter, QString(), QString());
  }
  // The caption of message boxes and questions: "Tarvex".
  static QString ProgramTitle() { return QStringLiteral("Tarvex"); }
  // Ends the program at once: no further window handler runs.
  virtual void EndProgram() = 0;
};

// The dialogs in use (the Qt ones unless a test installed others).
Dialogs& CurrentDialogs();
// Installs `dialogs` (not owned); nullptr puts the Qt ones back.
void SetDialogs(Dialogs* dialogs);

// True once EndProgram has run: window handlers that would end the program again, or write
// the settings file again while it closes, do nothing from then on.
bool ProgramEnding();
void SetProgramEnding(bool ending);

// "Airport (*.a3c)|*.a3c" in Qt's form: "Airport (*.a3c)".
QString QtFilter(const QString& filter);
// Where a Qt file dialog starts for `folder` and `name`: the name in the folder (a name with a
// folder of its own as it is), or the folder alone, marked as a folder by its closing
// separator, so that Qt never takes the folder's last part for a file name. A folder that
// does not exist is replaced by the home folder.
QString QtDialogStart(const QString& folder, const QString& name);
// The entry of `filter` (in Qt's form, as QtFilter gives it) whose patterns match `name`, or
// the first entry when none does. The dialog opens with it, so an offered "report.rtf" opens
// under the rich text entry: the entry shown always matches the files listed, which Qt would
// otherwise list with the offered file whatever entry is chosen.
QString QtNameFilterFor(const QString& filter, const QString& name);

}  // namespace tarvex::ui
