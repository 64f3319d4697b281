#pragma once

#include "Export.h"
#include "Version.h"

#include <QString>
#include <QStringList>

// The program's command line: without options the editor starts (with the
// files named); "--export IN OUT [--dpi N]" writes one document into another
// format without any window; "--export-dir DIR --format F [--dpi N] FILE…"
// writes many; "--help" shows the usage and "--version" the version. Any
// other option but the toolkit's own is refused.
struct CommandLine {
    enum class Action { Editor, Help, Version, Export, Batch, Error };

    Action What = Action::Editor;
    QString Input;        // Export
    QString Output;       // Export
    QStringList Inputs;   // Batch
    QString ExportDir;    // Batch
    QString Extension;    // Batch: the format's extension, as the program writes it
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

// Runs a command-line action other than the editor: prints the usage, the
// version or the usage error (with the usage), or exports on a headless
// QGuiApplication made from argc/argv. Prints nothing when an export
// succeeds. Returns the exit code.
int RunCommandLine(const CommandLine& cmd, int& argc, char** argv);
