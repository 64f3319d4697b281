#include "CommandTable.h"

#include "MainWindow.h"

#include <algorithm>

const std::vector<CommandRow>& CommandTable()
{
    using C = Command;
    using E = Enabling;
    using M = Menu;
    using F = TMainForm;
    const QKeySequence none;
    static const std::vector<CommandRow> rows = {
        {C::FileNew, M::File, false, "FileNewItem", "&Neu", "Eine neue Datei erzeugen", QKeySequence(Qt::CTRL | Qt::Key_N), "Strg+N", E::Always, &F::FileNew},
        {C::FileOpen, M::File, false, "FileOpenItem", "&Öffnen...", "Eine bestehende Datei öffnen", QKeySequence(Qt::CTRL | Qt::Key_O), "Strg+O", E::Always,
         &F::FileOpen},
        {C::FileExamples, M::File, false, "FileExamplesItem", "Beispie&le…", "Ein Beispiel-Struktogramm öffnen", none,
         "", E::Always, &F::FileExamples},
        {C::FileImport, M::File, false, "FileImportItem", "&Importieren…",
         "Struktogramme aus einem Python-Programm erzeugen", none, "", E::Always, &F::FileImport},
        {C::FileSave, M::File, false, "FileSaveItem", "&Speichern", "Aktuelle Datei speichern", QKeySequence(Qt::CTRL | Qt::Key_S), "Strg+S", E::HasWindows,
         &F::FileSave},
        {C::FileSaveAs, M::File, false, "FileSaveAsItem", "Speichern &Unter...",
         "Aktuelle Datei unter neuem Namen speichern", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         "Strg+Umsch+S", E::HasWindows, &F::FileSaveAs},
        {C::FileClose, M::File, false, "FileCloseItem", "S&chließen", "", QKeySequence(Qt::CTRL | Qt::Key_W), "Strg+W", E::HasWindows,
         &F::FileCloseItemClick},
        {C::FilePrint, M::File, true, "FilePrintItem", "&Drucken", "Aktuelle Datei drucken", QKeySequence(Qt::CTRL | Qt::Key_P), "Strg+P", E::HasWindows,
         &F::FilePrint},
        {C::FilePreview, M::File, false, "FilePreviewItem", "Seiten&ansicht",
         "Die Seite so zeigen, wie sie gedruckt wird", none, "", E::HasWindows, &F::FilePreview},
        {C::FileExport, M::File, false, "FileExportItem", "E&xportieren…",
         "Die Seite als PDF, SVG, PNG, LaTeX, Typst oder Programmgerüst speichern", none, "", E::HasWindows,
         &F::FileExport},
        {C::FilePrintSetup, M::File, false, "FilePrintSetupItem", "Drucker&einrichtung...",
         "Druckereinrichtung ändern", none, "", E::HasWindows, &F::FilePrintSetup},
        {C::FileExit, M::File, true, "FileExitItem", "&Beenden", "Diese Anwendung beenden", QKeySequence(Qt::CTRL | Qt::Key_Q), "Strg+Q", E::Always,
         &F::FileExit},

        {C::EditUndo, M::Edit, false, "EditUndoItem", "&Rückgängig", "Die letzte Aktion rückgängig machen",
         QKeySequence(Qt::CTRL | Qt::Key_Z), "Strg+Z", E::CanUndo, &F::EditUndo},
        {C::EditRedo, M::Edit, false, "EditRedoItem", "&Wiederherstellen", "Die rückgängig gemachte Aktion wiederherstellen",
         QKeySequence(Qt::CTRL | Qt::Key_Y), "Strg+Y", E::CanRedo, &F::EditRedo,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {C::EditCut, M::Edit, true, "EditCutItem", "&Ausschneiden", "Markiertes Element löschen",
         QKeySequence(Qt::CTRL | Qt::Key_X), "Strg+X", E::CanCutCopy, &F::EditCut},
        {C::EditCopy, M::Edit, false, "EditCopyItem", "&Kopieren", "Markiertes Element in Zwischenablage kopieren",
         QKeySequence(Qt::CTRL | Qt::Key_C), "Strg+C", E::CanCutCopy, &F::EditCopy},
        {C::EditPaste, M::Edit, false, "EditPasteItem", "&Einfügen", "Inhalt der Zwischenablage einfügen",
         QKeySequence(Qt::CTRL | Qt::Key_V), "Strg+V", E::CanPaste, &F::EditPaste},
        {C::EditDelete, M::Edit, false, "EditDeleteItem", "&Löschen", "Aktuelle Markierung löschen",
         QKeySequence(Qt::CTRL | Qt::Key_Delete), "Strg+Entf", E::CanCutCopy, &F::EditDelete},
        {C::EditSelectAll, M::Edit, false, "EditSelectAllItem", "Alles &markieren",
         "Alle Elemente des Struktogramms markieren", QKeySequence(Qt::CTRL | Qt::Key_A), "Strg+A", E::HasWindows,
         &F::EditSelectAll},
        {C::GraphCopy, M::Edit, true, "GraphCopyItem", "&Graphik kopieren", "", QKeySequence(Qt::CTRL | Qt::Key_G),
         "Strg+G", E::HasWindows, &F::GraphCopyItemClick},
        {C::EditCopySelectionPicture, M::Edit, false, "EditCopySelectionPictureItem", "Auswahl als Gra&phik kopieren",
         "Die markierten Elemente als Graphik in die Zwischenablage kopieren",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), "Strg+Umsch+G", E::HasSelection, &F::EditCopySelectionPicture},

        {C::FormatStrukt, M::Format, false, "FormatStruktItem", "&Struktogramm...",
         "Format des komplette Struktogramms festlegen", none, "", E::HasWindows, &F::FormatStruktItemClick},
        {C::FormatBlock, M::Format, false, "FormatBlockItem", "&Block...", "Format des ausgewählten Blockes festlegen",
         none, "", E::HasSelection, &F::FormatBlockItemClick},
        {C::FormatFitPage, M::Format, true, "FormatFitPageItem", "Auf Seite &einpassen",
         "Den Maßstab so wählen, dass das ganze Struktogramm auf das Blatt passt", none, "", E::HasWindows,
         &F::FormatFitPage},
        {C::FormatOperatorSymbols, M::Format, false, "FormatOperatorSymbolsItem", "&Operatoren als Zeichen darstellen",
         "<=, >=, <> und != als â¤, â¥ und â  zeichnen", none, "", E::Always,
         &F::FormatOperatorSymbols, {}, SettingOperatorSymbols},

        {C::WindowTile, M::Window, false, "WindowTileItem", "&Nebeneinander", "Alle Fenster nebeneinander anordnen",
         none, "", E::HasWindows, &F::WindowTile},
        {C::WindowCascade, M::Window, false, "WindowCascadeItem", "&Übereinander",
         "Alle Fenster übereinander anordnen", none, "", E::HasWindows, &F::WindowCascade},
        {C::WindowArrange, M::Window, false, "WindowArrangeItem", "&Symbole anordnen", "Alle Symbole anordnen", none,
         "", E::HasWindows, &F::WindowArrange},

        {C::HelpContents, M::Help, false, "HelpContentsItem", "&Inhalt", "Inhaltsübersicht der Hilfe anzeigen",
         QKeySequence(Qt::Key_F1), "F1", E::Always, &F::HelpContents},
        {C::HelpSearch, M::Help, false, "HelpSearchItem", "&Suchen...", "Hilfe zu einem Thema suchen",
         QKeySequence(Qt::SHIFT | Qt::Key_F1), "Umsch+F1", E::Always, &F::HelpSearch},
        {C::HelpHowToUse, M::Help, false, "HelpHowToUseItem", "&Hilfe benutzen",
         "Hilfe zur Benutzung des Hilfesystems", none, "", E::Always, &F::HelpHowToUse},
        {C::HelpAbout, M::Help, true, "HelpAboutItem", "Inf&o...", "Programminformationen anzeigen", none, "",
         E::Always, &F::HelpAboutItemClick},
    };
    return rows;
}

const CommandRow& RowOf(Command id)
{
    const auto& rows = CommandTable();
    return *std::find_if(rows.begin(), rows.end(), [id](const CommandRow& r) { return r.Id == id; });
}

QString MenuCaption(Menu menu)
{
    switch (menu) {
    case Menu::File:
        return QStringLiteral("&Datei");
    case Menu::Edit:
        return QStringLiteral("&Bearbeiten");
    case Menu::Format:
        return QStringLiteral("Forma&t");
    case Menu::Window:
        return QStringLiteral("&Fenster");
    case Menu::Help:
        return QStringLiteral("&Hilfe");
    }
    return QString();
}

const std::vector<SpeedBarRow>& SpeedBarTable()
{
    using C = Command;
    using K = SpeedKind;
    static const std::vector<SpeedBarRow> rows = {
        {"NewButton", "Neu|", K::Button, C::FileNew, "file-new.svg", false},
        {"OpenButton", "Öffnen|", K::Button, C::FileOpen, "file-open.svg", false},
        {"SaveButton", "Speichern|", K::Button, C::FileSave, "file-save.svg", false},
        {"CancelButton", "Rückgängig|", K::Button, C::EditUndo, "edit-undo.svg", true},
        {"RedoButton", "Wiederherstellen|", K::Button, C::EditRedo, "edit-redo.svg", false},
        {"CutButton", "Ausschneiden|", K::Button, C::EditCut, "edit-cut.svg", false},
        {"CopyButton", "Kopieren|", K::Button, C::EditCopy, "edit-copy.svg", false},
        {"PasteButton", "Einfügen|", K::Toggle, C::EditPaste, "edit-paste.svg", false},
        {"ZoomBox", "Zoom", K::ZoomBox, std::nullopt, "", true},
        // The button names are swapped against their commands, as they always were.
        {"CascadeButton", "Nebeneinander|", K::Button, C::WindowTile, "window-tile.svg", true},
        {"TileButton", "Überlappend|", K::Button, C::WindowCascade, "window-cascade.svg", false},
        {"ArrangeButton", "Anordnen|", K::Button, C::WindowArrange, "window-arrange.svg", false},
        {"FileExitButton", "Beenden|", K::Button, C::FileExit, "file-exit.svg", true},
        {"HelpContentsButton", "Hilfeinhalt|", K::Button, C::HelpContents, "help-contents.svg", true},
    };
    return rows;
}

const std::vector<PaletteRow>& PaletteTable()
{
    static const std::vector<PaletteRow> rows = {
        {"SelectButton", "Auswählen", "tool-select.svg"},
        {"TextButton", "Text eingeben", "tool-text.svg"},
        {"BlockButton", "Anweisung", "tool-block.svg"},
        {"IfButton", "Bedingte Anweisung", "tool-if.svg"},
        {"WhileButton", "Kopfgesteuerte Schleife", "tool-while.svg"},
        {"RepeatButton", "Fußgesteuerte Schleife", "tool-repeat.svg"},
        {"EndlosButton", "Endlosschleife", "tool-endlos.svg"},
        {"CaseButton", "Fallunterscheidung", "tool-case.svg"},
        {"CallButton", "Aufruf", "tool-call.svg"},
        {"ExitButton", "Aussprung", "tool-exit.svg"},
    };
    return rows;
}

QString HintShortPart(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }

QString HintLongPart(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
