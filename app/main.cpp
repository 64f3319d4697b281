#include "export/ExportCommand.h"
#include "export/Version.h"

#include "AboutBox.h"
#include "CaseDialog.h"
#include "CaseEditDialog.h"
#include "CommandTable.h"
#include "Settings.h"
#include "FormatBlockDialog.h"
#include "FormatStrukDialog.h"
#include "MainWindow.h"
#include "PrintCancelDialog.h"
#include "window/BlockTextDialog.h"
#include "Translations.h"
#include "model/ModelGlobals.h"
#include "persist/RecoveryStore.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTimer>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setOrganizationName(QStringLiteral("Quelbrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Quelbrix"));
    // The drawing settings hold for pictures made from the command line too.
    OperatorSymbols = ProgramSettings()->value(QLatin1String(SettingOperatorSymbols), false).toBool();

    const CommandLine cmd = CommandLine::Parse(args);
    if (cmd.What != CommandLine::Action::Editor)
        return RunCommandLine(cmd, argc, argv);

    MakeSystemLocaleGermanForQt();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(ProgramVersion());
    // The desktop appends the display name to every window's title; the frame
    // window's caption "Quelbrix" already is it, so it shows once there and
    // names the program in the dialogs' titles. The full title with the
    // version is what the minimised program is called.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quelbrix"));
    // Wayland and the task bars find the icon and the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.quelbrix.Quelbrix"));
    const QString applicationTitle = QStringLiteral("Quelbrix V") + ProgramVersion();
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
    mainForm.EnableRecovery(RecoveryStore::DefaultFolder());
    QTimer::singleShot(0, &mainForm, [&mainForm, files] { mainForm.OpenAtStart(files); });
    app.exec();
    return 0;
}
