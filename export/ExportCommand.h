#pragma once

#include "Export.h"

#include <QString>
#include <QStringList>

// The program's command line: without options the editor starts; "--export
// IN OUT [--dpi N]" writes a document into another format without any window;
// "--help" shows the usage.
struct CommandLine {
    enum class Action { Editor, Help, Export, Error };

    Action What = Action::Editor;
    QString Input;
    QString Output;
    int Dpi = DefaultExportDpi;
    QString Error; // German, for Action::Error

    // args without the program name.
    static CommandLine Parse(const QStringList& args);
};

// Exit codes of the command-line actions.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

QString UsageText();

// Runs a command-line action other than the editor: prints the usage or the
// usage error, or exports on a headless QGuiApplication made from argc/argv.
// Prints nothing when an export succeeds. Returns the exit code.
int RunCommandLine(const CommandLine& cmd, int& argc, char** argv);
