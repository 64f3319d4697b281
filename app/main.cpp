#include "export/ExportCommand.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cmd = CommandLine::Parse(args);
    if (cmd.What != CommandLine::Action::Editor)
        return RunCommandLine(cmd, argc, argv);

    // The editor's windows are not built yet; the export works already.
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << QString::fromUtf8(
        "Quelbrix: Das Editorfenster ist noch im Bau.\n"
        "Diagramme lassen sich schon ausgeben: quelbrix --export DATEI.STR AUSGABE.svg|.pdf|.png|.STR\n");
    return 0;
}
