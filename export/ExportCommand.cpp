#include "ExportCommand.h"
#include "BatchExport.h"

#include "ImportCommand.h"
#include "import/ImportFile.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

namespace {

const QString kExport = QStringLiteral("--export");
const QString kExportDir = QStringLiteral("--export-dir");
const QString kFormat = QStringLiteral("--format");
const QString kDpi = QStringLiteral("--dpi");

bool IsHelp(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }
bool IsVersion(const QString& arg) { return arg == QLatin1String("--version"); }

// The toolkit's own options (QGuiApplication and QApplication take them with
// one dash or two), and whether a value follows them.
bool IsToolkitOption(const QString& arg, bool& takesValue)
{
    static const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                            "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display",
                                            "geometry", "title", "name", "visual", "ncols", "cmap", "im", "inputstyle"};
    static const char* const alone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    const int equals = name.indexOf(QLatin1Char('='));
    const bool hasValue = equals >= 0;
    if (hasValue)
        name.truncate(equals);
    if (name.startsWith(QLatin1String("qmljsdebugger"))) {
        takesValue = false;
        return true;
    }
    for (const char* o : withValue)
        if (name == QLatin1String(o)) {
            takesValue = !hasValue;
            return true;
        }
    for (const char* o : alone)
        if (name == QLatin1String(o)) {
            takesValue = false;
            return true;
        }
    return false;
}

CommandLine Failed(QString message)
{
    CommandLine cmd;
    cmd.What = CommandLine::Action::Error;
    cmd.Error = std::move(message);
    return cmd;
}

QString Unknown(const QString& arg) { return QStringLiteral("Unbekannte Angabe \u201E%1\u201C.").arg(arg); }

// The value of --dpi; 0 when it is no number in range.
int DpiOf(const QString& text)
{
    bool ok = false;
    const int dpi = text.toInt(&ok);
    return ok && dpi >= MinExportDpi && dpi <= MaxExportDpi ? dpi : 0;
}

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past the value.
// False when arg is not the option; value empty when it has none.
bool OptionValue(const QStringList& args, int& i, const QString& name, QString& value, bool& missing)
{
    const QString& arg = args[i];
    missing = false;
    if (arg == name) {
        if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))) {
            missing = true;
            return true;
        }
        value = args[++i];
        return true;
    }
    if (arg.startsWith(name + QLatin1Char('='))) {
        value = arg.mid(name.size() + 1);
        missing = value.isEmpty();
        return true;
    }
    return false;
}

// The format names "--format" takes: the extensions in lower case.
QString FormatNames()
{
    QStringList names;
    for (const ExportFormatInfo& f : ExportFormats())
        names << f.Extension.toLower();
    return names.join(QLatin1Char('|'));
}

// The editor's command line: files to open and the toolkit's options.
CommandLine ParseEditor(const QStringList& args)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-"))
            continue;
        bool takesValue = false;
        if (!IsToolkitOption(arg, takesValue))
            return Failed(Unknown(arg));
        if (takesValue)
            ++i;
    }
    return CommandLine{};
}

// Reports the toolkit's messages only when they are serious: the export
// reports its own failures, and a platform's notes would only blur them.
void ReportSeriousMessagesOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << qFormatLogMessage(type, context, message) << "\n";
}

} // namespace

CommandLine CommandLine::Parse(const QStringList& args)
{
    for (const QString& arg : args) {
        CommandLine cmd;
        if (IsHelp(arg))
            cmd.What = Action::Help;
        else if (IsVersion(arg))
            cmd.What = Action::Version;
        else
            continue;
        return cmd;
    }
    const bool exporting = std::any_of(args.begin(), args.end(), [](const QString& a) {
        return a == kExport || a.startsWith(kExportDir) || a.startsWith(kFormat) || a.startsWith(kDpi);
    });
    if (!exporting)
        return ParseEditor(args);

    CommandLine cmd;
    bool single = false;
    bool haveDir = false;
    bool haveFormat = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        QString value;
        bool missing = false;
        if (arg == kExport) {
            if (single)
                return Failed(QStringLiteral("--export ist mehrfach angegeben."));
            if (i + 2 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))
                || args[i + 2].startsWith(QLatin1String("--")))
                return Failed(QStringLiteral("--export braucht eine Eingabe- und eine Ausgabedatei."));
            cmd.Input = args[++i];
            cmd.Output = args[++i];
            single = true;
        } else if (OptionValue(args, i, kExportDir, value, missing)) {
            if (missing)
                return Failed(QStringLiteral("--export-dir braucht einen Ordner."));
            cmd.ExportDir = value;
            haveDir = true;
        } else if (OptionValue(args, i, kFormat, value, missing)) {
            if (missing)
                return Failed(QStringLiteral("--format braucht ein Format (%1).").arg(FormatNames()));
            const std::optional<ExportFormat> format = ExportFormatOf(QStringLiteral("x.") + value);
            if (!format)
                return Failed(QStringLiteral("Unbekanntes Format \u201E%1\u201C; m\u00F6glich sind %2.").arg(value, FormatNames()));
            cmd.Extension = ExportFormatInfoOf(*format).Extension;
            haveFormat = true;
        } else if (OptionValue(args, i, kDpi, value, missing)) {
            if (missing)
                return Failed(QStringLiteral("--dpi braucht eine Zahl."));
            cmd.Dpi = DpiOf(value);
            if (cmd.Dpi == 0)
                return Failed(QStringLiteral("--dpi erwartet eine ganze Zahl von %1 bis %2, nicht \u201E%3\u201C.")
                                  .arg(MinExportDpi)
                                  .arg(MaxExportDpi)
                                  .arg(value));
        } else if (arg.startsWith(QLatin1Char('-')) || single) {
            return Failed(Unknown(arg));
        } else {
            cmd.Inputs << arg;
        }
    }
    if (single && (haveDir || haveFormat || !cmd.Inputs.isEmpty()))
        return Failed(QStringLiteral("--export gilt nicht zusammen mit --export-dir und --format."));
    if (single) {
        cmd.What = Action::Export;
        const ExportResult request = CheckExportRequest(cmd.Output, cmd.Dpi);
        if (!request.Ok)
            return Failed(request.Message);
        return cmd;
    }
    if (!haveDir && !haveFormat)
        return Failed(QStringLiteral("--dpi gilt nur zusammen mit --export oder --export-dir."));
    if (!haveDir)
        return Failed(QStringLiteral("--format gilt nur zusammen mit --export-dir."));
    if (!haveFormat)
        return Failed(QStringLiteral("--export-dir braucht --format (%1).").arg(FormatNames()));
    if (cmd.Inputs.isEmpty())
        return Failed(QStringLiteral("--export-dir braucht mindestens eine Eingabedatei."));
    cmd.What = Action::Batch;
    return cmd;
}

QString UsageText()
{
    return QStringLiteral(
               "Aufruf:\n"
               "  quelbrix [DATEI.STR \u2026]                 startet den Editor und \u00F6ffnet die Dateien\n"
               "  quelbrix --export EINGABE AUSGABE [--dpi N]\n"
               "                                         schreibt das Struktogramm ohne Fenster in eine Datei\n"
               "  quelbrix --export-dir ORDNER --format FORMAT [--dpi N] DATEI \u2026\n"
               "                                         schreibt jede Datei als ORDNER/NAME.FORMAT\n"
               "  quelbrix --help                        zeigt diese Hilfe\n"
               "  quelbrix --version                     zeigt die Version\n"
               "\n"
               "Die Endung der Ausgabedatei (bei --format das Format) bestimmt, was entsteht:\n"
               "  svg   Vektorgrafik in Originalgr\u00F6\u00DFe (Millimeter)\n"
               "  pdf   eine Seite in der Gr\u00F6\u00DFe des Rahmens\n"
               "  png   Rasterbild mit %1 dpi, oder N dpi mit --dpi N (%2 bis %3)\n"
               "  str   das Struktogramm, so gespeichert, wie der Editor es speichert\n"
               "  tex   LaTeX f\u00FCr das Paket struktex\n"
               "  typ   Typst f\u00FCr das Paket nassi\n"
               "  py, java, c, pas\n"
               "        Programmger\u00FCst in Python, Java, C oder Pascal (UTF-8)\n"
               "\n"
               "--export-dir schreibt die \u00FCbrigen Dateien weiter, wenn eine nicht gelesen oder\n"
               "geschrieben werden kann, \u00FCberschreibt nie eine der Eingabedateien und schreibt\n"
               "keine von zwei Dateien, die denselben Ausgabenamen erg\u00E4ben.\n"
               "\n"
                              "Die Eingabe darf auch ein Python-Programm (.py) oder ein Diagramm aus\n"
               "Structorizer (.nsd) oder Struktog (.json) sein. Jede Funktion eines\n"
               "Programms wird ein eigenes Struktogramm: das erste geht nach AUSGABE,\n"
               "die weiteren nach AUSGABE mit _2, _3 ... vor der Endung (prog.STR,\n"
               "prog_2.STR, ...). Was nur angen\u00E4hert \u00FCbernommen wurde, nennt ein Hinweis.\n"
               "\n"
               "Bei einem Fehler nennt das Programm Datei und Grund und endet mit Status 1,\n"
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
    case CommandLine::Action::Version:
        QTextStream(stdout) << "Quelbrix " << ProgramVersion() << "\n";
        return ExitOk;
    case CommandLine::Action::Error:
        err << "Fehler: " << cmd.Error << "\n\n" << UsageText();
        return ExitUsage;
    case CommandLine::Action::Editor:
        return ExitUsage; // not a command-line action
    case CommandLine::Action::Export:
    case CommandLine::Action::Batch:
        break;
    }
    // No window is ever shown: the export needs fonts, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(ReportSeriousMessagesOnly);
    QGuiApplication app(argc, argv);
    if (cmd.What == CommandLine::Action::Batch)
        return ExportBatch(cmd.Inputs, cmd.ExportDir, cmd.Extension, cmd.Dpi, err) ? ExitOk : ExitFailure;
    QStringList notes;
    const ExportResult result = ForeignFormatOf(cmd.Input) ? ExportImported(cmd.Input, cmd.Output, cmd.Dpi, notes)
                                                           : ExportDocument(cmd.Input, cmd.Output, cmd.Dpi);
    for (const QString& note : notes)
        err << "Hinweis: " << note << "\n";
    if (result.Ok) {
        if (!result.Message.isEmpty())
            err << "Hinweis: " << result.Message << "\n";
        return ExitOk;
    }
    err << "Fehler: " << result.Message << "\n";
    return ExitFailure;
}
