#include "ExportCommand.h"

#include "ImportCommand.h"
#include "import/ImportFile.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

namespace {

const QString kExport = QStringLiteral("--export");
const QString kDpi = QStringLiteral("--dpi");
const QString kDpiIs = QStringLiteral("--dpi=");

bool IsHelp(const QString& arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

CommandLine Failed(QString message)
{
    CommandLine cmd;
    cmd.What = CommandLine::Action::Error;
    cmd.Error = std::move(message);
    return cmd;
}

// The value of --dpi; 0 when it is no number in range.
int DpiOf(const QString& text)
{
    bool ok = false;
    const int dpi = text.toInt(&ok);
    return ok && dpi >= MinExportDpi && dpi <= MaxExportDpi ? dpi : 0;
}

// The export reports its own failures; the platform's notes and warnings
// (a missing runtime directory, say) would only blur them.
void ReportSeriousMessagesOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << qFormatLogMessage(type, context, message) << "\n";
}

} // namespace

CommandLine CommandLine::Parse(const QStringList& args)
{
    for (const QString& arg : args)
        if (IsHelp(arg)) {
            CommandLine cmd;
            cmd.What = Action::Help;
            return cmd;
        }
    // Anything else (the platform's own options) belongs to the editor.
    const bool exporting = args.contains(kExport) || args.contains(kDpi)
        || std::any_of(args.begin(), args.end(), [](const QString& a) { return a.startsWith(kDpiIs); });
    if (!exporting)
        return CommandLine{};

    CommandLine cmd;
    cmd.What = Action::Export;
    bool haveFiles = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == kExport) {
            if (haveFiles)
                return Failed(QStringLiteral("--export ist mehrfach angegeben."));
            if (i + 2 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))
                || args[i + 2].startsWith(QLatin1String("--")))
                return Failed(QStringLiteral("--export braucht eine Eingabe- und eine Ausgabedatei."));
            cmd.Input = args[++i];
            cmd.Output = args[++i];
            haveFiles = true;
        } else if (arg == kDpi || arg.startsWith(kDpiIs)) {
            QString value;
            if (arg == kDpi) {
                if (i + 1 >= args.size())
                    return Failed(QStringLiteral("--dpi braucht eine Zahl."));
                value = args[++i];
            } else {
                value = arg.mid(kDpiIs.size());
            }
            cmd.Dpi = DpiOf(value);
            if (cmd.Dpi == 0)
                return Failed(QStringLiteral("--dpi erwartet eine ganze Zahl von %1 bis %2, nicht \u201E%3\u201C.")
                                  .arg(MinExportDpi)
                                  .arg(MaxExportDpi)
                                  .arg(value));
        } else {
            return Failed(QStringLiteral("Unbekannte Angabe \u201E%1\u201C.").arg(arg));
        }
    }
    if (!haveFiles)
        return Failed(QStringLiteral("--dpi gilt nur zusammen mit --export."));
    const ExportResult request = CheckExportRequest(cmd.Output, cmd.Dpi);
    if (!request.Ok)
        return Failed(request.Message);
    return cmd;
}

QString UsageText()
{
    return QStringLiteral(
               "Aufruf:\n"
               "  quelbrix                               startet den Editor\n"
               "  quelbrix --export EINGABE AUSGABE [--dpi N]\n"
               "                                         schreibt das Struktogramm ohne Fenster in eine Datei\n"
               "  quelbrix --help                        zeigt diese Hilfe\n"
               "\n"
               "Die Endung der Ausgabedatei bestimmt das Format:\n"
               "  .svg  Vektorgrafik in Originalgr\u00F6\u00DFe (Millimeter)\n"
               "  .pdf  eine Seite in der Gr\u00F6\u00DFe des Rahmens\n"
               "  .png  Rasterbild mit %1 dpi, oder N dpi mit --dpi N (%2 bis %3)\n"
               "  .str  das Struktogramm, so gespeichert, wie der Editor es speichert\n"
               "\n"
               "Die Eingabe darf auch ein Python-Programm (.py) oder ein Diagramm aus\n"
               "Structorizer (.nsd) oder Struktog (.json) sein. Jede Funktion eines\n"
               "Programms wird ein eigenes Struktogramm: das erste geht nach AUSGABE,\n"
               "die weiteren nach AUSGABE mit _2, _3 ... vor der Endung (prog.STR,\n"
               "prog_2.STR, ...). Was nur angen\u00E4hert \u00FCbernommen wurde, nennt ein Hinweis.\n"
               "\n"
               "Bei einem Fehler nennt das Programm den Grund und endet mit Status 1,\n"
               "bei einem falschen Aufruf mit Status 2.\n")
        .arg(DefaultExportDpi)
        .arg(MinExportDpi)
        .arg(MaxExportDpi);
}

int RunCommandLine(const CommandLine& cmd, int& argc, char** argv)
{
    QTextStream err(stderr);
    switch (cmd.What) {
    case CommandLine::Action::Help:
        QTextStream(stdout) << UsageText();
        return ExitOk;
    case CommandLine::Action::Error:
        err << "Fehler: " << cmd.Error << "\n" << "Hilfe: quelbrix --help\n";
        return ExitUsage;
    case CommandLine::Action::Editor:
        return ExitUsage; // not a command-line action
    case CommandLine::Action::Export:
        break;
    }
    // No window is ever shown: the export needs fonts, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(ReportSeriousMessagesOnly);
    QGuiApplication app(argc, argv);
    QStringList notes;
    const ExportResult result = ForeignFormatOf(cmd.Input) ? ExportImported(cmd.Input, cmd.Output, cmd.Dpi, notes)
                                                           : ExportDocument(cmd.Input, cmd.Output, cmd.Dpi);
    for (const QString& note : notes)
        err << "Hinweis: " << note << "\n";
    if (result.Ok)
        return ExitOk;
    err << "Fehler: " << result.Message << "\n";
    return ExitFailure;
}
