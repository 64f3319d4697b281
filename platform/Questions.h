#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace pf {

enum class Answer { Yes, No, Cancel };

// The questions and messages the editor puts to its user. The real one shows
// German message boxes; tests install their own to answer without a modal
// event loop.
class Questions {
public:
    virtual ~Questions() = default;

    // A confirmation box titled "Bestätigen" with "&Ja", "&Nein" and "&Abbruch".
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // An error box titled "Fehler" with one "&OK" button.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // The save dialog: filter "Struktogramme (*.STR *.str);;Alle Dateien (*)",
    // suggested as the proposed path (a bare name or a directory and name),
    // asking before overwriting. The chosen path, or an empty text when the
    // user cancelled. The message-box questions show the file dialog; a fake
    // that does not answer it cancels.
    virtual QString AskSaveFileName(QWidget* parent, const QString& suggested);
    // The open dialog (OpenFileFilter), showing the folder given (an
    // empty text: the dialog's own choice); the files chosen, none when the
    // user cancelled (also in a fake that does not answer it).
    virtual QStringList AskOpenFileNames(QWidget* parent, const QString& folder = QString());
    // The print preview of the printer's page, drawn by paint (again for each
    // printer the preview prints on); returns when the user closes it. A fake
    // that does not show it does nothing.
    virtual void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint);
    // The import dialog for Python programs (ImportFileFilter); the files
    // chosen, none when the user cancelled (also in a fake that does not answer it).
    virtual QStringList AskImportFileNames(QWidget* parent);
    // A message box titled "Hinweis" with one "&OK" button, for what the
    // user should know but need not decide; a fake that does not show it
    // lets it pass.
    virtual void ShowNote(QWidget* parent, const QString& text);
    // Runs a dialog of the program to its end and returns its result: the
    // real one in its own event loop (exec); a fake fills it in and presses
    // its buttons itself, without a modal loop.
    virtual int RunDialog(QDialog& dialog);
    // The export dialog "Exportieren" offering the formats of filter
    // ("Name (*.ext);;…"), proposing suggested and asking before overwriting;
    // a name without an extension gets the chosen format's. The chosen path,
    // or an empty text when the user cancelled (also in a fake that does not
    // answer it).
    virtual QString AskExportFileName(QWidget* parent, const QString& suggested, const QString& filter);
    // The resolution of a raster picture in dots per inch, from minimum to
    // maximum, proposing suggested; nothing when the user cancelled. A fake
    // that does not answer it takes the proposal.
    virtual std::optional<int> AskResolution(QWidget* parent, int suggested, int minimum, int maximum);
};

// The file dialogs' filter: diagrams first, then every file.
QString DiagramFileFilter();
// The open dialog's filter: the editor's own diagrams, the other editors'
// diagrams it reads, every file.
QString OpenFileFilter();
// The import dialog's filter: Python programs, then every file.
QString ImportFileFilter();

// The questions in force: the message boxes unless a test installed its own.
Questions& UserQuestions();
// Installs q (not owned; nullptr: back to the message boxes).
void SetUserQuestions(Questions* q);

} // namespace pf
