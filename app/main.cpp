#include "export/ExportCommand.h"

#include "CaseDialog.h"
#include "MainWindow.h"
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
    auto* caseDlg = new TCaseDlg(&mainForm);
    mainForm.SetCaseDialog(caseDlg);

    mainForm.setWindowIconText(applicationTitle);
    mainForm.show();
    app.exec();
    return 0;
}
