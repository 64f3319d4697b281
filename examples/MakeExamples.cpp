// Writes the example diagrams that ship with Quelbrix into a folder, through
// the same model and file code as the editor, so that each file is exactly
// what the editor saves for it:
//   qb_make_examples FOLDER
#include "model/Blocks.h"
#include "model/Case.h"
#include "model/Decision.h"
#include "model/Document.h"
#include "model/Loops.h"
#include "model/ModelGlobals.h"
#include "persist/DocumentFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <utility>
#include <vector>

namespace {

using Element = std::unique_ptr<TElement>;
using Elements = std::vector<Element>;

template <typename... E>
Elements Seq(E&&... elements)
{
    Elements seq;
    (seq.push_back(std::forward<E>(elements)), ...);
    return seq;
}

Element Make(ElementKind kind, QStringList lines)
{
    Element e = CreateElement(kind);
    e->Lines = std::move(lines);
    e->InitContent();
    return e;
}

// The sequence holds the elements instead of its empty statement; none
// leaves the empty statement.
void Fill(TStruktogramm& seq, Elements elements)
{
    if (elements.empty())
        return;
    seq.Clear();
    for (Element& e : elements)
        seq.Append(std::move(e));
}

Element Block(QStringList lines) { return Make(ElementKind::Block, std::move(lines)); }
Element Call(const QString& text) { return Make(ElementKind::Call, {text}); }
Element Exit(const QString& text) { return Make(ElementKind::Exit, {text}); }

Element If(const QString& condition, Elements yes, Elements no = {})
{
    Element e = Make(ElementKind::If, {condition});
    auto& decision = static_cast<TIf&>(*e);
    Fill(*decision.YesBranch, std::move(yes));
    Fill(*decision.NoBranch, std::move(no));
    return e;
}

Element Loop(ElementKind kind, QStringList lines, Elements body)
{
    Element e = Make(kind, std::move(lines));
    Fill(*static_cast<TLoop&>(*e).Body, std::move(body));
    return e;
}

Element While(const QString& condition, Elements body) { return Loop(ElementKind::While, {condition}, std::move(body)); }
Element Repeat(const QString& condition, Elements body) { return Loop(ElementKind::Repeat, {condition}, std::move(body)); }
Element Endless(Elements body) { return Loop(ElementKind::Endlos, {}, std::move(body)); }

// A case whose last branch is the otherwise branch.
Element Case(const QString& selector, std::vector<std::pair<QString, Elements>> branches)
{
    Element e = CreateElement(ElementKind::Case);
    auto& kase = static_cast<TCase&>(*e);
    kase.Lines = QStringList{selector};
    kase.CaseCount = static_cast<std::int16_t>(branches.size());
    kase.HasOtherwise = true;
    kase.InitContent();
    for (std::size_t i = 0; i < branches.size(); ++i) {
        kase.Labels[static_cast<int>(i)] = branches[i].first;
        Fill(*kase.Branches[i], std::move(branches[i].second));
    }
    return e;
}

struct Example {
    const char* file;
    QString title;
    QStringList comment;
    Elements diagram;
};

std::vector<Example> Examples()
{
    std::vector<Example> examples;
    examples.push_back(
        {"ggt-euklid.STR",
         "Größter gemeinsamer Teiler (Euklid)",
         {"Euklids Algorithmus mit dem Rest der ganzzahligen Division.", "a und b sind natürliche Zahlen."},
         Seq(Block({"Eingabe: a, b"}),
             While("solange b > 0", Seq(Block({"r := a mod b", "a := b", "b := r"}))),
             Block({"Ausgabe: a"}))});
    examples.push_back(
        {"lineare-suche.STR",
         "Lineare Suche",
         {"Sucht x in der Liste a[1..n] von vorn nach hinten.", "Ist x gefunden, verlässt ein Aussprung die Schleife."},
         Seq(Block({"Eingabe: a[1..n], x", "stelle := 0"}),
             While("für i := 1 bis n",
                   Seq(If("a[i] = x ?", Seq(Block({"stelle := i"}), Exit("Schleife verlassen"))))),
             If("stelle = 0 ?", Seq(Block({"Ausgabe: \"nicht gefunden\""})),
                Seq(Block({"Ausgabe: \"gefunden an Stelle \", stelle"}))))});
    examples.push_back(
        {"binaere-suche.STR",
         "Binäre Suche",
         {"Sucht x in der aufsteigend sortierten Liste a[1..n].", "Jeder Schritt halbiert den Bereich, der noch in Frage kommt."},
         Seq(Block({"Eingabe: a[1..n], x", "links := 1", "rechts := n", "gefunden := falsch"}),
             While("solange links <= rechts und nicht gefunden",
                   Seq(Block({"mitte := (links + rechts) div 2"}),
                       If("a[mitte] = x ?", Seq(Block({"gefunden := wahr"})),
                          Seq(If("a[mitte] < x ?", Seq(Block({"links := mitte + 1"})),
                                 Seq(Block({"rechts := mitte - 1"}))))))),
             If("gefunden ?", Seq(Block({"Ausgabe: mitte"})), Seq(Block({"Ausgabe: \"nicht vorhanden\""}))))});
    examples.push_back(
        {"bubblesort.STR",
         "Sortieren durch Vertauschen (Bubblesort)",
         {"Benachbarte Elemente in falscher Reihenfolge werden vertauscht;", "nach jedem Durchlauf steht das größte am Ende."},
         Seq(Block({"Eingabe: a[1..n]"}),
             While("für i := n - 1 abwärts bis 1",
                   Seq(While("für j := 1 bis i",
                             Seq(If("a[j] > a[j + 1] ?", Seq(Block({"h := a[j]", "a[j] := a[j + 1]", "a[j + 1] := h"}))))))),
             Block({"Ausgabe: a[1..n]"}))});
    examples.push_back(
        {"auswahlsortieren.STR",
         "Sortieren durch Auswahl",
         {"Das kleinste Element des unsortierten Rests kommt an dessen Anfang.", "Tausche ist ein eigenes Unterprogramm."},
         Seq(Block({"Eingabe: a[1..n]"}),
             While("für i := 1 bis n - 1",
                   Seq(Block({"min := i"}),
                       While("für j := i + 1 bis n", Seq(If("a[j] < a[min] ?", Seq(Block({"min := j"}))))),
                       Call("Tausche(a[i], a[min])"))),
             Block({"Ausgabe: a[1..n]"}))});
    examples.push_back(
        {"fakultaet.STR",
         "Fakultät",
         {"n! = 1 · 2 · … · n, mit einer fußgesteuerten Schleife.", "Die Schleife läuft mindestens einmal; 0! = 1."},
         Seq(Block({"Eingabe: n", "f := 1", "i := 1"}),
             Repeat("bis i > n", Seq(Block({"f := f · i", "i := i + 1"}))),
             Block({"Ausgabe: f"}))});
    examples.push_back(
        {"primzahlsieb.STR",
         "Sieb des Eratosthenes",
         {"Streicht die Vielfachen jeder Primzahl; was übrig bleibt, ist prim.", "Gibt alle Primzahlen bis n aus."},
         Seq(Block({"Eingabe: n", "prim[2..n] := wahr", "i := 2"}),
             While("solange i · i <= n",
                   Seq(If("prim[i] ?",
                          Seq(Block({"j := i · i"}),
                              While("solange j <= n", Seq(Block({"prim[j] := falsch", "j := j + i"}))))),
                       Block({"i := i + 1"}))),
             While("für k := 2 bis n", Seq(If("prim[k] ?", Seq(Call("Ausgabe(k)"))))))});
    {
        std::vector<std::pair<QString, Elements>> choices;
        choices.emplace_back("1", Seq(Call("Eintragen")));
        choices.emplace_back("2", Seq(Call("Anzeigen")));
        choices.emplace_back("3", Seq(Call("Löschen")));
        choices.emplace_back("0", Seq(Call("Speichern"), Exit("Ende")));
        choices.emplace_back("sonst", Seq(Block({"Ausgabe:", "\"Ungültige Wahl\""})));
        examples.push_back({"menue.STR",
                            "Menüprogramm",
                            {"Zeigt das Menü immer wieder an, bis der Benutzer 0 wählt;",
                             "nur der Aussprung verlässt die Endlosschleife."},
                            Seq(Block({"Adressliste laden"}),
                                Endless(Seq(Call("MenüAnzeigen"), Block({"Eingabe: wahl"}),
                                            Case("wahl", std::move(choices)))))});
    }
    return examples;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: qb_make_examples FOLDER\n";
        return 2;
    }
    const QDir folder(args[1]);
    for (Example& example : Examples()) {
        TDocument doc;
        doc.Title = example.title;
        doc.Comment = example.comment;
        Fill(*doc.Struktogramm, std::move(example.diagram));
        doc.Struktogramm->Layout();
        // As the diagram window lays the page out before it paints.
        doc.LayoutPage();
        doc.LayoutPage();
        try {
            SaveDocumentFile(folder.filePath(QString::fromLatin1(example.file)), doc);
        } catch (const DocumentError& e) {
            err << e.Message() << "\n";
            return 1;
        }
    }
    return 0;
}
