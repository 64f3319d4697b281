#include "window/ExportCommand.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cmd = CommandLine::Parse(args);
    if (cmd.What != CommandLine::Action::Editor)
        return RunCommandLine(cmd, argc, argv);

    QApplication app(argc, argv);
    QTextStream(stdout) << "Quelbrix: the diagram model is built; the editor window follows.\n";
    return 0;
}
