#include "export/ExportCommand.h"

#include "AboutBox.h"
#include "CaseDialog.h"
#include "CaseEditDialog.h"
#include "FormatBlockDialog.h"
#include "FormatStrukDialog.h"
#include "MainWindow.h"
#include "PrintCancelDialog.h"
#include "window/BlockTextDialog.h"
#include "Translations.h"
#include "model/ModelGlobals.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cmd = CommandLine::Parse(args);
    if (cmd.What != CommandLine::Action::Editor)
        return RunCommandLine(cmd, argc, argv);

    MakeSystemLocaleGermanForQt();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelbrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.99b"));
    // The desktop appends the display name to every window's title; the frame
    // window's caption "Quelbrix" already is it, so it shows once there and
    // names the program in the dialogs' titles. The full title with the
    // version is what the minimised program is called.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quelbrix"));
    const QString applicationTitle = QStringLiteral("Quelbrix V0.99b");
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    InstallGermanTranslations(app);

    ResetSelectionGlobals();

    // The forms, each once for the whole run; the first is the main window.
    TMainForm mainForm;
    TForms forms;
    forms.AboutBox = new TAboutBox(&mainForm);
    forms.EditDlg = new TEditDlg(&mainForm);
    forms.FormatBlockDlg = new TFormatBlockDlg(&mainForm);
    forms.CaseDlg = new TCaseDlg(&mainForm);
    forms.CaseEditDlg = new TCaseEditDlg(&mainForm);
    forms.FormatStrukDlg = new TFormatStrukDlg(&mainForm);
    forms.PrintCancelDlg = new TPrintCancelDlg(&mainForm);
    mainForm.SetForms(forms);

    mainForm.setWindowIconText(applicationTitle);
    mainForm.ShowOnScreen();
    // Files named on the command line open as if chosen in the open dialog.
    QStringList files;
    for (const QString& arg : QCoreApplication::arguments().mid(1))
        if (!arg.startsWith(QLatin1Char('-')))
            files << arg;
    mainForm.OpenFiles(files);
    app.exec();
    return 0;
}
